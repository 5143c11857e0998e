#pragma once

#include "app/UIDialog.h"

namespace platform {
class Text;
}

namespace TorvelGame {

// The screen after a win: the result of the game and a button to the next game.
class UIGameComplete : public dog::UIDialog {
public:
    static UIGameComplete* Create(platform::GameObject* parent, platform::Vec2 size);

    void Init() override;
    void Refresh() override;

    const std::string& ResultText() const;

private:
    void OnNextGame();

    platform::Text* titleText = nullptr;
    platform::Text* resultText = nullptr;
    platform::Text* nextText = nullptr;
};

}  // namespace TorvelGame
