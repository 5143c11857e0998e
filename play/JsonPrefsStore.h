#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"

namespace TorvelGame {

// Keeps a whole object as compact JSON text under one preference key. The object's type says how it is
// written (nlohmann's to_json/from_json, members in declaration order).
class JsonPrefsStore {
public:
    template <class T>
    void Save(const std::string& key, const T& object) {
        DefaultSave(key, object);
        Prefs().Flush();
    }

    // Without a flush: the next flushing write makes it durable.
    template <class T>
    void DefaultSave(const std::string& key, const T& object) {
        Prefs().SetString(key, nlohmann::ordered_json(object).dump());
    }

    // None when the key is absent or empty, or its text does not read as a T.
    template <class T>
    std::optional<T> Load(const std::string& key) const {
        std::string text = GetData(key);
        if (text.empty()) return std::nullopt;
        try {
            return nlohmann::ordered_json::parse(text).get<T>();
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }

    std::string GetData(const std::string& key) const { return Prefs().GetString(key); }
    bool Exist(const std::string& key) const { return Prefs().HasKey(key); }

private:
    static platform::PreferenceStore& Prefs() { return platform::Runtime::Current().prefs(); }
};

}  // namespace TorvelGame
