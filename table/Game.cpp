/*
 * Keeps what the card games share: which pile ids form which group, how cards are sized to the
 * table, and the tests for placing and stacking them. Pile ids are expected in consecutive ranges,
 * tableau first, then foundation, discard and main, because the group tests compare only with the
 * ends of those ranges. SetUpCardWidth has to run before the spacing methods, which read the card
 * width it sets. The placing tests only answer questions and move nothing.
 */
#include "table/Game.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "platform/TweenManager.h"
#include "services/EventManager.h"
#include "services/MsgType.h"
#include "table/Card.h"
#include "table/MoveJournal.h"
#include "table/ShareData.h"
#include "table/Tools.h"

namespace TorvelGame {

namespace {

// Colors 1 and 3 share one ink, 2 and 4 the other.
bool SameInk(const Card& a, const Card& b) { return a.Color % 2 == b.Color % 2; }

// The colour rule between two neighbouring cards; `unknownPasses` says what a mode outside the four means.
bool ColourRuleHolds(const Card& lower, const Card& upper, PlayMode mode, bool unknownPasses) {
    switch (mode) {
        case PlayMode::SAME_COLOR:
            return SameInk(lower, upper);
        case PlayMode::ALTERNATING_COLOR:
            return !SameInk(lower, upper);
        case PlayMode::DOESNT_MATTER:
            return true;
        case PlayMode::SAME_FAMILY:
            return lower.Color == upper.Color;
    }
    // The two callers differ here: CanCardBePlaced refuses an unknown mode, TestCardsUpToTop lets
    // it pass.
    return unknownPasses;
}

}  // namespace

void Game::OnGameEnd() {
    for (Card* card : ShareData::registry().cards) card->gameObject().SetActive(false);
}

// The number becomes the length of the card list itself, so it counts cards. All slots are null
// until filled, and methods that walk the whole list, such as SetUpCardWidth, have to wait for
// that.
void Game::SetNumberOfDecks(int n) { ShareData::registry().cards.assign(n, nullptr); }
void Game::SetNumberOfStacks(int n) { ShareData::registry().stacks.assign(n, nullptr); }

void Game::SetMainStackIDs(std::vector<int> ids) {
    hasMainStacks = true;
    mainStackIDs = std::move(ids);
    // The list must not be empty and must begin with its lowest id, since MainStacksContain counts
    // every id from there upward as a main pile.
    dealFromID = firstMainStackID = mainStackIDs.front();
}

void Game::SetFoundationStackIDs(std::vector<int> ids) {
    hasFoundationStacks = true;
    foundationStackIDs = std::move(ids);
    // The last id must be the highest one, as it closes the foundation range.
    lastFoundationID = foundationStackIDs.back();
}

// Only the last id is kept; the foundation range begins just after it.
void Game::SetTableauStackIDs(const std::vector<int>& ids) { lastTableauID = ids.back(); }

void Game::SetDiscardStackIDs(std::vector<int> ids) {
    hasDiscardStacks = true;
    discardStackIDs = std::move(ids);
    firstDiscardStackID = discardStackIDs.front();
}

void Game::SetDirections(const std::vector<int>& codes) {
    directions.clear();
    for (int code : codes) {
        switch (code) {
            case 1:
                directions.push_back(SpacingDirection::DOWN);
                break;
            case 2:
                directions.push_back(SpacingDirection::UP);
                break;
            case 3:
                directions.push_back(SpacingDirection::LEFT);
                break;
            case 4:
                directions.push_back(SpacingDirection::RIGHT);
                break;
            default:
                // An unknown code still adds an entry, so the directions stay at the same
                // positions as their codes.
                directions.push_back(SpacingDirection::NONE);
                break;
        }
    }
}

void Game::SetCardFamilies(int p1, int p2, int p3, int p4) {
    // All four are checked before any is stored, so a refused call leaves the old order in place.
    // Repeats such as 1, 1, 2, 2 are accepted.
    for (int family : {p1, p2, p3, p4})
        if (family < 1 || family > 4) throw std::invalid_argument("Card families can be between 1 and 4");
    cardDrawablesOrder = {p1, p2, p3, p4};
}

Stack* Game::StackAt(int id) { return ShareData::registry().stacks[id]; }

void Game::BringToFront(int stackId) { StackAt(stackId)->gameObject().SetAsLastSibling(); }

Stack* Game::GetMainStack() const {
    if (!hasMainStacks) throw std::logic_error("No main stack specified");
    return StackAt(firstMainStackID);
}

Stack* Game::GetDealStack() const { return StackAt(dealFromID); }

Stack* Game::GetDiscardStack() const {
    if (!hasDiscardStacks) throw std::logic_error("No discard stack specified");
    return StackAt(firstDiscardStackID);
}

int Game::GetLastTableauId() const {
    if (lastTableauID < 0) throw std::logic_error("No last tableau stack specified");
    return lastTableauID;
}

Stack* Game::GetLastTableauStack() const { return StackAt(GetLastTableauId()); }

// With tableau piles 0 to 9, foundations 10 to 17 and a first main id of 18, id 17 is a foundation
// and 18 or above is main.
bool Game::MainStacksContain(int id) const { return hasMainStacks && id >= firstMainStackID; }

bool Game::DiscardStacksContain(int id) const {
    // The range ends where the main piles begin, so this also depends on SetMainStackIDs.
    return hasDiscardStacks && id >= firstDiscardStackID && id < firstMainStackID;
}

bool Game::FoundationStacksContain(int id) const {
    return hasFoundationStacks && id > lastTableauID && id <= lastFoundationID;
}

void Game::SetUpCardWidth(bool isLandscape, int portraitCount, int landscapeCount) {
    int count = isLandscape ? landscapeCount : portraitCount;
    int tableWidth = ShareData::GetGameTableWidth(isLandscape);
    // Integer division drops the remainder: a table 1080 wide with 11 columns gives cards 98 wide
    // and leaves 2 over. A count of 0 gives width 0 instead of dividing by zero.
    Card::width = count == 0 ? 0 : tableWidth / count;
    Card::scale = float(Card::width) / float(ShareData::CARD_WIDTH);
    Card::height = static_cast<int>(Card::scale * ShareData::CARD_HEIGHT);
    platform::LogDebug(platform::Format("Card.width :{0}", Card::width));
    auto& registry = ShareData::registry();
    for (Card* card : registry.cards) card->gameObject().SetLocalScale({Card::scale, Card::scale, 1});
    for (Stack* stack : registry.stacks) {
        stack->SetBgImageScale(Card::scale);
        // The pile gets a new size rather than a scale: a card parented to it carries its own
        // scale and would otherwise be shrunk twice.
        stack->gameObject().SetSize({float(Card::width), float(Card::height)});
    }
}

int Game::SetUpHorizontalSpacing(bool isLandscape, int numberOfCards, int divider) {
    // The gap is capped at a quarter of a card. With a table of 1080, 8 cards of width 100 and a
    // divider of 9, the gap of 31 becomes 25.
    return std::min(HorizontalGap(isLandscape, numberOfCards, divider), Card::width / 4);
}

int Game::HorizontalGap(bool isLandscape, int numberOfCards, int divider) {
    // Shares out the width the cards leave free. The result is negative when they do not fit, and
    // the divider must not be 0.
    int gap = (ShareData::GetGameTableWidth(isLandscape) - numberOfCards * Card::width) / divider;
    platform::LogDebug(platform::Format("SetUpHorizontalSpacing :{0}", gap));
    return gap;
}

void Game::ApplyDirectionBorders(bool isLandscape) {
    for (Stack* stack : ShareData::registry().stacks) stack->SetSpacingMax(isLandscape);
}

int Game::GetTopMenuHeight(bool isLandscape) { return isLandscape ? 20 : ShareData::TOP_HEIGHT; }

bool Game::CanCardBePlaced(const Stack& pile, const Card& card, PlayMode mode, PlayMode3 direction) {
    const Card* top = pile.GetTopCard();
    // An empty pile takes any card here, so a game that limits which card may start a pile must
    // check that itself.
    if (!top) return true;
    if (!ColourRuleHolds(*top, card, mode, false)) return false;
    // Descending, a 7 goes on an 8; otherwise an 8 goes on a 7.
    return direction == PlayMode3::DESCENDING ? top->Rank == card.Rank + 1 : card.Rank == top->Rank + 1;
}

// Checks each neighbouring pair from the index up to the top for face-up cards falling by one,
// such as 9, 8, 7. From the top card itself there is no pair to compare, so the answer is true.
bool Game::TestCardsUpToTop(const Stack& pile, int index, PlayMode mode) {
    for (int i = index; i + 1 < pile.GetSize(); ++i) {
        const Card* lower = pile.GetCard(i);
        const Card* upper = pile.GetCard(i + 1);
        if (!lower || !upper) continue;
        if (!lower->IsUp() || !upper->IsUp()) return false;
        if (!ColourRuleHolds(*lower, *upper, mode, true)) return false;
        if (lower->Rank != upper->Rank + 1) return false;
    }
    return true;
}

// Tells whether a move would only exchange one support for an equal one: a 6 lying on a 7 and
// going to another pile's 7. The mode decides how alike the two sevens must be.
bool Game::SameCardOnOtherStack(const Card& card, const Stack& otherStack, PlayMode2 mode2) {
    int index = card.GetIndexOnStack();
    // An index of 0 means nothing lies below, and -1 means the card is on no pile, so GetStack is
    // not null after this line.
    if (index <= 0 || otherStack.IsEmpty()) return false;
    const Card* below = card.GetStack()->GetCard(index - 1);
    if (!below->IsUp()) return false;
    const Card* top = otherStack.GetTopCard();
    if (below->Rank != top->Rank) return false;
    switch (mode2) {
        case PlayMode2::SAME_VALUE:
            return true;
        case PlayMode2::SAME_VALUE_AND_FAMILY:
            return below->Color == top->Color;
        case PlayMode2::SAME_VALUE_AND_COLOR:
            return SameInk(*below, *top);
    }
    return false;
}

bool Game::MovementDoneRecently(const Card& card, const Stack& destination) {
    return ShareData::registry().moveJournal->MovedRecently(card, destination);
}

bool Game::AddCardToMovementTest(const Card& card) {
    // The developer switch is read first and skips the game's own test.
    return ShareData::IsDeveloperPlayCard() || AddCardToMovementGameTest(card);
}

std::optional<CardAndStack> Game::DoubleTap(Card* card) {
    if (Stack* target = DoubleTapTest(card)) return CardAndStack(*card, *target);
    return std::nullopt;
}

bool Game::TestIfMainStackTouched(platform::Vec2 screenPoint) const {
    if (!hasMainStacks) return false;
    const auto& stacks = ShareData::registry().stacks;
    for (int id : mainStackIDs)
        if (Tools::RectangleContainsScreenPoint(stacks[id]->gameObject(), screenPoint)) return true;
    return false;
}

// An empty deal pile answers 0 without calling the game's handler.
int Game::MainStackTouch() { return GetDealStack()->IsEmpty() ? 0 : OnMainStackTouch(); }

void Game::AnnounceCardMove() { EventManager::Instance().PostMessage(MsgType::Game_Card_Move); }

void Game::FinishMotion() {
    platform::Runtime& runtime = platform::Runtime::Current();
    // Only tweens of the card objects are handed over for completion, not those of other objects
    // on the table.
    std::vector<const platform::Object*> cards;
    for (const Card* card : ShareData::registry().cards) cards.push_back(&card->gameObject());
    // Each pass lands the cards in flight, which may end a move and start a removal, then lets every sequence
    // take its next step; a sequence ends in a few dozen steps.
    for (int pass = 0; pass < 1000; ++pass) {
        const bool landed = runtime.tweens().Complete(cards) > 0;
        // Both calls are made before the check; joined in one condition, a landed card would skip
        // the step of the sequences.
        const bool stepped = runtime.routines().ResumeTagNow(SEQUENCE_TAG);
        if (!landed && !stepped) return;
    }
    // The limit on passes keeps sequences that go on restarting each other from hanging the
    // program; they are then left running and logged.
    platform::LogError("FinishMotion: the table's sequences did not end");
}

void Game::DealNewGame() {
    DealCards();
    Load();
}

}  // namespace TorvelGame
