#pragma once

namespace platform {

// A window's frame on the desktop, in screen coordinates: the inside of the window, without its decorations.
struct WindowFrame {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const WindowFrame&, const WindowFrame&) = default;
};

// Where a desktop window lies and how it is shown. The frame is the one it has when neither maximised nor full
// screen, which it returns to when it leaves either.
struct WindowPlacement {
    WindowFrame frame;
    bool maximised = false;
    bool fullScreen = false;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The frame moved, and shrunk where it is larger, as little as needed to lie inside `area`; never below
// `minSide` a side.
WindowFrame KeptInside(WindowFrame frame, WindowFrame area, int minSide);

// The frame of the other orientation: 16:9 (landscape) or 9:16 (portrait) with the same long side, around the
// same centre, shrunk (keeping that shape) to fit `area` and kept inside it; never below `minSide` a side.
WindowFrame TurnedFrame(WindowFrame frame, bool landscape, WindowFrame area, int minSide);

}  // namespace platform
