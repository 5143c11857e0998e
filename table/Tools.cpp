/*
 * Maps window pixels into the coordinates of the table or another object, maps an object's
 * rectangle back to the screen, and turns lists, durations and files into simple values. A pixel
 * is converted in two steps: the canvas above the object gives a scene point, then the object's
 * world-to-local matrix gives a local one. With no canvas above the object, the pixel is taken as
 * the scene point unchanged. The table functions all start from one cached lookup.
 */
#include "table/Tools.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Canvas.h"

namespace TorvelGame {
namespace {

// Kept among the current runtime's singletons, so a new runtime starts with an empty handle. The
// handle is weak: once the table is destroyed it reads as empty instead of dangling.
struct CachedTable {
    platform::Weak<platform::GameObject> table;
};

// Scene point of a window pixel, through the canvas above the object.
platform::Vec2 ScreenToWorld(const platform::GameObject& object, platform::Vec2 screenPoint) {
    const platform::Canvas* canvas = object.GetComponentInParent<platform::Canvas>();
    return canvas ? canvas->ScreenToWorld(screenPoint) : screenPoint;
}

}  // namespace

platform::GameObject* Tools::GetGameTable() {
    auto& cached = platform::Runtime::Current().singletons().GetOrCreate<CachedTable>();
    // Null is not remembered: while no table exists, each call searches the scene again.
    if (!cached.table) cached.table = platform::CurrentScene().FindWithTag("GameTable");
    return cached.table.get();
}

platform::Canvas* Tools::GetGameTableCanvas() {
    platform::GameObject* table = GetGameTable();
    return table ? table->GetComponentInParent<platform::Canvas>() : nullptr;
}

platform::Vec2 Tools::ScreenPointToLocalPointInGameTable(platform::Vec2 screenPoint) {
    platform::GameObject* table = GetGameTable();
    if (!table) return screenPoint;
    return table->WorldToLocal().Apply(ScreenToWorld(*table, screenPoint));
}

platform::Rect Tools::RectTransformToScreenSpace(const platform::GameObject& object) {
    const platform::Canvas* canvas = object.GetComponentInParent<platform::Canvas>();
    if (canvas) return canvas->ScreenRect(object);
    platform::Vec2 corners[4];
    object.WorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite. The minimum and the absolute difference keep the
    // size positive whichever comes first: (10, 40) and (30, 5) give x 10, y 5, width 20, height
    // 35.
    float x = std::min(corners[0].x, corners[2].x), y = std::min(corners[0].y, corners[2].y);
    return {x, y, std::abs(corners[2].x - corners[0].x), std::abs(corners[2].y - corners[0].y)};
}

bool Tools::RectangleContainsScreenPoint(const platform::GameObject& object, platform::Vec2 screenPoint) {
    // The test is made in the object's own space, so its scale and rotation are undone before the
    // comparison with its local rectangle.
    return object.LocalRect().Contains(object.WorldToLocal().Apply(ScreenToWorld(object, screenPoint)));
}

int Tools::MinAtIntList(const std::vector<int>& values) {
    // For an empty range min_element returns end(), which must not be dereferenced.
    if (values.empty()) throw std::invalid_argument("MinAtIntList of an empty list");
    return *std::min_element(values.begin(), values.end());
}

std::string Tools::ConvertListIntToStr(const std::vector<int>& values) {
    std::string text;
    for (int value : values) text += std::to_string(value) + ",";
    return text;
}

std::string Tools::TimeString(int seconds) {
    int hours = seconds / 3600;
    // Whole minutes without the full hours: 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5
    // seconds, "01:02:05".
    int minutes = seconds / 60 % 60;
    std::string minutesAndSeconds = platform::PadNumber(minutes, 2) + ":" + platform::PadNumber(seconds % 60, 2);
    return hours > 0 ? platform::PadNumber(hours, 2) + ":" + minutesAndSeconds : minutesAndSeconds;
}

std::optional<std::string> Tools::LoadTextFile(const std::string& path) {
    platform::LogInfo("path :" + path);
    if (path.empty()) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        platform::LogWarning("cannot read " + path);
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file inserts nothing, so the result is an empty string and not nullopt.
    text << file.rdbuf();
    return text.str();
}

}  // namespace TorvelGame
