/*
 * Holds the cards of one pile and turns their order into positions, dimming and shadows. Cards
 * come in through AddCard or AddCardWithAnim, which both go through Append, so the back pointer,
 * the list and the face state change together. Adding does not respace the pile: UpdateSpacing
 * does that afterwards, first choosing normal or squeezed gaps and then placing the cards from the
 * bottom up. The movable index, where the ordered run at the top begins, decides both the gap and
 * the dimming. The list holds plain pointers and never deletes a card.
 */
#include "table/Stack.h"

#include <algorithm>

#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "platform/ui/Image.h"
#include "table/Card.h"
#include "table/Game.h"
#include "table/ShareData.h"

namespace TorvelGame {

using platform::GameObject;
using platform::Vec3;

float Stack::defaultSpacing = 35;
float Stack::defaultFaceDownSpacing = 12;

Stack* Stack::Create(GameObject* parent) {
    platform::Vec2 size{float(ShareData::CARD_WIDTH), float(ShareData::CARD_HEIGHT)};
    GameObject* object = GameObject::CreateRect("UIStack", parent, size);
    // Bg is created before Cards so the slot picture lies behind the cards. Both names must match
    // the lookups in Awake, and both children must exist before the component is added.
    auto* slot = GameObject::CreateRect("Bg", object, size)->AddComponent<platform::Image>();
    slot->SetSprite(platform::Runtime::Current().resources().LoadSprite(Card::ATLAS, "card_slot"));
    slot->SetRaycastTarget(false);
    GameObject::CreateRect("Cards", object, size);
    object->SetLocalPosition({0, 0, 0});
    object->SetLocalScale({1, 1, 1});
    return object->AddComponent<Stack>();
}

void Stack::Awake() {
    bgImage = gameObject().Find("Bg");
    cardsHolder = gameObject().Find("Cards");
    ApplyDefaultSpacing();
}

void Stack::SetId(int value) {
    id = value;
    gameObject().SetName(platform::Format("UIStack[{0}]", value));
}

void Stack::SetBgImageActive(bool on) { bgImage->SetActive(on); }
bool Stack::IsBgImageActive() const { return bgImage->activeSelf(); }
void Stack::SetBgImageScale(float value) { bgImage->SetLocalScale({value, value, 1}); }
void Stack::SetBgImage(platform::SpritePtr sprite) {
    bgImage->GetComponent<platform::Image>()->SetSprite(std::move(sprite));
}

void Stack::UpdateFilpState(Card* card) const {
    // Depends on the pile's id and on the current game being set. Stock piles force cards face
    // down and discard piles face up; elsewhere a card keeps the side it had.
    const Game* game = ShareData::registry().currentGame;
    if (game->MainStacksContain(id))
        card->FlipDown(false);
    else if (game->DiscardStacksContain(id))
        card->FlipUp(false);
}

void Stack::Append(Card* card) {
    card->SetStack(this);
    cardList.push_back(card);
    UpdateFilpState(card);
}

void Stack::AddCard(Card* card) {
    Append(card);
    card->SetParent(cardsHolder, true);
}

void Stack::AddCardWithAnim(Card* card, std::function<void()> callback, double duration) {
    // Measured before the card joins, so the landing point follows the old run; the next
    // UpdateSpacing recomputes it with the new card included.
    int movable = GetMovableIndex();
    Append(card);
    card->SetParent(cardsHolder, false);
    float y = 0;
    if (spacingDirection == SpacingDirection::DOWN) {
        // Adds up the gaps below the new card. On two face-down cards and one face-up card, with
        // gaps of 12 and 35, it lands at -(12 + 12 + 35) = -59. Piles that do not fan down use 0.
        for (int k = 0; k + 1 < GetSize(); ++k) {
            if (!cardList[k]->IsUp())
                y -= faceDwonSpacing;
            else
                y -= k + 1 < movable ? immovableSpacing : spacing;
        }
    }
    card->MoveToPosition({0, y, 1}, std::move(callback), duration);
}

void Stack::RemoveCard(Card* card) {
    auto it = std::find(cardList.begin(), cardList.end(), card);
    // A card that is not in this pile is ignored.
    if (it != cardList.end()) cardList.erase(it);
}

void Stack::Reset() {
    // Only the list is emptied; the cards are not told that they have left.
    cardList.clear();
    ApplyDefaultSpacing();
}

// Callers lean on the null for an index out of range, for example when asking for the card under
// the bottom one.
Card* Stack::GetCard(int index) const { return index >= 0 && index < GetSize() ? cardList[index] : nullptr; }

Card* Stack::GetCardFromTop(int index) const { return GetCard(GetSize() - 1 - index); }

Card* Stack::GetTopCard() const { return cardList.empty() ? nullptr : cardList.back(); }

int Stack::GetIndexOfCard(const Card* card) const {
    auto it = std::find(cardList.begin(), cardList.end(), card);
    return it == cardList.end() ? -1 : int(it - cardList.begin());
}

int Stack::GetFirstUpCardPos() const {
    for (int i = 0; i < GetSize(); ++i)
        if (cardList[i]->IsUp()) return i;
    // Covers both an empty pile and one whose cards are all face down.
    return -1;
}

int Stack::GetMovableIndex() const {
    if (cardList.empty()) return 0;
    // Walks down from the top while the card below is face up, of the same colour and one rank
    // higher. For 9, 5, 4, 3 in one suit it stops at index 1, so GetOrderedCardSize gives 4 - 1 =
    // 3.
    int a = GetSize() - 1;
    while (a > 0) {
        const Card* below = cardList[a - 1];
        const Card* card = cardList[a];
        if (!below->IsUp() || below->Color != card->Color || below->Rank != card->Rank + 1) break;
        --a;
    }
    return a;
}

int Stack::GetOrderedCardSize() const { return cardList.empty() ? 0 : GetSize() - GetMovableIndex(); }

bool Stack::IsStackCardMoving() const {
    return std::any_of(cardList.begin(), cardList.end(), [](const Card* c) { return !c->IsIdel(); });
}

void Stack::ApplyDefaultSpacing() {
    spacing = defaultSpacing;
    immovableSpacing = defaultSpacing;
    faceDwonSpacing = defaultFaceDownSpacing;
}

void Stack::SetSpacingDirection(SpacingDirection direction) {
    spacingDirection = direction;
    // Style 1 gives a shadow to the bottom card only, and style 0 to none.
    shadowStyle = direction == SpacingDirection::DOWN ? 1 : 0;
}

void Stack::SetSpacingMax(bool isLandscape) {
    switch (spacingDirection) {
        case SpacingDirection::DOWN: {
            int c = isLandscape ? ShareData::GetReferenceScreenWidth() : ShareData::GetReferenceScreenHeight();
            // The room from the pile's centre down to the lower screen edge, less a quarter card.
            // With c = 1920, y = 500 and a height of 120 it is 960 + 500 - 30 = 1430. It depends
            // on the pile's position, so the pile must be placed first.
            spacingMax = c / 2.0f + gameObject().localPosition().y - float(Card::height / 4);
            break;
        }
        case SpacingDirection::UP:
        case SpacingDirection::LEFT:
        case SpacingDirection::RIGHT:
            spacingMax = 0;
            break;
        case SpacingDirection::NONE:
            break;
    }
}

float Stack::GetCardsHeight(float fixSpacing, float fixFaceDownSpacing) const {
    // Measured from the centre of the bottom card to the lower edge of the top one. Two face-down
    // and three face-up cards of height 120, with gaps of 12 and 35, reach 60 + 12 + 12 + 35 + 35
    // = 154.
    float reach = float(Card::height / 2);
    for (int i = 0; i + 1 < GetSize(); ++i) reach += cardList[i]->IsUp() ? fixSpacing : fixFaceDownSpacing;
    return reach;
}

float Stack::GetCurrentCardsHeight() const {
    float half = float(Card::height / 2);
    const Card* top = GetTopCard();
    // Uses the top card's actual position, which can differ from its final place while it is still
    // moving.
    return top ? std::abs(top->GetPosition().y) + half : half;
}

bool Stack::FixCardSpacing() {
    float atDefault = GetCardsHeight(defaultSpacing, defaultFaceDownSpacing);
    float current = GetCurrentCardsHeight();
    // Normal gaps need both the computed and the present reach to fit; reaching the limit exactly
    // still counts as fitting.
    if (atDefault <= spacingMax && current <= spacingMax) {
        ApplyDefaultSpacing();
        return false;
    }
    // With defaults of 35 and 12 the squeezed gaps are 6 face down, 20 in the run and 10 for
    // dimmed cards. A defaultSpacing below 25 would make the last one negative and fan those cards
    // upwards.
    faceDwonSpacing = defaultFaceDownSpacing * 0.5f;
    spacing = defaultSpacing - 15;
    immovableSpacing = defaultSpacing - 25;
    return true;
}

void Stack::UpdateCardMoveableState() {
    int movable = GetMovableIndex();
    bool fanned = spacingDirection == SpacingDirection::DOWN;
    // Piles that do not fan down have the dimming cleared on all their cards.
    for (int i = 0; i < GetSize(); ++i) cardList[i]->SetCardImmovableState(fanned && i < movable);
}

void Stack::UpdateShadows() {
    for (int i = 0; i < GetSize(); ++i) cardList[i]->SetShadowActive(shadowStyle == 2 || (shadowStyle == 1 && i == 0));
}

void Stack::UpdateSpacing(bool updateMoveable) {
    if (cardList.empty()) return;
    // The loop below sets the dimming from the second card up, so without this flag the bottom
    // card keeps its old state.
    if (updateMoveable) UpdateCardMoveableState();
    if (spacingDirection == SpacingDirection::DOWN) {
        // Must run before the placing loop, since it sets the three gaps used there.
        FixCardSpacing();
        int movable = GetMovableIndex();
        cardList[0]->SetPosition({0, 0, 0});
        float y = 0;
        for (int i = 1; i < GetSize(); ++i) {
            if (!cardList[i - 1]->IsUp())
                y -= faceDwonSpacing;
            else
                y -= i < movable ? immovableSpacing : spacing;
            cardList[i]->SetPosition({0, y, 1});
            cardList[i]->SetCardImmovableState(i < movable);
        }
    } else if (spacingDirection == SpacingDirection::NONE) {
        // Without a direction the cards lie exactly on top of one another.
        for (Card* card : cardList) card->SetPosition(cardsHolder->localPosition());
    }
    UpdateShadows();
}

Vec3 Stack::GetHintCardPosition() const {
    Vec3 own = gameObject().localPosition();
    const Card* top = GetTopCard();
    if (spacingDirection != SpacingDirection::DOWN || !top) return own;
    // Where the next card would land: with the pile at y 300, its top card at -59 and a gap of 35,
    // the hint points to 206.
    return {own.x, own.y + top->GetPosition().y - spacing, 1};
}

std::vector<int> Stack::GetSaveData() const {
    std::vector<int> ids;
    ids.reserve(cardList.size());
    // Bottom card first, the order in which Load adds them again.
    for (const Card* card : cardList) ids.push_back(card->Id);
    return ids;
}

void Stack::Load(const std::vector<int>& cardIds, bool gameWon) {
    Reset();
    // Ids index the registry directly, without a range check. A won game skips the respacing, as
    // its cards are hidden.
    const auto& cards = ShareData::registry().cards;
    for (int cardId : cardIds) AddCard(cards[cardId]);
    if (gameWon)
        for (Card* card : cardList) card->gameObject().SetActive(false);
    else
        UpdateSpacing(true);
}

}  // namespace TorvelGame
