#include "table/Card.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Strings.h"
#include "play/GameScore.h"
#include "play/RecordList.h"
#include "table/Game.h"
#include "table/ShareData.h"
#include "table/Stack.h"
#include "table/Tools.h"

namespace TorvelGame {

using platform::GameObject;
using platform::Vec3;

int Card::width = ShareData::CARD_WIDTH;
int Card::height = ShareData::CARD_HEIGHT;
float Card::scale = 1.0f;

namespace {

constexpr double kShowClipSeconds = 0.25;
constexpr double kShakeClipSeconds = 0.4;
constexpr double kReturnSeconds = 0.3;

// The card template: the card object with its shadow and its animated child carrying the face parts and
// the back, which is drawn over the face.
GameObject* InstantiateCardTemplate(GameObject* parent) {
    platform::Vec2 size{float(ShareData::CARD_WIDTH), float(ShareData::CARD_HEIGHT)};
    GameObject* card = GameObject::CreateRect("Card", parent, size);
    GameObject::CreateRect("Shadow", card, size);
    GameObject* animation = GameObject::CreateRect("Animation", card, size);
    for (const char* part : {"ColorSmall", "Rank", "ColorBig", "Pattern", "Back", "Immovable"})
        GameObject::CreateRect(part, animation, size);
    return card;
}

float EaseOutCubic(float t) {
    float u = 1 - t;
    return 1 - u * u * u;
}

}  // namespace

std::string Card::Data::ToString() const {
    return platform::Format("[Card.Data] id = {0}, color = {1}, rank = {2}", id, color, rank);
}

Card* Card::Create(GameObject* parent) {
    GameObject* object = InstantiateCardTemplate(parent);
    object->SetLocalPosition({0, 0, 0});
    object->SetLocalScale({1, 1, 1});
    return object->AddComponent<Card>();
}

void Card::Awake() {
    shadow = gameObject().Find("Shadow");
    cardAnimation = gameObject().Find("Animation");
    colorSmallImage = cardAnimation->Find("ColorSmall");
    rankImage = cardAnimation->Find("Rank");
    colorBigImage = cardAnimation->Find("ColorBig");
    colorBigPattern = cardAnimation->Find("Pattern");
    cardBackImage = cardAnimation->Find("Back");
    cardImmovable = cardAnimation->Find("Immovable");
    cardImmovable->SetActive(false);
}

void Card::OnEnable() { state = State::Idle; }

void Card::Set(int id, int rank, int color, int style) {
    Id = id;
    Rank = rank;
    Color = color;
    Style = style;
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

void Card::SetCardImage() {
    smallSuitSprite_ = platform::Format(cardColorSmall, 1, Color);
    rankSprite_ = platform::Format(cardNum, 1, Rank);
    ink_ = Color % 2 == 1 ? "#0A0A14" : "#DC1E3C";
    bool court = Style == 2 && Rank > 10;
    patternSprite_ = court ? platform::Format(cardColorPattern, Style, Color, Rank) : "";
    bigSuitSprite_ = court ? "" : platform::Format(cardColorBig, 1, Color);
    colorBigPattern->SetActive(court);
    colorBigImage->SetActive(!court);
    platform::MarkSceneChanged();
}

void Card::SetCardBackStyle(platform::SpritePtr sprite) {
    backSprite_ = std::move(sprite);
    platform::MarkSceneChanged();
}

void Card::SetShadowActive(bool on) { shadow->SetActive(on); }
bool Card::IsShadowShown() const { return shadow->activeSelf(); }

void Card::SetCardImmovableState(bool immovable) { cardImmovable->SetActive(isUp && immovable); }
bool Card::IsImmovableShown() const { return cardImmovable->activeSelf(); }
bool Card::IsPatternShown() const { return colorBigPattern->activeSelf(); }
bool Card::IsBigSuitShown() const { return colorBigImage->activeSelf(); }
bool Card::IsBackShown() const { return cardBackImage->activeSelf(); }

void Card::Flip(bool up, bool anim) {
    isUp = up;
    cardBackImage->SetActive(!up);
    if (!up) cardImmovable->SetActive(false);
    if (anim) {
        state = State::Flip;
        if (up) PlayClip(SHOW_CLIP);
    }
}

void Card::FlipWithAnim() {
    auto& registry = ShareData::registry();
    if (!isUp) {
        FlipUp(true);
        registry.gameScore->Move(this, stack);
        registry.recordList->AddFlip(this);
    } else {
        FlipDown(false);
        registry.gameScore->Undo(this, stack);
    }
}

void Card::SetParent(GameObject* parent, bool reset) {
    gameObject().SetParent(parent, true);
    if (reset) gameObject().SetLocalPosition({0, 0, 0});
}

void Card::SetPosition(Vec3 position) { gameObject().SetLocalPosition(position); }

void Card::MoveToPosition(Vec3 position, std::function<void()> callback, double duration) {
    state = State::Moving;
    auto& routines = platform::Runtime::Current().routines();
    routines.Stop(flight_);
    flight_ = routines.Start(FlightRoutine(GetPosition(), position, duration, std::move(callback)));
}

platform::Routine Card::FlightRoutine(Vec3 from, Vec3 to, double duration, std::function<void()> callback) {
    platform::Weak<Card> self(this);
    auto& clock = platform::Runtime::Current().clock();
    platform::Ticks start = clock.now();
    platform::Ticks length = platform::SecondsToTicks(duration);
    while (clock.now() - start < length) {
        float t = float(clock.now() - start) / float(length);
        gameObject().SetLocalPosition(from + (to - from) * EaseOutCubic(t));
        co_await platform::NextFrame{};
        if (!self) co_return;
    }
    gameObject().SetLocalPosition(to);
    state = State::Idle;
    flight_ = 0;
    if (callback) callback();
}

void Card::SaveOldPosition() {
    oldParent = gameObject().parent();
    oldPosition = GetPosition();
}

void Card::ReturnToOldPosition() {
    SetParent(oldParent, false);
    if (stack) stack->gameObject().SetAsLastSibling();
    MoveToPosition({0, oldPosition.y, 0}, nullptr, kReturnSeconds);
}

Vec3 Card::GetHintPosition() const {
    Vec3 pile = stack ? stack->gameObject().localPosition() : Vec3{};
    return {pile.x, pile.y + GetPosition().y, 1};
}

Vec3 Card::GetScreenPosition() const {
    platform::Vec2 centre = Tools::RectTransformToScreenSpace(gameObject()).Center();
    return {centre.x, centre.y, 0};
}

void Card::Reset() {
    cardAnimation->SetLocalPosition({0, 0, 0});
    cardAnimation->SetLocalScale({1, 1, 1});
}

void Card::PlayClip(const char* clip) {
    auto& routines = platform::Runtime::Current().routines();
    routines.Stop(clip_);
    Reset();
    playingClip_ = clip;
    bool shake = clip == std::string_view(SHAKE_CLIP);
    clip_ = routines.Start(ClipRoutine(shake ? kShakeClipSeconds : kShowClipSeconds, shake));
}

// The two clips: the show clip grows the face from a narrow strip, the shake clip swings it sideways.
platform::Routine Card::ClipRoutine(double seconds, bool shake) {
    platform::Weak<Card> self(this);
    auto& clock = platform::Runtime::Current().clock();
    platform::Ticks start = clock.now();
    platform::Ticks length = platform::SecondsToTicks(seconds);
    while (clock.now() - start < length) {
        float t = float(clock.now() - start) / float(length);
        if (shake)
            cardAnimation->SetLocalPosition({8.0f * std::sin(t * 6.2831853f * 3) * (1 - t), 0, 0});
        else
            cardAnimation->SetLocalScale({EaseOutCubic(t), 1, 1});
        platform::MarkSceneChanged();
        co_await platform::NextFrame{};
        if (!self) co_return;
    }
    Reset();
    clip_ = 0;
    OnClipEnded();
}

void Card::OnClipEnded() {
    playingClip_.clear();
    state = State::Idle;
}

void Card::Shake() {
    state = State::Shake;
    PlayClip(SHAKE_CLIP);
}

void Card::StopShake() {
    state = State::Idle;
    platform::Runtime::Current().routines().Stop(clip_);
    clip_ = 0;
    playingClip_.clear();
    cardAnimation->SetLocalPosition({0, 0, 0});
}

int Card::GetStackId() const { return stack ? stack->Id() : -1; }

int Card::GetIndexOnStack() const { return stack ? stack->GetIndexOfCard(this) : -1; }

void Card::RemoveFromCurrentStack() {
    if (!stack) return;
    stack->RemoveCard(this);
    stack = nullptr;
}

bool Card::Test(const Stack& destination) const {
    if (ShareData::IsDeveloperMoveCard()) return true;
    if (!isUp) return false;
    if (const Card* top = destination.GetTopCard(); top && !top->isUp) return false;
    return ShareData::registry().currentGame->CardTest(destination, *this);
}

int Card::GetSaveState() const {
    if (!gameObject().activeSelf()) return INVISBLE;
    return isUp ? FACED_UP : FACED_DOWN;
}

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
