/*
 * Builds a card as a small tree of images, picks its atlas sprites from color, rank and style, and
 * moves, turns and shakes it. Create assembles the tree and Awake finds the parts again by name,
 * so the names used in both places must agree. Flights move the card object itself, while the
 * clips act on its Animation child, so the two do not write to the same transform. Flights and
 * clips share one state field, which goes back to Idle in their end callbacks.
 */
#include "table/Card.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Strings.h"
#include "services/CardFaceLayout.h"
#include "table/Game.h"
#include "table/ShareData.h"
#include "table/Stack.h"
#include "table/Tools.h"

namespace TorvelGame {

using platform::GameObject;
using platform::Vec3;

// These start at the native card size; Game::SetUpCardWidth later recomputes all three together.
int Card::width = ShareData::CARD_WIDTH;
int Card::height = ShareData::CARD_HEIGHT;
float Card::scale = 1.0f;

namespace {

constexpr double kReturnSeconds = 0.3;

// The two clips of the animated child: the show clip opens the face from a narrow strip, the shake clip
// swings it sideways and back.
platform::AnimationClip ShowClip() {
    // Only x is scaled, from 0 to 1. The shadow is outside the animated child, so it keeps its
    // full size meanwhile.
    return platform::AnimationClip(Card::SHOW_CLIP, 0.25)
        .Track("", platform::AnimatedProperty::Scale,
               {{0, Vec3{0, 1, 1}, platform::Ease::OutCubic}, {0.25, Vec3{1, 1, 1}}});
}

platform::AnimationClip ShakeClip() {
    // The swings shrink from 8 to 6 to 3 units, and the last key, at the clip's full length of
    // 0.4, is the origin, so a finished shake leaves no offset behind.
    return platform::AnimationClip(Card::SHAKE_CLIP, 0.4)
        .Track("", platform::AnimatedProperty::LocalPosition,
               {{0, Vec3{0, 0, 0}},
                {0.07, Vec3{-8, 0, 0}},
                {0.14, Vec3{8, 0, 0}},
                {0.21, Vec3{-6, 0, 0}},
                {0.28, Vec3{6, 0, 0}},
                {0.35, Vec3{-3, 0, 0}},
                {0.4, Vec3{0, 0, 0}}});
}

platform::SpritePtr AtlasSprite(const std::string& name) {
    return platform::Runtime::Current().resources().LoadSprite(Card::ATLAS, name);
}

// A drawn part of the card; signs sit at their native size, the others cover the card.
GameObject* AddPart(GameObject* parent, const char* name, const char* sprite, platform::Vec3 centre = {}) {
    // Every part starts at full card size; one created without a sprite is resized later, when
    // SetSign gives it one.
    GameObject* part =
        GameObject::CreateRect(name, parent, {float(ShareData::CARD_WIDTH), float(ShareData::CARD_HEIGHT)});
    auto* image = part->AddComponent<platform::Image>();
    image->SetRaycastTarget(false);
    if (sprite) image->SetSprite(AtlasSprite(sprite));
    part->SetLocalPosition(centre);
    return part;
}

// The card template: the shadow behind the animated child, which carries the face, its signs, the back
// (drawn over the face) and the dimming overlay. The card object itself is what the pointer hits.
GameObject* InstantiateCardTemplate(GameObject* parent) {
    platform::Vec2 size{float(ShareData::CARD_WIDTH), float(ShareData::CARD_HEIGHT)};
    GameObject* card = GameObject::CreateRect("Card", parent, size);
    // The clear image draws nothing but gives the card object a surface to hit, since AddPart
    // turns raycasts off for the parts.
    card->AddComponent<platform::Image>()->SetColor(platform::Color::Clear());
    AddPart(card, "Shadow", "card_shadow", {2, -3, 0});
    GameObject* animation = GameObject::CreateRect("Animation", card, size);
    // Later siblings draw over earlier ones, so the order of these calls is the layering. The back
    // has to follow the signs, because Flip only switches the back and leaves the face parts
    // active beneath it.
    AddPart(animation, "Face", "card_front");
    auto at = [](platform::Vec2 centre) { return platform::Vec3{centre.x, centre.y, 0}; };
    AddPart(animation, "Rank", nullptr, at(CardFaceLayout::RANK));
    AddPart(animation, "ColorSmall", nullptr, at(CardFaceLayout::SMALL_SUIT));
    AddPart(animation, "ColorBig", nullptr, at(CardFaceLayout::BIG_SUIT));
    AddPart(animation, "Pattern", nullptr, at(CardFaceLayout::COURT));
    AddPart(animation, "Back", "card_back_1");
    AddPart(animation, "Immovable", "card_mask");
    auto* animator = animation->AddComponent<platform::Animator>();
    animator->AddClip(ShowClip());
    animator->AddClip(ShakeClip());
    return card;
}

// Puts a sprite of the atlas on a sign, at its native size.
void SetSign(platform::Image* sign, const std::string& name) {
    sign->SetSprite(AtlasSprite(name));
    // Without a sprite there is no native size to take, so the sign keeps the size it had.
    if (sign->sprite()) sign->SetNativeSize();
}

}  // namespace

std::string Card::Data::ToString() const {
    return platform::Format("[Card.Data] id = {0}, color = {1}, rank = {2}", id, color, rank);
}

Card* Card::Create(GameObject* parent) {
    GameObject* object = InstantiateCardTemplate(parent);
    object->SetLocalPosition({0, 0, 0});
    object->SetLocalScale({1, 1, 1});
    // The component goes on last: Awake looks the parts up by name and uses them at once, so the
    // whole tree must exist by then.
    return object->AddComponent<Card>();
}

void Card::Awake() {
    auto image = [](GameObject* parent, const char* name) {
        return parent->Find(name)->GetComponent<platform::Image>();
    };
    shadow = image(&gameObject(), "Shadow");
    cardAnimation = gameObject().Find("Animation");
    colorSmallImage = image(cardAnimation, "ColorSmall");
    rankImage = image(cardAnimation, "Rank");
    colorBigImage = image(cardAnimation, "ColorBig");
    colorBigPattern = image(cardAnimation, "Pattern");
    cardBackImage = image(cardAnimation, "Back");
    cardImmovable = image(cardAnimation, "Immovable");
    // The dimming starts hidden, matching a new card's isUp of false; Flip can hide it but does
    // not show it.
    cardImmovable->gameObject().SetActive(false);
    animCallback = cardAnimation->GetComponent<platform::Animator>();
    // Both clips end the same way: the card is idle again.
    animCallback->onClipEnd().Add([this](const std::string&) { state = State::Idle; });
}

// A card hidden in the middle of a clip or flight comes back Idle, not in the state it was hidden
// in.
void Card::OnEnable() { state = State::Idle; }

void Card::Set(int id, int rank, int color, int style) {
    Id = id;
    Rank = rank;
    Color = color;
    Style = style;
    // Drawing comes after the assignments because SetCardImage reads Rank, Color and Style from
    // the fields.
    SetCardImage();
}

void Card::SetColor(int color) {
    Color = color;
    SetCardImage();
}

std::string Card::ToString() const {
    return platform::Format("[Card] id = {0} , color = {1}, rank = {2} state = {3} isUp = {4}", Id, Color, Rank,
                            static_cast<int>(state), isUp);
}

// Chooses sprites by filling in name patterns. Rank 12, color 3, style 2 gives card_num_s1_12,
// card_color_s1_3_small and the court picture card_color_s2_3_12; the numbers and suit signs use
// set 1 whatever the style.
void Card::SetCardImage() {
    SetSign(colorSmallImage, platform::Format(cardColorSmall, 1, Color));
    SetSign(rankImage, platform::Format(cardNum, 1, Rank));
    // Odd colors are drawn dark and even ones red, the same parity that SameInk in Game.cpp uses
    // for its rules. The court picture is not tinted and keeps its own colors.
    const platform::Color ink = *platform::Color::FromHex(Color % 2 == 1 ? "#0A0A14" : "#DC1E3C");
    for (platform::Image* sign : {colorSmallImage, colorBigImage, rankImage}) sign->SetColor(ink);
    // Exactly one of the court picture and the big suit is active: under style 2 a rank of 11
    // shows the picture, while 10 still shows the suit.
    const bool court = Style == 2 && Rank > 10;
    colorBigPattern->gameObject().SetActive(court);
    colorBigImage->gameObject().SetActive(!court);
    if (court)
        SetSign(colorBigPattern, platform::Format(cardColorPattern, Style, Color, Rank));
    else
        SetSign(colorBigImage, platform::Format(cardColorBig, 1, Color));
}

void Card::SetCardBackStyle(platform::SpritePtr sprite) { cardBackImage->SetSprite(std::move(sprite)); }

void Card::SetShadowActive(bool on) { shadow->gameObject().SetActive(on); }
bool Card::IsShadowShown() const { return shadow->gameObject().activeSelf(); }

// A face-down card is not dimmed, and the request is not remembered: turning the card up later
// does not bring the dimming back.
void Card::SetCardImmovableState(bool immovable) { cardImmovable->gameObject().SetActive(isUp && immovable); }
bool Card::IsImmovableShown() const { return cardImmovable->gameObject().activeSelf(); }
bool Card::IsPatternShown() const { return colorBigPattern->gameObject().activeSelf(); }
bool Card::IsBigSuitShown() const { return colorBigImage->gameObject().activeSelf(); }
bool Card::IsBackShown() const { return cardBackImage->gameObject().activeSelf(); }

void Card::Flip(bool up, bool anim) {
    isUp = up;
    cardBackImage->gameObject().SetActive(!up);
    // The overlay lies above the back, so left active it would go on dimming the card after the
    // turn.
    if (!up) cardImmovable->gameObject().SetActive(false);
    if (anim) {
        state = State::Flip;
        if (up) animCallback->Play(SHOW_CLIP);
    }
}

void Card::SetParent(GameObject* parent, bool reset) {
    gameObject().SetParent(parent, true);
    // With reset the card jumps to the new parent's origin; ReturnToOldPosition passes false
    // because it flies the card there instead.
    if (reset) gameObject().SetLocalPosition({0, 0, 0});
}

void Card::SetPosition(Vec3 position) { gameObject().SetLocalPosition(position); }

void Card::MoveToPosition(Vec3 position, std::function<void()> callback, double duration) {
    state = State::Moving;
    // A card has one flight at a time; two running tweens would both write its local position.
    flight_.Kill();
    flight_ = platform::Tween::MoveLocal(&gameObject(), position, duration)
                  .SetEase(platform::Ease::OutCubic)
                  .OnComplete([this, callback = std::move(callback)] {
                      // Idle is set before the callback runs, so a callback that starts another
                      // flight keeps the Moving state that flight sets.
                      state = State::Idle;
                      if (callback) callback();
                  });
}

void Card::SaveOldPosition() {
    // The saved position is local to this parent, so the two are only meaningful together.
    oldParent = gameObject().parent();
    oldPosition = GetPosition();
}

// Needs an earlier SaveOldPosition. Only the saved y is used: x and z go to 0, so the card lands
// on its pile's centre line. The pile is moved to the front first, so that the card flies over the
// other piles.
void Card::ReturnToOldPosition() {
    SetParent(oldParent, false);
    if (stack) stack->gameObject().SetAsLastSibling();
    MoveToPosition({0, oldPosition.y, 0}, nullptr, kReturnSeconds);
}

// Adds the card's offset to its pile's position, giving a point in the space of the pile's parent.
// A pile at (120, -40) with the card at y -90 gives (120, -130, 1).
Vec3 Card::GetHintPosition() const {
    Vec3 pile = stack ? stack->gameObject().localPosition() : Vec3{};
    return {pile.x, pile.y + GetPosition().y, 1};
}

Vec3 Card::GetScreenPosition() const {
    platform::Vec2 centre = Tools::RectTransformToScreenSpace(gameObject()).Center();
    return {centre.x, centre.y, 0};
}

void Card::Reset() {
    // The shake clip moves the child and the show clip scales it, so both are put back.
    cardAnimation->SetLocalPosition({0, 0, 0});
    cardAnimation->SetLocalScale({1, 1, 1});
}

void Card::Shake() {
    state = State::Shake;
    // From the rest pose: rewinding the clip played last (the show clip after a turn) would put back its
    // first pose, a face squeezed to nothing.
    Reset();
    animCallback->Play(SHAKE_CLIP);
}

void Card::StopShake() {
    state = State::Idle;
    animCallback->Stop();
    // Stopping in mid-swing would otherwise leave the child off centre.
    cardAnimation->SetLocalPosition({0, 0, 0});
}

int Card::GetStackId() const { return stack ? stack->Id() : -1; }

int Card::GetIndexOnStack() const { return stack ? stack->GetIndexOfCard(this) : -1; }

// The pile drops the card first, then the card forgets the pile; on no pile this does nothing.
void Card::RemoveFromCurrentStack() {
    if (!stack) return;
    stack->RemoveCard(this);
    stack = nullptr;
}

// The developer switch comes first and lets even face-down cards move. Otherwise the card and the
// pile's top must both be face up before the game is asked; an empty pile goes straight to the
// game.
bool Card::Test(const Stack& destination) const {
    if (ShareData::IsDeveloperMoveCard()) return true;
    if (!isUp) return false;
    if (const Card* top = destination.GetTopCard(); top && !top->isUp) return false;
    return ShareData::registry().currentGame->CardTest(destination, *this);
}

int Card::GetSaveState() const {
    // Being hidden outranks the side shown, so the side of a hidden card is not part of the saved
    // value.
    if (!gameObject().activeSelf()) return INVISBLE;
    return isUp ? FACED_UP : FACED_DOWN;
}

// Restores without a clip. Loading INVISBLE leaves isUp as it was, and an unknown value changes
// nothing.
void Card::Load(int saveState) {
    switch (saveState) {
        case FACED_UP:
        case FACED_DOWN:
            gameObject().SetActive(true);
            Flip(saveState == FACED_UP, false);
            break;
        case INVISBLE:
            gameObject().SetActive(false);
            break;
        default:
            break;
    }
}

}  // namespace TorvelGame
