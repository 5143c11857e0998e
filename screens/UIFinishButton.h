#pragma once

#include "platform/GameObject.h"
#include "play/FinishForMe.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace TorvelGame {

// The "Finish" button ("FinishButton") over the table, above the menu bar (and the score bar, in landscape): there once
// every card is face up and the stock is empty, saying so while the solver looks and when it found no finish.
class UIFinishButton : public platform::Component {
public:
    // Follows the scene controller's finish once the scene has started.
    static UIFinishButton* Create(platform::GameObject* parent);

    platform::Button* button = nullptr;

protected:
    void Start() override;
    void Update() override;

private:
    FinishForMe* finish = nullptr;
    platform::Text* text = nullptr;
    // The state shown, so that the button changes only when the finish does.
    FinishForMe::State shown = FinishForMe::State::Playing;
    bool shownLandscape = false;
};

}  // namespace TorvelGame
