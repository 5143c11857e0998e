#pragma once

#include <functional>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Sprite.h"

namespace TorvelGame {

class Card;

enum class SpacingDirection { NONE, UP, LEFT, RIGHT, DOWN };

// One pile: its cards bottom first, how they fan out and squeeze, which face-up cards are dimmed, and the
// ordered run at its top.
class Stack : public platform::Component {
public:
    // Shared by every pile, set by the table controller with each layout.
    static float defaultSpacing;
    static float defaultFaceDownSpacing;

    static Stack* Create(platform::GameObject* parent);

    int Id() const { return id; }
    platform::GameObject& cardsHolderObject() const { return *cardsHolder; }
    void SetId(int value);

    void SetBgImageActive(bool on);
    void SetBgImageScale(float value);
    void SetBgImage(platform::SpritePtr sprite);
    bool IsBgImageActive() const;

    void AddCard(Card* card);
    void AddCardWithAnim(Card* card, std::function<void()> callback, double duration);
    void RemoveCard(Card* card);
    void Reset();
    int GetSize() const { return static_cast<int>(cardList.size()); }
    bool IsEmpty() const { return cardList.empty(); }
    Card* GetCard(int index) const;
    Card* GetCardFromTop(int index) const;
    Card* GetTopCard() const;
    int GetIndexOfCard(const Card* card) const;
    int GetFirstUpCardPos() const;
    int GetMovableIndex() const;
    int GetOrderedCardSize() const;
    bool IsStackCardMoving() const;
    const std::vector<Card*>& cards() const { return cardList; }

    void ApplyDefaultSpacing();
    void SetSpacingDirection(SpacingDirection direction);
    void SetSpacingMax(bool isLandscape);
    float GetSpacingMax() const { return spacingMax; }
    void UpdateSpacing(bool updateMoveable);
    void UpdateCardMoveableState();
    bool FixCardSpacing();
    void UpdateShadows();
    float GetSpacing() const { return spacing; }
    float GetImmovableSpacing() const { return immovableSpacing; }
    float GetFaceDownSpacing() const { return faceDwonSpacing; }
    float GetCardsHeight(float fixSpacing, float fixFaceDownSpacing) const;
    float GetCurrentCardsHeight() const;
    platform::Vec3 GetHintCardPosition() const;

    std::vector<int> GetSaveData() const;
    // Ids must have been checked against the table. A won game keeps its cards hidden.
    void Load(const std::vector<int>& cardIds, bool gameWon);

protected:
    void Awake() override;

private:
    void UpdateFilpState(Card* card) const;
    void Append(Card* card);

    int id = 0;
    float spacing = 0;
    float immovableSpacing = 0;
    float faceDwonSpacing = 0;
    float spacingMax = 0;
    SpacingDirection spacingDirection = SpacingDirection::NONE;
    std::vector<Card*> cardList;
    int shadowStyle = 0;
    platform::GameObject* bgImage = nullptr;
    platform::GameObject* cardsHolder = nullptr;
};

}  // namespace TorvelGame
