/*
 * Runs one table from building it to counting its moves. Init replaces the previous game's
 * objects, publishes the new ones in the ShareData registry and lays the piles out. A press stores
 * the card in onTapped and its group in movingCards; a drag moves that group; the release drops
 * it, sends it where the game proposes or shakes it, then clears both. Key-made moves go through
 * the same moving group. Each frame feeds the game clock and the idle-hint countdown.
 */
#include "play/GameController.h"

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Strings.h"
#include "platform/ui/ClickTrigger.h"
#include "platform/ui/Image.h"
#include "play/GameRecord.h"
#include "play/GameSaveHelper.h"
#include "play/GameScore.h"
#include "play/Hint.h"
#include "play/HintAuto.h"
#include "play/HintCards.h"
#include "play/RecordList.h"
#include "services/EventManager.h"
#include "services/MsgType.h"
#include "services/SoundManager.h"
#include "services/SoundRes.h"
#include "table/Card.h"
#include "table/Game.h"
#include "table/MovingCards.h"
#include "table/ShareData.h"
#include "table/Stack.h"
#include "table/Tools.h"

namespace TorvelGame {

namespace {

using platform::Rect;
using platform::Vec2;

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with one
// from x 0 to 10 and another starting at 10, 10 < 10 fails.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

platform::GameObject* FindTagged(const char* tag) {
    platform::GameObject* object = platform::CurrentScene().FindWithTag(tag);
    if (!object) platform::LogError(platform::Format("GameController: no object tagged {0}", tag));
    return object;
}

}  // namespace

GameController::GameController() = default;

GameController::~GameController() = default;

GameController* GameController::CreateTable(platform::GameObject* parent, Vec2 size) {
    platform::GameObject* table = platform::GameObject::CreateRect("GameTable", parent, size);
    table->SetTag("GameTable");
    // Transparent, but it takes the touches that land between the cards; its clicks are the scene's to use.
    platform::GameObject* background = platform::GameObject::CreateRect("Background", table, size);
    background->SetTag("GameBgClick");
    background->AddComponent<platform::Image>()->SetColor(platform::Color::White().WithAlpha(0));
    background->AddComponent<platform::ClickTrigger>();
    for (const char* layer : {"GameCardTable", "GameMoveCardParent", "GameHintCardParent"})
        platform::GameObject::CreateRect(layer, table, size)->SetTag(layer);
    // Added last, because Awake looks the three layers up by their tags.
    return table->AddComponent<GameController>();
}

void GameController::Awake() {
    cardTable = FindTagged("GameCardTable");
    cardsParent = FindTagged("GameMoveCardParent");
    hintsParent = FindTagged("GameHintCardParent");
}

void GameController::OnDestroy() { ClearRegistry(); }

void GameController::ClearRegistry() {
    auto& registry = ShareData::registry();
    // Clears only its own registration. A controller destroyed after another table has registered
    // its game must leave that game's pointers alone.
    if (registry.currentGame != currentGame.get()) return;
    registry = {};
}

// The order matters: the layout reads the game and piles that SetupGame registers, and loading a
// saved game needs the gameLogic created there.
void GameController::Init(std::unique_ptr<Game> game, bool isLandscape, bool loadGame) {
    Reset();
    platform::LogDebug("Init GameController");
    SetupGame(std::move(game));
    SetupLayout(isLandscape, true);
    if (loadGame) CheckLoadGame();
}

// The children are collected first, so the destroying loop does not walk a list that may change
// under it.
void GameController::Reset() {
    std::vector<platform::GameObject*> children;
    for (const auto& child : cardTable->children()) children.push_back(child.get());
    for (platform::GameObject* child : children) platform::GameObject::Destroy(child);
}

void GameController::SetupGame(std::unique_ptr<Game> game) {
    StopAllHint();
    // A stopped overlay still calls back when its animation ends, and the hints it would call go now.
    while (hintsParent->childCount() > 0) platform::GameObject::DestroyImmediate(hintsParent->children().back().get());
    // A pending press refers to a card and pile of the game about to be replaced.
    onTapped.reset();
    auto& registry = ShareData::registry();
    // Keep the piles and cards the new game's constructor has sized while the old game goes.
    auto cards = std::move(registry.cards);
    auto stacks = std::move(registry.stacks);
    currentGame = std::move(game);
    movingCards = std::make_unique<MovingCards>(cardsParent);
    gameScore = std::make_unique<GameScore>();
    gameLogic = std::make_unique<GameLogic>();
    recordList = std::make_unique<RecordList>();
    // Built after the record list and the score, which it is given.
    gameRecord = std::make_unique<GameRecord>(*recordList, *gameScore);
    hint = std::make_unique<TorvelGame::Hint>(*this);
    hintAuto = std::make_unique<HintAuto>(*this);
    // Replaces the whole registry, so an entry not named here returns to its default. The cards
    // and stacks were moved out above and must be put back here, or the new game would lose them.
    registry = {.currentGame = currentGame.get(),
                .cards = std::move(cards),
                .stacks = std::move(stacks),
                .movingCards = movingCards.get(),
                .gameLogic = gameLogic.get(),
                .recordList = recordList.get(),
                .gameScore = gameScore.get(),
                .hint = hint.get(),
                .hintAuto = hintAuto.get(),
                .moveJournal = gameRecord.get()};
    // Comes last, so the cards and piles are set up with the registry already pointing at the new
    // game's objects.
    currentGame->InitCardAndStack(cardTable);
}

// With loadCards false, as on a change of orientation, the piles are arranged anew without
// LoadCards being called, and the game goes on. Does nothing before a game is set up.
void GameController::SetupLayout(bool isLandscape, bool loadCards) {
    if (!currentGame) return;
    StopAllHint();
    currentGame->SetStacks(isLandscape);
    if (loadCards) currentGame->LoadCards();
    SetupStackSpacing(isLandscape);
}

void GameController::SetupStackSpacing(bool isLandscape) {
    // These two defaults are static, shared by all piles, and have to be set before
    // ApplyDefaultSpacing is called on each of them.
    Stack::defaultSpacing = currentGame->DefaultSpacing(isLandscape);
    Stack::defaultFaceDownSpacing = 12;
    const auto& stacks = ShareData::registry().stacks;
    const auto& directions = currentGame->GetDirections();
    for (Stack* stack : stacks) stack->ApplyDefaultSpacing();
    for (Stack* stack : stacks) {
        const int id = stack->Id();
        // A game that lists directions decides by pile id, and ids past the end of the list get
        // NONE: with three entries, pile 3 has none. With an empty list, the piles up to the last
        // tableau id spread down and the rest get NONE.
        if (!directions.empty())
            stack->SetSpacingDirection(id < int(directions.size()) ? directions[id] : SpacingDirection::NONE);
        else
            stack->SetSpacingDirection(id <= currentGame->GetLastTableauId() ? SpacingDirection::DOWN
                                                                             : SpacingDirection::NONE);
    }
    currentGame->ApplyDirectionBorders(isLandscape);
    // A pass of its own, so that every pile has its direction and the borders are applied before
    // any spacing is updated.
    for (Stack* stack : stacks) stack->UpdateSpacing(true);
}

void GameController::CheckLoadGame() {
    platform::LogDebug(
        platform::Format("GameSaveHelper.GetGameDifficulty() : {0}", GameSaveHelper::GetGameDifficulty()));
    platform::LogDebug(platform::Format("ShareData.GetSettingDifficulty() : {0}", ShareData::GetSettingDifficulty()));
    gameLogic->LoadLatelyGame();
}

// A press alone fills movingCards without starting the move, so both conditions are needed to tell
// a drag from a tap still pending.
bool GameController::DragInProgress() const { return movingCards->MoveStarted() && movingCards->HasCards(); }

void GameController::CountMove(const char* sound) {
    SoundManager::Instance().PlaySound(sound);
    gameScore->AddStep();
}

// Hints stop even when the press is then ignored. A second press while one is pending is refused,
// so onTapped and movingCards keep describing the same card.
void GameController::OnPointerDown(const platform::PointerEventData& event) {
    StopAllHint();
    if (!currentGame || currentGame->IsUpdateGamePlay() || DragInProgress() || onTapped) return;
    // The stock is tested before the cards, so a press on it ends here and never picks up a card.
    if (currentGame->HasMainStacks() && currentGame->TestIfMainStackTouched(event.position)) {
        TouchMainStack();
        ResetTappedCard();
        return;
    }
    Card* card = OnTapCard(event);
    if (!card || !currentGame->AddCardToMovementTest(*card)) return;
    // Set before the check for moving cards, which is why a refusal there has to go through
    // ResetTappedCard.
    onTapped = CardAndStack(*card, *card->GetStack());
    if (card->GetStack()->IsStackCardMoving()) {
        ResetTappedCard();
        return;
    }
    const platform::Vec3 centre = card->GetScreenPosition();
    movingCards->Add(card, {centre.x, centre.y});
}

void GameController::TouchMainStack() {
    // 1 means the touch made a move, which is counted; -1 brings up the restricted-deal tip. With
    // other results there is neither sound nor step.
    switch (currentGame->MainStackTouch()) {
        case -1:
            EventManager::Instance().PostMessage(MsgType::UI_RestrictedDeal_Tip);
            break;
        case 1:
            CountMove(SoundRes::new_deal);
            break;
        default:
            break;
    }
}

// Applies the conditions of a press, plus face-up and idle checks that OnTapCard makes for the
// pointer. A card that lies in no pile is refused as well.
bool GameController::CanPickUp(const Card& card) const {
    if (!currentGame || currentGame->isAutoPlay || currentGame->isMovingCard || DragInProgress() || onTapped)
        return false;
    const Stack* pile = card.GetStack();
    return pile && card.IsUp() && card.IsIdel() && !pile->IsStackCardMoving() &&
           currentGame->AddCardToMovementTest(card);
}

bool GameController::MoveRun(Card& lowest, Stack& target) {
    // CanPickUp has to come first: it establishes that there is a game, which the next test
    // dereferences. Targets outside the tableau and the run's own pile are refused, and every
    // refusal comes before the first change.
    if (!CanPickUp(lowest) || target.Id() > currentGame->GetLastTableauId() || &target == lowest.GetStack() ||
        !lowest.Test(target))
        return false;
    StopAllHint();
    const platform::Vec3 centre = lowest.GetScreenPosition();
    movingCards->Add(&lowest, {centre.x, centre.y});
    movingCards->MoveToDestination(&target, true);
    CountMove(SoundRes::place_card);
    ResetTappedCard();
    StartAutoHint();
    return true;
}

void GameController::OnBeginDrag(const platform::PointerEventData&) {
    // Only a pending press has a group to lift; a press that was ignored drags nothing.
    if (!movingCards->MoveStarted() && movingCards->HasCards()) movingCards->SetMoveStarted(true);
}

void GameController::OnDrag(const platform::PointerEventData& event) {
    if (DragInProgress()) movingCards->Move(event.delta);
}

// OnPointerUp has to handle the release before this runs: it tells a drop from a tap by
// DragInProgress, which is false once the flag is down.
void GameController::OnEndDrag(const platform::PointerEventData&) {
    if (movingCards->MoveStarted()) movingCards->SetMoveStarted(false);
}

// A release ends in a drop, a return, a tap move or a shake, and only the drop and the tap move
// count a step. Each path ends in ResetTappedCard, without which the next press would be refused.
void GameController::OnPointerUp(const platform::PointerEventData& event) {
    StartAutoHint();
    if (DragInProgress()) {
        // The first card of the held group decides the target by its place on screen.
        Stack* target = GetIntersectingStack(*movingCards->First(), event.position);
        if (!target) {
            movingCards->ReturnToOldPosition();
            ResetTappedCard();
            return;
        }
        movingCards->MoveToDestination(target, true);
        CountMove(SoundRes::place_card);
        ResetTappedCard();
        return;
    }
    // The press was ignored or went to the stock, so there is no card to send or shake.
    if (!onTapped) {
        ResetTappedCard();
        return;
    }
    if (DoubleTapCalculation(event.position))
        CountMove(SoundRes::place_card);
    else
        Shake(*onTapped->GetCard());
    ResetTappedCard();
}

Card* GameController::OnTapCard(const platform::PointerEventData& event) const {
    Stack* pile = OnTapStack(event);
    if (!pile) return nullptr;
    Card* card = nullptr;
    // Searches from the top card down, because cards in a pile overlap and the upper one is what
    // the player sees: a pile of five is tested as 4, 3, 2, 1, 0.
    for (int i = pile->GetSize() - 1; i >= 0 && !card; --i)
        if (Tools::RectangleContainsScreenPoint(pile->GetCard(i)->gameObject(), event.position))
            card = pile->GetCard(i);
    if (card && !card->IsUp()) card = GetTapCardOnStack(*card);
    return card && card->IsIdel() ? card : nullptr;
}

// A negative position means that the pile has no face-up card, and the tap then finds nothing.
Card* GameController::GetTapCardOnStack(const Card& card) {
    const Stack* pile = card.GetStack();
    const int first = pile->GetFirstUpCardPos();
    return first < 0 ? nullptr : pile->GetCard(first);
}

// Looks at cards only, so an empty pile is never found, and inactive cards are passed over.
Stack* GameController::OnTapStack(const platform::PointerEventData& event) const {
    // Only stock and foundation piles overlap on screen, and neither gives the player a card to pick up.
    for (Stack* pile : ShareData::registry().stacks)
        for (const Card* card : pile->cards())
            if (card->gameObject().activeInHierarchy() &&
                Tools::RectangleContainsScreenPoint(card->gameObject(), event.position))
                return pile;
    return nullptr;
}

bool GameController::DoubleTapCalculation(Vec2) {
    auto proposal = currentGame->DoubleTap(onTapped->GetCard());
    if (!proposal) return false;
    // The group held since the press is dropped first, because the proposal names the card to
    // move. Without a proposal it stays, and the caller resets it after the shake.
    movingCards->Reset();
    movingCards->Add(proposal->GetCard());
    movingCards->MoveToDestination(proposal->GetStack(), true);
    return true;
}

Stack* GameController::GetIntersectingStack(const Card& card, Vec2) const {
    const Rect screenSpace = Tools::RectTransformToScreenSpace(card.gameObject());
    platform::LogDebug(
        platform::Format("GetIntersectingStack card : {0} , screenSpace : (x:{1}, y:{2}, width:{3}, height:{4})",
                         card.ToString(), screenSpace.x, screenSpace.y, screenSpace.w, screenSpace.h));
    const auto& stacks = ShareData::registry().stacks;
    for (int id = 0; id <= currentGame->GetLastTableauId(); ++id) {
        Stack* pile = stacks[id];
        // Skipping the card's own pile makes a run dropped back where it came from find no target
        // there.
        if (pile == card.GetStack()) continue;
        const Card* top = pile->GetTopCard();
        // An empty pile has no top card, so its own rectangle is the place to hit.
        const Rect hit = Tools::RectTransformToScreenSpace(top ? top->gameObject() : pile->gameObject());
        if (Overlap(hit, screenSpace) && card.Test(*pile)) return pile;
    }
    return nullptr;
}

void GameController::Shake(const Card& card) {
    SoundManager::Instance().PlaySound(SoundRes::card_error);
    const Stack* pile = card.GetStack();
    // Shakes the card and those lying on it: index 3 in a pile of six shakes 3, 4 and 5.
    for (int i = card.GetIndexOnStack(); i < pile->GetSize(); ++i) pile->GetCard(i)->Shake();
}

// The two are cleared together. A leftover onTapped would make OnPointerDown and CanPickUp refuse
// everything that follows.
void GameController::ResetTappedCard() {
    onTapped.reset();
    movingCards->Reset();
}

bool GameController::CanShowHint() const { return gameLogic->IsGamePlayStete() && !currentGame->IsUpdateGamePlay(); }

void GameController::Hint() {
    if (!CanShowHint() || hint->IsRunning()) return;
    StopAutoHint();
    hint->Start();
}

HintCards* GameController::NewUserHint() {
    HintCards* overlay = HintCards::Create(hintsParent, {0, 0, 0});
    userHint = overlay;
    return overlay;
}

void GameController::HintMove(const std::vector<Card*>& cards, Stack* destination, std::function<void()> callback) {
    // Without cards there is nothing to fly: the destination is outlined as the stock is.
    if (cards.empty())
        HintMainStack(destination, std::move(callback));
    else
        NewUserHint()->MoveCards(cards, destination, std::move(callback));
}

void GameController::HintMainStack(Stack* destination, std::function<void()> callback) {
    NewUserHint()->MainStack(destination, std::move(callback));
}

// The hint may be null here, since SetupGame stops the hints before it creates the first ones.
void GameController::StopUserHint() {
    if (hint && hint->IsRunning() && userHint) userHint->Hide();
    userHint = {};
    if (hint) hint->Stop();
}

void GameController::StartAutoHint() {
    if (ShareData::IsAutoHint()) hintAuto->Start();
}

void GameController::StopAutoHint() {
    if (autoHint) autoHint->Hide();
    autoHint = {};
    if (hintAuto) hintAuto->Stop();
}

HintCards* GameController::NewAutoHint() {
    // A live autoHint means an idle hint is still showing, so there is one at a time. Callers must
    // expect null.
    if (!CanShowHint() || autoHint || !ShareData::IsAutoHint()) return nullptr;
    HintCards* overlay = HintCards::Create(hintsParent, {0, 0, 0});
    autoHint = overlay;
    return overlay;
}

void GameController::HintAutoCards(const std::vector<Card*>& cards) {
    // The callback empties autoHint when the overlay ends, which lets NewAutoHint make the next
    // one.
    if (HintCards* overlay = NewAutoHint()) overlay->Auto(cards, [this] { autoHint = {}; });
}

void GameController::HintAutoStack(Stack* destinationStack) {
    if (HintCards* overlay = NewAutoHint()) overlay->Auto(destinationStack, [this] { autoHint = {}; });
}

void GameController::StopAllHint() {
    StopAutoHint();
    StopUserHint();
}

void GameController::Update() {
    // Game time stands still in the background, as on a phone, where the app is paused there.
    platform::Runtime& runtime = platform::Runtime::Current();
    if (!runtime.inBackground()) GameTime(runtime.clock().deltaTicks());
}

void GameController::GameTime(platform::Ticks frameTicks) {
    if (!currentGame) return;
    if (startTimer) {
        // Counts down to zero and starts a full second again: with quarter-second frames, three
        // quarters, a half and a quarter remain, and the fourth frame adds the second. A frame
        // adds one second at most.
        timer -= frameTicks;
        if (timer <= 0) {
            gameScore->AddTime(1);
            timer = platform::kTicksPerSecond;
        }
        // The window loop sleeps while nothing moves: the next second on the clock wakes it.
        platform::Runtime& runtime = platform::Runtime::Current();
        runtime.RequestFrameAt(runtime.clock().now() + timer);
    }
    // Outside the startTimer test, so the idle-hint countdown goes on while the game clock is
    // stopped.
    hintAuto->Update(frameTicks);
}

// Needs a game set up before, as gameLogic is null until SetupGame creates it.
GameState GameController::GetGameState() const { return gameLogic->GetGameState(); }

bool GameController::IsAutoPlay() const { return currentGame && currentGame->IsUpdateGamePlay(); }

bool GameController::IsWin() const { return gameLogic->IsWin(); }

int GameController::GetGameDifficulty() { return GameSaveHelper::GetGameDifficulty(); }

}  // namespace TorvelGame
