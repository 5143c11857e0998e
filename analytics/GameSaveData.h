#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace TorvelSDK {

// The SDK's save store: values as JSON texts under their names in the preference store, read through the
// checked reader of stored values (each name needs its entry in StoredKeys).
class GameSaveData {
public:
    // Stores and flushes.
    static void Save(const std::string& name, const nlohmann::json& value);
    // Stores without flushing.
    static void DefaultSave(const std::string& name, const nlohmann::json& value);
    // None when the key is missing or empty, or its value is damaged (not JSON, or not of the key's shape).
    static std::optional<nlohmann::json> Load(const std::string& name);
    static std::string GetData(const std::string& name);
    static bool Exist(const std::string& name);
};

}  // namespace TorvelSDK
