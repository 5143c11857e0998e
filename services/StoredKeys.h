#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string_view>

namespace TorvelGame {

// What one preference key, or a family of keys sharing a prefix, may hold. A value of another type, or outside
// these bounds, is damaged: it reads as the key's fallback and costs no other key.
struct StoredKey {
    enum class Type { Integer, Text, Json };
    // No value the game writes comes near it, and a longer one would only slow the start.
    static constexpr size_t MAX_BYTES = 1 << 20;

    std::string_view name;
    Type type = Type::Integer;
    // `name` begins every key of the family ("Player_Daily_Month_" for "Player_Daily_Month_2024_3").
    bool family = false;
    // Integer keys: what an absent or damaged value reads as, and the values allowed.
    int fallback = 0;
    int min = INT_MIN;
    int max = INT_MAX;
    // When not empty, the only values allowed.
    std::span<const int> only = {};
    // Text and JSON keys (an absent or damaged one reads as empty text or no JSON value).
    size_t maxBytes = MAX_BYTES;
    bool (*textShape)(std::string_view text) = nullptr;
    // Checks a parsed JSON value and drops the parts the game cannot use; false when nothing usable is left.
    bool (*jsonShape)(nlohmann::json& value) = nullptr;

    bool Allows(int64_t value) const;
};

// Every key the game stores, with its bounds.
class StoredKeys {
public:
    static std::span<const StoredKey> All();
    // The entry of the key, or of its family; null for a key the game does not know.
    static const StoredKey* Find(std::string_view name);
};

}  // namespace TorvelGame
