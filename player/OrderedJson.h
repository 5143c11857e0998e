#pragma once

#include <nlohmann/json.hpp>

// Conversions of a plain record to nlohmann::ordered_json, members in the order listed (the library's own
// macro of this version serves only the sorted nlohmann::json), and from either JSON type: stored values are
// read into the sorted type, whose objects are built in n log n where the ordered one takes n². Reading throws
// nlohmann::json::exception when a member is missing or of another type.
#define TORVEL_ORDERED_JSON(Type, ...)                                                            \
    inline void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                  \
    }                                                                                             \
    inline void from_json(const nlohmann::ordered_json& nlohmann_json_j, Type& nlohmann_json_t) { \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM, __VA_ARGS__))                \
    }                                                                                             \
    inline void from_json(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t) {         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM, __VA_ARGS__))                \
    }
