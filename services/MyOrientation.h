#pragma once

namespace TorvelGame {

// The orientation the player chose; Auto is accepted everywhere but changes nothing.
enum class MyOrientation { Portrait = 0, Landscape = 1, Auto = 2 };

// "Portrait", "Landscape" or "Auto", as the logs name it.
constexpr const char* OrientationName(MyOrientation orientation) {
    switch (orientation) {
        case MyOrientation::Portrait:
            return "Portrait";
        case MyOrientation::Landscape:
            return "Landscape";
        case MyOrientation::Auto:
            return "Auto";
    }
    return "Portrait";
}

}  // namespace TorvelGame
