/*
 * Builds a hint overlay from a container for card copies and a frame, and runs one timed animation
 * on it. Each kind of hint first sizes, scales and places the overlay, then starts a sequence that
 * closes with EndAfter's function. That function destroys the overlay, so each hint needs a new
 * one.
 */
#include "play/HintCards.h"

#include "platform/Object.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "table/Card.h"
#include "table/ShareData.h"
#include "table/Stack.h"

namespace TorvelGame {

namespace {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

const platform::Color kFrameColor = platform::Color::Rgb8(255, 214, 64).WithAlpha(0.55f);
constexpr Vec2 kFrameDesignSize{float(ShareData::CARD_WIDTH), float(ShareData::CARD_HEIGHT)};

// The fan spacing of the group's pile in the overlay's unscaled units.
float GroupStep(const std::vector<Card*>& cards) { return cards.front()->GetStack()->GetSpacing() / Card::scale; }

}  // namespace

HintCards* HintCards::Create(GameObject* parent, Vec3 position) {
    GameObject* overlay = GameObject::CreateRect("HintCards", parent, kFrameDesignSize);
    overlay->SetLocalPosition(position);
    overlay->SetLocalScale({1, 1, 1});
    return overlay->AddComponent<HintCards>();
}

void HintCards::Awake() {
    cardsTrans = GameObject::CreateRect("Cards", &gameObject(), kFrameDesignSize);
    hintTrans = GameObject::CreateRect("Hint", &gameObject(), kFrameDesignSize);
    hintImage = hintTrans->AddComponent<platform::Image>();
    hintImage->SetColor(kFrameColor);
    hintImage->SetRaycastTarget(false);
}

void HintCards::FrameGroup(const std::vector<Card*>& cards) {
    // The group must not be empty: front() is read and size() - 1 is unsigned. Three cards with a
    // step of 30 make the frame 60 taller and put its centre at (2 - 60) / 2 = -29, so it grows
    // downwards with the fan.
    const float extra = GroupStep(cards) * float(cards.size() - 1);
    hintTrans->SetSize({kFrameDesignSize.x, kFrameDesignSize.y + extra});
    hintTrans->SetLocalPosition({0, (2 - extra) * 0.5f, 1});
    // This scale is why GroupStep divides by it: a spacing of 15 at scale 0.5 gives a step of 30,
    // which is drawn as 15 again.
    gameObject().SetLocalScale({Card::scale, Card::scale, 1});
    gameObject().SetLocalPosition(cards.front()->GetHintPosition());
}

void HintCards::FrameStack(const Stack& pile) {
    hintTrans->SetSize(kFrameDesignSize);
    gameObject().SetLocalScale({Card::scale, Card::scale, 1});
    gameObject().SetLocalPosition(pile.GetHintCardPosition());
}

std::function<void()> HintCards::EndAfter(std::function<void()> callback) {
    // The weak handle covers an overlay destroyed before its sequence ends; in that case the
    // callback is not run either.
    return [self = platform::Weak<HintCards>(this), callback = std::move(callback)] {
        if (!self) return;
        // The overlay is hidden and inactive before the callback runs, so a new hint started there
        // does not overlap it. Destroy comes last because self is needed until then.
        self->Hide();
        self->gameObject().SetActive(false);
        if (callback) callback();
        GameObject::Destroy(&self->gameObject());
    };
}

void HintCards::MoveCards(const std::vector<Card*>& cards, Stack* pile, std::function<void()> callback) {
    const float step = GroupStep(cards);
    for (size_t i = 0; i < cards.size(); ++i) {
        const Card& original = *cards[i];
        // The copies are children of the overlay and fly with it, while the real cards stay on
        // their pile.
        Card* copy = Card::Create(cardsTrans);
        copy->Set(original.Id, original.Rank, original.Color, original.Style);
        copy->FlipUp(false);
        copy->SetPosition({0, -step * float(i), 0});
    }
    FrameGroup(cards);
    // The delay, the flight and the hold add up to 0.2 + 0.5 + 0.3 = 1 s before the callback.
    platform::Sequence::Create()
        .AppendInterval(MOVE_DELAY)
        .Append(platform::Tween::MoveLocal(&gameObject(), pile->GetHintCardPosition(), MOVE_SECONDS))
        .AppendInterval(MOVE_HOLD)
        .AppendCallback(EndAfter(std::move(callback)));
}

void HintCards::MainStack(Stack* pile, std::function<void()> callback) {
    FrameStack(*pile);
    platform::Sequence::Create().AppendInterval(MAIN_STACK_SECONDS).AppendCallback(EndAfter(std::move(callback)));
}

void HintCards::StartGlow(std::function<void()> callback) {
    // The fade loops without an end of its own; the sequence below sets the length. In 3 s the 1.3
    // s fade runs twice in full and starts a third time.
    platform::Tween::ColorTo(hintImage, platform::Color::White().WithAlpha(0), GLOW_FADE_SECONDS)
        .SetLoops(-1, platform::LoopType::Restart)
        .SetFramesPerSecond(GLOW_FRAMES_PER_SECOND);
    platform::Sequence::Create().AppendInterval(GLOW_SECONDS).AppendCallback(EndAfter(std::move(callback)));
}

void HintCards::Auto(const std::vector<Card*>& cards, std::function<void()> callback) {
    FrameGroup(cards);
    StartGlow(std::move(callback));
}

void HintCards::Auto(Stack* pile, std::function<void()> callback) {
    FrameStack(*pile);
    StartGlow(std::move(callback));
}

void HintCards::Hide() {
    cardsTrans->SetActive(false);
    hintTrans->SetActive(false);
}

}  // namespace TorvelGame
