#pragma once

#include "platform/Math.h"

namespace platform {
class Button;
class GameObject;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace platform

namespace TorvelGame {

// The rows of the settings screens (options, developer panel): a framed strip with its title on the left and
// its controls on the right.
struct OptionRows {
    static constexpr platform::Vec2 ROW{604, 96};
    static constexpr float ROW_GAP = 14;

    // The row `name` under the parent; `title` receives its title label.
    static platform::GameObject* AddRow(platform::GameObject* parent, const char* name, platform::Text** title);
    // An on/off switch at the row's right end.
    static platform::Toggle* AddSwitch(platform::GameObject* row, const char* name);
    // One of the choices of a group, stacked at height `y` from the row's centre: a radio mark and `label`.
    static platform::Toggle* AddChoice(platform::GameObject* row, const char* name, float y, platform::ToggleGroup* group,
                                       platform::Text** label);
    // The height of a choice: two of them fill a row.
    static float ChoiceHeight();
    // A button at the row's right end; `label` receives its text.
    static platform::Button* AddRowButton(platform::GameObject* row, const char* name, platform::Text** label);
};

}  // namespace TorvelGame
