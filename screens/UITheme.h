#pragma once

namespace TorvelGame {

// The theme screen's part that runs without the screen open: the unlock that a won game pays for.
class UITheme {
public:
    static constexpr const char* TIP_NEW_THEME = "UITipNewTheme";

    // Unlocks the first win-locked theme, in catalogue order, that the total of wins pays for and announces
    // it with the new-theme tip. At most one theme a call; false when the wins pay for none.
    static bool UnlockThemeAfterWin();
};

}  // namespace TorvelGame
