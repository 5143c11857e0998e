#pragma once

#include <string>

#include "platform/GameObject.h"
#include "player/GameState.h"

namespace platform {
class Animator;
class Button;
class Text;
}  // namespace platform

namespace TorvelGame {

// One twin (portrait or landscape) of the menu bar below the table: five buttons, the mode label, the
// fold handle with its arrow, and the pointer that invites a new player to start.
class UIMenuItem : public platform::Component {
public:
    static constexpr double FOLD_SECONDS = 0.2;
    static constexpr float BAR_SHIFT = 400;
    static constexpr float LABEL_SHIFT = 400;
    static constexpr const char* START_ANIM = "AM_StartTip";

    static UIMenuItem* Create(platform::GameObject* parent, const char* name, float width);

    // Slides the bar and the label away (false) or back (true) and turns the arrow; the fold handle stays
    // in the corner, so that the folded bar can be brought back.
    void SetMenuState(bool show);
    // The start pointer shows and bobs only before the game has started.
    void ShowStartAnim(GameState state);
    // An empty name hides the mode label.
    void UpdateGameSelected(const std::string& name);

    platform::Button* startButton = nullptr;
    platform::Button* hitButton = nullptr;
    platform::Button* undoButton = nullptr;
    platform::Button* themeButton = nullptr;
    platform::Button* optionButton = nullptr;
    platform::GameObject* menuBox = nullptr;
    // The mode label's holder.
    platform::GameObject* menuGameSelected = nullptr;
    // A tab at the bar's right end that stays when the bar folds; a click on it folds or unfolds the bar.
    platform::Button* foldHandle = nullptr;
    platform::GameObject* arrowImage = nullptr;
    platform::GameObject* startTip = nullptr;
    platform::Animator* startAnim = nullptr;
    platform::Text* gameSelectedText = nullptr;
    bool isMenuAnim = false;
};

}  // namespace TorvelGame
