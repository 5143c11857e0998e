#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "table/CardAndStack.h"
#include "table/GameKinds.h"
#include "table/Stack.h"

namespace TorvelGame {

class Card;

enum class PlayMode { SAME_COLOR, ALTERNATING_COLOR, DOESNT_MATTER, SAME_FAMILY };
enum class PlayMode2 { SAME_VALUE_AND_COLOR, SAME_VALUE_AND_FAMILY, SAME_VALUE };
enum class PlayMode3 { ASCENDING, DESCENDING };

// The abstract solitaire table: pile roles by id (tableau first, then foundations, then stock piles),
// card size and gaps for the screen, the deck's suit pattern, and the generic placement and run tests the
// concrete games build their rules from.
class Game {
public:
    Game() = default;
    virtual ~Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Which game this is (the table of kinds makes one of each).
    virtual GameKind Kind() const = 0;
    // The gap between the face-up cards of a column before it is squeezed, in reference pixels.
    virtual float DefaultSpacing(bool isLandscape) const = 0;
    virtual std::optional<CardAndStack> FindBestSequenceToMoveToEmptyStack(PlayMode) { return std::nullopt; }
    virtual void InitCardAndStack(platform::GameObject* parent) = 0;
    virtual void DealCards() = 0;
    virtual void SetStacks(bool isLandscape) = 0;
    virtual void LoadCards() = 0;
    virtual Stack* DoubleTapTest(Card* card) = 0;
    virtual bool CardTest(const Stack& pile, const Card& card) = 0;
    virtual int OnMainStackTouch() = 0;
    virtual bool WinTest() = 0;
    virtual std::optional<CardAndStack> HintTest() = 0;
    virtual bool AddCardToMovementGameTest(const Card& card) = 0;
    virtual int AddPointsToScore(const std::vector<Card*>& cards, const std::vector<int>& originIDs,
                                 const std::vector<int>& destinationIDs, bool isUndoMovement) = 0;
    virtual void Load() {}
    virtual void Save() {}
    virtual void TestAfterMove() {}
    virtual void AfterUndo() {}
    virtual void OnGameEnd();
    virtual int UndoCostScore() { return 0; }

    // Configuration, called by the concrete game's constructor.
    void SetNumberOfDecks(int n);
    void SetNumberOfStacks(int n);
    void SetMainStackIDs(std::vector<int> ids);
    void SetFoundationStackIDs(std::vector<int> ids);
    void SetTableauStackIDs(const std::vector<int>& ids);
    void SetDiscardStackIDs(std::vector<int> ids);
    void SetDirections(const std::vector<int>& codes);
    void SetMixingCardsPlayMode(PlayMode mode) { mixCardsPlayMode = mode; }
    void SetCardFamilies(int p1, int p2, int p3, int p4);

    // Role queries.
    Stack* GetMainStack() const;
    const std::vector<int>& GetMainStackIDs() const { return mainStackIDs; }
    bool HasMainStacks() const { return hasMainStacks; }
    Stack* GetDealStack() const;
    Stack* GetDiscardStack() const;
    bool HasFoundationStacks() const { return hasFoundationStacks; }
    bool HasDiscardStacks() const { return hasDiscardStacks; }
    const std::vector<int>& GetFoundationStackIDs() const { return foundationStackIDs; }
    int GetLastTableauId() const;
    Stack* GetLastTableauStack() const;
    void SetLastTableauID(int id) { lastTableauID = id; }
    bool MainStacksContain(int id) const;
    bool DiscardStacksContain(int id) const;
    bool FoundationStacksContain(int id) const;
    const std::vector<SpacingDirection>& GetDirections() const { return directions; }

    // Layout.
    void SetUpCardWidth(bool isLandscape, int portraitCount, int landscapeCount);
    // The gap that spreads `numberOfCards` cards with `divider` gaps over the table width, at most a quarter card.
    int SetUpHorizontalSpacing(bool isLandscape, int numberOfCards, int divider);
    // The same gap without the quarter-card limit.
    static int HorizontalGap(bool isLandscape, int numberOfCards, int divider);
    void ApplyDirectionBorders(bool isLandscape);
    static int GetTopMenuHeight(bool isLandscape);

    // Rule tests.
    static bool CanCardBePlaced(const Stack& pile, const Card& card, PlayMode mode, PlayMode3 direction);
    static bool TestCardsUpToTop(const Stack& pile, int index, PlayMode mode);
    static bool SameCardOnOtherStack(const Card& card, const Stack& otherStack, PlayMode2 mode2);
    static bool MovementDoneRecently(const Card& card, const Stack& destination);
    bool AddCardToMovementTest(const Card& card);
    std::optional<CardAndStack> DoubleTap(Card* card);
    bool TestIfMainStackTouched(platform::Vec2 screenPoint) const;
    int MainStackTouch();

    // Flow.
    void DealNewGame();
    void SetAutoPlay(bool on) { isAutoPlay = on; }
    void SetMovingCard(bool on) { isMovingCard = on; }
    // The player is kept off the table: an automatic sequence runs or a solution is being played on it.
    bool IsUpdateGamePlay() const { return isAutoPlay || isReplaying; }
    // "Game_Card_Move" on the game channel: the application then looks for completed runs and a win.
    static void AnnounceCardMove();
    // Ends every card flight and timed sequence of the table at once, in the order frames would have run
    // them, so that the table is as they leave it: what a save stores then holds no card in mid-air.
    void FinishMotion();

    std::array<int, 4> cardDrawablesOrder{1, 2, 3, 4};
    bool isAutoPlay = false;
    // A solution is being played on the table. Unlike an automatic sequence its moves are announced as the
    // player's are, so that the rules, the score and the win follow them as they follow the player.
    bool isReplaying = false;
    bool isMovingCard = false;
    // Asked after the stock deal that may bring an interstitial (Spider's third) once the games won reach the
    // threshold; 0 turns the request off.
    std::function<void()> requestInterstitial;
    int interstitialWinThreshold = 0;

protected:
    // The tag of the table's timed sequences (deals, run removal), which FinishMotion ends.
    static constexpr const char* SEQUENCE_TAG = "table";
    // The pile with this id in the registry.
    static Stack* StackAt(int id);
    // Brings a pile to the front of the drawing order.
    static void BringToFront(int stackId);

private:
    std::vector<int> discardStackIDs{-1};
    std::vector<int> mainStackIDs{-1};
    std::vector<int> foundationStackIDs{-1};
    int lastTableauID = -1;
    int lastFoundationID = -1;
    int dealFromID = -1;
    int firstMainStackID = -1;
    int firstDiscardStackID = -1;
    bool hasMainStacks = false;
    bool hasFoundationStacks = false;
    bool hasDiscardStacks = false;
    std::vector<SpacingDirection> directions;
    PlayMode mixCardsPlayMode = PlayMode::DOESNT_MATTER;
};

}  // namespace TorvelGame
