#pragma once

#include <string>

namespace TorvelGame {

// Access to the current runtime's preference store, with (Save...) and without (Set...) an immediate flush.
class PlayerPrefsHelper {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static void SaveInt(const std::string& key, int value);
    static void SaveString(const std::string& key, const std::string& value);
    static void Save();
};

}  // namespace TorvelGame
