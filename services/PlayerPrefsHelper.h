#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace TorvelGame {

// Access to the current runtime's preference store. Every read checks the value against its key's entry in
// StoredKeys: an absent or damaged value reads as the key's fallback (a damaged one is logged once a run and
// left in the store until the key is written again). Writes go without (Set...) or with (Save...) a flush.
class PlayerPrefsHelper {
public:
    static int GetInt(const std::string& key);
    // None for an absent or damaged value, for a reader whose fallback is not fixed.
    static std::optional<int> FindInt(const std::string& key);
    // Empty for an absent or damaged value.
    static std::string GetString(const std::string& key);
    // The parsed value less what the key's shape cannot use; none for an absent, empty or damaged value.
    static std::optional<nlohmann::json> GetJson(const std::string& key);
    static bool HasKey(const std::string& key);
    // Absent or empty text: nothing stored, as opposed to something damaged.
    static bool IsBlank(const std::string& key);

    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static void SaveInt(const std::string& key, int value);
    static void SaveString(const std::string& key, const std::string& value);
    static void Save();
};

}  // namespace TorvelGame
