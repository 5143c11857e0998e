#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "services/PlayerPrefsHelper.h"

namespace TorvelGame {

// Keeps a whole object as compact JSON text under one preference key. The object's type says how it is
// written (nlohmann's to_json/from_json, members in declaration order).
class JsonPrefsStore {
public:
    template <class T>
    void Save(const std::string& key, const T& object) {
        DefaultSave(key, object);
        PlayerPrefsHelper::Save();
    }

    // Without a flush: the next flushing write makes it durable.
    template <class T>
    void DefaultSave(const std::string& key, const T& object) {
        PlayerPrefsHelper::SetString(key, nlohmann::ordered_json(object).dump());
    }

    // None when the key is absent or empty, or its value is damaged or does not read as a T.
    template <class T>
    std::optional<T> Load(const std::string& key) const {
        std::optional<nlohmann::json> value = PlayerPrefsHelper::GetJson(key);
        if (!value) return std::nullopt;
        try {
            return value->get<T>();
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }

    std::string GetData(const std::string& key) const { return PlayerPrefsHelper::GetString(key); }
    bool Exist(const std::string& key) const { return PlayerPrefsHelper::HasKey(key); }
};

}  // namespace TorvelGame
