#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/Strings.h"

namespace platform {
class Canvas;
}

namespace TorvelGame {

// Conversions between screen points (window pixels, origin top left) and the table's coordinates, and a
// few small text helpers. Screen mapping goes through the canvas above an object, which plays the part
// a camera would.
class Tools {
public:
    // The object tagged "GameTable", looked up on first use and then kept; null while there is none.
    static platform::GameObject* GetGameTable();
    static platform::Canvas* GetGameTableCanvas();

    // The point in the table rectangle's local coordinates.
    static platform::Vec2 ScreenPointToLocalPointInGameTable(platform::Vec2 screenPoint);
    // The screen rectangle an object's rectangle covers.
    static platform::Rect RectTransformToScreenSpace(const platform::GameObject& object);
    static bool RectangleContainsScreenPoint(const platform::GameObject& object, platform::Vec2 screenPoint);

    // Throws std::invalid_argument for an empty list.
    static int MinAtIntList(const std::vector<int>& values);
    // Every value followed by "," ("3,1,"); empty for an empty list.
    static std::string ConvertListIntToStr(const std::vector<int>& values);
    // "mm:ss" below one hour, "hh:mm:ss" from one hour on.
    static std::string TimeString(int seconds);
    // The file's text; none for an empty path or a file that cannot be read.
    static std::optional<std::string> LoadTextFile(const std::string& path);

    // The component of the first active object with the tag, or null.
    template <class T>
    static T* GetComponentWithTag(std::string_view tag) {
        platform::GameObject* object = platform::CurrentScene().FindWithTag(tag);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // The value whose name (names[value]) matches the text, ignoring case.
    template <class E, size_t N>
    static std::optional<E> ParseEnum(std::string_view text, const std::array<std::string_view, N>& names) {
        std::string wanted = platform::ToLower(text);
        for (size_t i = 0; i < N; ++i)
            if (platform::ToLower(names[i]) == wanted) return static_cast<E>(i);
        return std::nullopt;
    }
};

}  // namespace TorvelGame
