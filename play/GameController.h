#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/PointerHandlers.h"
#include "play/GameLogic.h"
#include "table/CardAndStack.h"

namespace TorvelGame {

class Card;
class Game;
class Stack;
class MovingCards;
class GameScore;
class GameRecord;
class RecordList;
class Hint;
class HintAuto;
class HintCards;

// The table's controller: builds the table for a game, lays it out, turns the player's touches into moves
// (drag and drop, tap to send, tap on the stock), shakes cards that cannot go anywhere, runs the game clock
// and starts and stops the hints. It owns the objects of the game in progress and registers them in
// ShareData. Its object must carry (or be an ancestor of) a raycast target covering the table, and the
// objects tagged "GameCardTable", "GameMoveCardParent" and "GameHintCardParent" must exist when it is added.
class GameController : public platform::Component,
                       public platform::IDragHandler,
                       public platform::IPointerDownHandler,
                       public platform::IPointerUpHandler,
                       public platform::IEndDragHandler,
                       public platform::IBeginDragHandler {
public:
    GameController();
    ~GameController() override;

    // The table object "GameTable" under the parent, with a raycast background, the card table and the drag
    // and hint layers, all of the given size in reference pixels, carrying the controller.
    static GameController* CreateTable(platform::GameObject* parent, platform::Vec2 size);

    void Init(std::unique_ptr<Game> game, bool isLandscape, bool loadGame);
    void Reset();
    void SetupGame(std::unique_ptr<Game> game);
    void SetupLayout(bool isLandscape, bool loadCards);
    void ChangePortraitLayout() { SetupLayout(false, false); }
    void ChangeLandscapeLayout() { SetupLayout(true, false); }
    void SetupStackSpacing(bool isLandscape);
    void CheckLoadGame();

    void OnDrag(const platform::PointerEventData& event) override;
    void OnPointerDown(const platform::PointerEventData& event) override;
    void OnPointerUp(const platform::PointerEventData& event) override;
    void OnEndDrag(const platform::PointerEventData& event) override;
    void OnBeginDrag(const platform::PointerEventData& event) override;

    // What a press on the stock does: a row dealt (one move), or the restricted-deal tip.
    void TouchMainStack();
    // Whether the player may take this card and the cards on it now: the table stands still, no press is
    // pending and the rules let the run move.
    bool CanPickUp(const Card& card) const;
    // A move made without the pointer (by keys): the run from `lowest` up goes to `target` as a drop sends it,
    // with the same rules, flight, sound, count and hints. False, changing nothing, when it may not.
    bool MoveRun(Card& lowest, Stack& target);

    // The idle card under the pointer; a face-down card stands for the face-up part of its pile.
    Card* OnTapCard(const platform::PointerEventData& event) const;
    static Card* GetTapCardOnStack(const Card& card);
    Stack* OnTapStack(const platform::PointerEventData& event) const;
    bool DoubleTapCalculation(platform::Vec2 position);
    // The first tableau pile (by id) whose top card overlaps the card on screen and accepts it.
    Stack* GetIntersectingStack(const Card& card, platform::Vec2 position) const;
    void Shake(const Card& card);
    void ResetTappedCard();

    void Hint();
    void HintMove(const std::vector<Card*>& cards, Stack* destination, std::function<void()> callback);
    void HintMainStack(Stack* destination, std::function<void()> callback);
    void StopUserHint();
    void StartAutoHint();
    void StopAutoHint();
    void HintAutoCards(const std::vector<Card*>& cards);
    void HintAutoStack(Stack* destinationStack);
    void StopAllHint();

    void StartTimer() { startTimer = true; }
    void StopTimer() { startTimer = false; }
    // One frame of the game clock and the idle-hint countdown.
    void GameTime(platform::Ticks frameTicks);

    GameState GetGameState() const;
    bool IsAutoPlay() const;
    bool IsUpdateGamePlay() const { return IsAutoPlay(); }
    bool IsWin() const;
    static int GetGameDifficulty();

    Game* game() const { return currentGame.get(); }
    bool IsTimerRunning() const { return startTimer; }
    const std::optional<CardAndStack>& tapped() const { return onTapped; }
    HintCards* userHintOverlay() const { return userHint.get(); }
    HintCards* autoHintOverlay() const { return autoHint.get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool CanShowHint() const;
    // A new overlay in the hint layer, kept as the player's hint.
    HintCards* NewUserHint();
    // The same for the idle hint; none while the idle hint may not show.
    HintCards* NewAutoHint();
    bool DragInProgress() const;
    void CountMove(const char* sound);
    void ClearRegistry();

    platform::GameObject* cardTable = nullptr;
    std::unique_ptr<Game> currentGame;
    std::optional<CardAndStack> onTapped;
    std::unique_ptr<MovingCards> movingCards;
    platform::GameObject* cardsParent = nullptr;
    platform::GameObject* hintsParent = nullptr;
    // Overlays end and destroy themselves; weak so that a finished one reads as none.
    platform::Weak<HintCards> autoHint;
    platform::Weak<HintCards> userHint;
    // Game time left until the clock adds a second, counted in ticks so that fixed frames add up exactly.
    platform::Ticks timer = platform::kTicksPerSecond;
    bool startTimer = false;

    std::unique_ptr<GameScore> gameScore;
    std::unique_ptr<GameLogic> gameLogic;
    std::unique_ptr<RecordList> recordList;
    std::unique_ptr<GameRecord> gameRecord;
    std::unique_ptr<TorvelGame::Hint> hint;
    std::unique_ptr<HintAuto> hintAuto;
};

}  // namespace TorvelGame
