#pragma once

#include <string_view>

#include "platform/Math.h"
#include "platform/ui/Text.h"
#include "services/ResManager.h"

namespace platform {
class Button;
class GameObject;
class Image;
}  // namespace platform

namespace TorvelGame {

// The decorations every screen is built from: a picture of the interface atlas (or of another picture
// folder) or a label, placed in its parent, never a touch target (taps go to the buttons and hit areas
// around them).
struct UIParts {
    // Text on the light panels and rows.
    static constexpr platform::Color PANEL_INK{0.20f, 0.22f, 0.24f, 1};
    static constexpr platform::Vec2 PANEL_BUTTON{260, 84};

    static platform::Image* AddPicture(platform::GameObject* parent, const char* name, const char* sprite,
                                       platform::Vec2 size, platform::Vec3 at = {},
                                       std::string_view folder = ResManager::UI_FOLDER);
    // Shrinks its text to fit the rectangle rather than spill over it.
    static platform::Text* AddLabel(platform::GameObject* parent, const char* name, platform::Vec2 size,
                                    platform::Vec3 at, int fontSize,
                                    platform::TextAlign align = platform::TextAlign::MiddleCenter);
    // Places the grid's active children, which share one size, in rows centred in the grid's rectangle, in the
    // number of columns that lets them be largest; they are scaled down to fit, never up.
    static void ArrangeGrid(platform::GameObject& grid, float gap);

    // The button of a panel's content, on its bottom edge: a PANEL_BUTTON of the sprite titled with the text of
    // `titleKey`.
    static platform::Button* AddPanelButton(platform::GameObject* content, const char* name, const char* sprite,
                                            const char* titleKey);
    // The "Grid" that fills a panel's content above its panel button, `gap` away from it.
    static platform::GameObject* AddGridAbovePanelButton(platform::GameObject* content, float gap);

    // A row of a list of choices, tapped as a whole: its title on the left, on the right one of two radio marks,
    // `selected` or `unSelected` (shown at first), whichever says whether it is the choice made.
    struct ChoiceRow {
        platform::Button* button = nullptr;
        platform::Text* title = nullptr;
        platform::Image* selected = nullptr;
        platform::Image* unSelected = nullptr;
    };
    static ChoiceRow AddChoiceRow(platform::GameObject& row, float markSize);
};

}  // namespace TorvelGame
