#pragma once

#include <functional>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace platform {
class Image;
}

namespace TorvelGame {

class Card;
class Stack;

// The overlay that shows a hint above the cards: copies of the cards to move flying to their pile, or an
// outline frame over the cards or the stock. It destroys itself when its animation ends; Hide only makes it
// invisible, so a hint stopped early still ends (and calls back) on time.
class HintCards : public platform::Component {
public:
    static constexpr double MOVE_DELAY = 0.2;
    static constexpr double MOVE_SECONDS = 0.5;
    static constexpr double MOVE_HOLD = 0.3;
    static constexpr double MAIN_STACK_SECONDS = 0.5;
    static constexpr double GLOW_FADE_SECONDS = 1.3;
    static constexpr double GLOW_SECONDS = 3.0;
    // A slow fade looks the same at this rate, and a table left alone is not drawn at the full one.
    static constexpr double GLOW_FRAMES_PER_SECOND = 20;

    // A new overlay under the parent at that local position, scale 1.
    static HintCards* Create(platform::GameObject* parent, platform::Vec3 position);

    // The player's hints.
    void MoveCards(const std::vector<Card*>& cards, Stack* pile, std::function<void()> callback);
    void MainStack(Stack* pile, std::function<void()> callback);
    // The idle hints.
    void Auto(const std::vector<Card*>& cards, std::function<void()> callback);
    void Auto(Stack* pile, std::function<void()> callback);
    void Hide();

    platform::GameObject& cardsContainer() const { return *cardsTrans; }
    platform::GameObject& frame() const { return *hintTrans; }
    platform::Image& frameImage() const { return *hintImage; }

protected:
    void Awake() override;

private:
    // Sizes and places the frame over a fanned group and puts the overlay at its lowest card.
    void FrameGroup(const std::vector<Card*>& cards);
    void FrameStack(const Stack& pile);
    void StartGlow(std::function<void()> callback);
    // Hides and deactivates, calls back and destroys the overlay, unless it is gone already.
    std::function<void()> EndAfter(std::function<void()> callback);

    platform::GameObject* cardsTrans = nullptr;
    platform::GameObject* hintTrans = nullptr;
    platform::Image* hintImage = nullptr;
};

}  // namespace TorvelGame
