/*
 * Runs a two-pack Spider game: it builds the cards and piles, deals them, sends finished runs to
 * the foundations and answers the rule and hint questions. InitCardAndStack has to come first,
 * because it fills the shared registry through which the methods here reach piles by id, and it
 * sets the parent object the routines are started with. SetStacks then places the piles, and
 * DealCards refreshes the cards and deals. Deals and run removals are coroutines that raise
 * isAutoPlay when they are launched and clear it once the piles have been respaced. Stock deals
 * and collected runs are written to the move journal before a card leaves its pile.
 */
#include "table/Spider.h"

#include <algorithm>
#include <deque>
#include <numeric>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"
#include "services/SoundManager.h"
#include "services/SoundRes.h"
#include "table/Card.h"
#include "table/MoveJournal.h"
#include "table/ShareData.h"

namespace TorvelGame {

using platform::NextFrame;
using platform::Routine;
using platform::WaitSeconds;

namespace {

constexpr double kDealFlightSeconds = 0.2;
// Much shorter than a flight, so the cards overlap in the air: 0.2 / 0.01 means about 20 are
// flying at once.
constexpr double kDealInterval = 0.01;
// The stock pile of the third deal (they are dealt from the last), which may bring an interstitial.
constexpr int kThirdDealStockIndex = 2;

// Does no range check, so the id must belong to a pile of the current game.
Stack* At(int id) { return ShareData::registry().stacks[id]; }

// Takes the top card off a pile and flies it onto another.
void DealTopCard(Stack* from, Stack* to, double seconds) {
    // The pile must not be empty: GetTopCard gives null for an empty pile and the result is used
    // at once. Removal comes before adding, since adding makes the new pile the card's current
    // one.
    Card* card = from->GetTopCard();
    card->RemoveFromCurrentStack();
    to->AddCardWithAnim(card, nullptr, seconds);
}

}  // namespace

Spider::Spider() : Spider(104, 23, IdRange(0, 9), IdRange(10, 17), IdRange(18, 22)) {}

// Both ends are included, so IdRange(10, 17) yields eight ids.
std::vector<int> Spider::IdRange(int first, int last) {
    std::vector<int> ids(last - first + 1);
    std::iota(ids.begin(), ids.end(), first);
    return ids;
}

// The column ids must start at 0 and run without gaps, because ColumnCount is the last tableau id
// plus one and loops address the columns as 0 to ColumnCount() - 1.
Spider::Spider(int cardCount, int stackCount, std::vector<int> tableau, std::vector<int> foundations,
               std::vector<int> stock)
    : cardCount_(cardCount) {
    // The argument is the number of cards, 104 for the default game, not the number of packs.
    SetNumberOfDecks(cardCount);
    SetNumberOfStacks(stackCount);
    SetTableauStackIDs(tableau);
    SetFoundationStackIDs(std::move(foundations));
    SetMainStackIDs(std::move(stock));
    SetMixingCardsPlayMode(PlayMode::DOESNT_MATTER);
}

Spider::~Spider() {
    // Routines are member coroutines that keep using this object after each wait, so they must be
    // stopped before it goes. The runtime may already be gone at shutdown, hence the null check.
    if (auto* runtime = platform::Runtime::CurrentOrNull()) runtime->routines().StopTag(SEQUENCE_TAG);
}

void Spider::StartRoutine(Routine routine) {
    // The tag is what lets the destructor find and stop everything started here.
    platform::Runtime::Current().routines().Start(std::move(routine), table_, SEQUENCE_TAG);
}

std::pair<int, int> Spider::RankAndSuitOf(int cardId) const {
    // Ids run through the ranks 1 to 13 within blocks of 13, and the second pack repeats the
    // first. Id 51 gives rank 13 from block 3; id 52 wraps to rank 1 from block 0.
    return {cardId % 13 + 1, cardDrawablesOrder[(cardId % 52) / 13]};
}

std::optional<std::array<int, 4>> Spider::FamiliesFor(int difficulty) const {
    // Each entry is the family of one block of 13 ids. With 3, 3, 3, 3 all the cards share a
    // family; with 2, 3, 2, 3 the blocks alternate, leaving 52 cards in each of two families.
    switch (difficulty) {
        case ShareData::DIFFICULTY_4:
            return std::array<int, 4>{1, 2, 3, 4};
        case ShareData::DIFFICULTY_2:
            return std::array<int, 4>{2, 3, 2, 3};
        case ShareData::DIFFICULTY_1:
            return std::array<int, 4>{3, 3, 3, 3};
        default:
            return std::nullopt;
    }
}

void Spider::InitCardAndStack(platform::GameObject* parent) {
    table_ = parent;
    auto& registry = ShareData::registry();
    // The registry's pile list must already have its final size here, as entries are assigned by
    // index and not appended.
    for (int id = 0; id < int(registry.stacks.size()); ++id) {
        Stack* stack = Stack::Create(parent);
        stack->SetId(id);
        registry.stacks[id] = stack;
    }
    for (int id = 0; id < cardCount_; ++id) {
        Card* card = Card::Create(parent);
        card->gameObject().SetActive(false);
        auto [rank, suit] = RankAndSuitOf(id);
        card->Set(id, rank, suit, cardStyle);
        registry.cards[id] = card;
    }
    // Card 0 carries the lowest rank of the deck. The lookup is virtual and therefore belongs
    // here: called from the constructor, it would not reach a variant's override.
    lowestRank_ = RankAndSuitOf(0).first;
}

void Spider::LoadCards() {
    // The families are set before the loop because card colours are derived from them. Only the
    // colour is assigned again; the rank was fixed when the card was created.
    if (auto families = FamiliesFor(ShareData::GetGameDifficulty()))
        SetCardFamilies((*families)[0], (*families)[1], (*families)[2], (*families)[3]);
    for (Card* card : ShareData::registry().cards) {
        card->Reset();
        card->SetColor(RankAndSuitOf(card->Id).second);
    }
}

void Spider::ShowColumnSlotsOnly() const {
    const auto& stacks = ShareData::registry().stacks;
    // Relies on the columns having the lowest ids, so one comparison separates them from
    // foundations and stock.
    for (Stack* stack : stacks) stack->SetBgImageActive(stack->Id() <= GetLastTableauId());
}

void Spider::SetStacks(bool isLandscape) {
    const auto& stacks = ShareData::registry().stacks;
    const bool left = ShareData::IsLeftHand();
    const int W = ShareData::GetGameTableWidth(isLandscape);
    const int H = ShareData::GetGameTableHeight(isLandscape);
    const int M = GetTopMenuHeight(isLandscape);
    const int L = ShareData::LAYOUT_OFFSET;
    SetUpCardWidth(isLandscape, 11, 14);
    const int w = Card::width;
    const int h = Card::height;
    // Coordinates are relative to the middle of the table, with y growing upwards.
    auto place = [&](int id, int x, int y) { stacks[id]->gameObject().SetLocalPosition({float(x), float(y), 1}); };
    if (!isLandscape) {
        const int c = SetUpHorizontalSpacing(false, 10, 11);
        const int e = H / 2 - M - L - h / 2;
        // Stock and foundations share the top row on opposite sides, swapped for the left hand.
        // With W = 1080 and w = 90, the right-hand stock starts at 540 - 45 - 150 = 345 and steps
        // by 30 to 465, while the foundations run from -450 to -240.
        const int d = left ? w - W / 2 : W / 2 - w / 2 + (5 * w) / (-3);
        for (int k = 0; k < 5; ++k) place(18 + k, d + (w * k) / 3, e);
        for (int j = 0; j < 8; ++j) place(10 + j, left ? W / 2 - w - (7 - j) * (w / 3) : w + (w / 3) * j - W / 2, e);
        // Centres the ten columns: with w = 90 and c = 10, column 0 lands at -450 and column 9 at
        // 450. The row sits 1.3 card heights below the top row, clear of it by 0.3 of a card.
        for (int k = 0; k < 10; ++k)
            place(k, (c + w) * k - 4 * c - 5 * w + w / 2 - c / 2, static_cast<int>(e - 1.3 * h));
    } else {
        const int c = SetUpHorizontalSpacing(true, 12, 13);
        // A margin from the window's edge, which the card's border and shadow would otherwise cross.
        const int side = left ? w / 2 - W / 2 + L : W / 2 - w / 2 - L;
        const int T = H / 2 - h / 2 - M;
        // In landscape, stock and foundations share one strip at the side: foundations step down
        // from the top, stock piles step down from below the middle.
        for (int i = 0; i < 5; ++i) place(18 + i, side, (h / 3) * (-2) - (h / 8) * i);
        for (int j = 0; j < 8; ++j) place(10 + j, side, T - L - (h / 7) * j);
        // The columns are shifted away from the side strip. For w = 90 and c = 10, right-handed
        // play puts column 0 at -L - 490 and column 9 at -L + 410; left-handed play mirrors this.
        for (int k = 0; k < 10; ++k)
            place(k, left ? L + 4 * c + 5 * w + (k - 9) * (c + w) : -L - 4 * c - 5 * w + k * (c + w), T);
    }
    ShowColumnSlotsOnly();
}

void Spider::BringColumnsToFront(int from) const {
    for (int id = from; id >= 0; --id) BringToFront(id);
}

void Spider::DealCards() {
    LoadCards();
    // Raised before the routine starts, and lowered by the routine at its very end.
    isAutoPlay = true;
    StartRoutine(DealCardsActionNew());
}

Routine Spider::DealCardsActionNew() {
    const int columns = ColumnCount();
    const auto& stockIds = GetMainStackIDs();
    Stack* deck = GetDealStack();
    BringColumnsToFront(DealFrontFrom());
    for (int pass = 0; pass < 5; ++pass) {
        for (int k = 0; k < columns; ++k) {
            DealTopCard(deck, At(k), kDealFlightSeconds);
            co_await WaitSeconds{kDealInterval};
        }
    }
    // What is left over once every stock pile holds one row goes to the first columns.
    const int extra = cardCount_ - (5 + int(stockIds.size())) * columns;
    for (int k = 0; k < extra; ++k) {
        DealTopCard(deck, At(k), kDealFlightSeconds);
        co_await WaitSeconds{kDealInterval};
    }
    // Stops before the first stock id, so four piles receive a row each. After 54 column cards and
    // 40 stock cards, the last 10 of the 104 simply stay on the deal stack.
    for (auto id = stockIds.rbegin(); id + 1 != stockIds.rend(); ++id)
        for (int n = 0; n < columns; ++n) DealTopCard(deck, At(*id), kDealFlightSeconds);
    co_await WaitSeconds{0.1};
    // Waits until the dealing is over, so only the final top card of each column is turned.
    for (int k = 0; k < columns; ++k)
        if (Card* top = At(k)->GetTopCard()) top->FlipUp(true);
    co_await WaitSeconds{0.3};
    ShareData::UpdateStackSpacing(false);
    isAutoPlay = false;
}

bool Spider::IsStockDealRefused() const {
    // With the restricted deal switched on, a single empty column is enough to block the stock.
    if (!ShareData::IsRestrictedDeal()) return false;
    for (int k = 0; k < ColumnCount(); ++k)
        if (At(k)->IsEmpty()) return true;
    return false;
}

int Spider::OnMainStackTouch() {
    // The result tells three cases apart: -1 when the rules refuse the deal, 1 when a deal has
    // started, 0 when every stock pile is used up.
    if (IsStockDealRefused()) return -1;
    const auto& stockIds = GetMainStackIDs();
    // Piles are used from the highest id down, so the default game deals 22 first and 18 last.
    for (auto id = stockIds.rbegin(); id != stockIds.rend(); ++id) {
        if (At(*id)->IsEmpty()) continue;
        isAutoPlay = true;
        StartRoutine(StartMainStackAction(*id));
        return 1;
    }
    return 0;
}

Routine Spider::StartMainStackAction(int stackID) {
    const int columns = ColumnCount();
    Stack* stock = At(stackID);
    BringColumnsToFront(columns - 1);
    std::vector<Card*> dealt;
    // Collected from the top and then reversed, so the journal receives the row in pile order,
    // with the card that is dealt first at the end. This has to happen before the loop below
    // empties the pile.
    for (int n = 0; n < columns && n < stock->GetSize(); ++n) dealt.push_back(stock->GetCardFromTop(n));
    std::reverse(dealt.begin(), dealt.end());
    ShareData::registry().moveJournal->Dealt(dealt);
    // The emptiness check ends the deal early when the pile holds fewer cards than there are
    // columns.
    for (int k = 0; k < columns && !stock->IsEmpty(); ++k) {
        DealTopCard(stock, At(k), kDealFlightSeconds);
        co_await WaitSeconds{StockDealInterval()};
    }
    co_await WaitSeconds{0.1};
    co_await FlipColumnTopsAfterStockDeal();
    ShareData::UpdateStackSpacing(true);
    // Cleared only after the tops are turned and the piles respaced, so the move is announced with
    // the table at rest.
    isAutoPlay = false;
    AnnounceCardMove();
    AfterStockDeal(stackID);
}

Routine Spider::FlipColumnTopsAfterStockDeal() {
    // A column can still be empty after a short deal, hence the null check.
    for (int k = 0; k < ColumnCount(); ++k)
        if (Card* top = At(k)->GetTopCard()) top->FlipUp(true);
    co_await WaitSeconds{0.4};
}

void Spider::AfterStockDeal(int stackID) {
    // Stock index 2 is pile 20, reached after 22 and 21. A threshold of 0 turns the request off
    // altogether.
    if (stackID != GetMainStackIDs()[kThirdDealStockIndex] || interstitialWinThreshold == 0) return;
    int wins = PlayerPrefsHelper::GetInt(PrefsKey::Wining_Code);
    platform::LogDebug(platform::Format("win:{0}level:{1}", wins, interstitialWinThreshold));
    if (wins >= interstitialWinThreshold && requestInterstitial) requestInterstitial();
}

void Spider::TestAfterMove() {
    auto& registry = ShareData::registry();
    for (int k = 0; k < ColumnCount(); ++k) {
        Stack* column = At(k);
        const Card* top = column->GetTopCard();
        // A finished run ends in the lowest rank, so a column with another card on top can be
        // skipped without scanning it.
        if (!top || top->Rank != lowestRank_) continue;
        int first = column->GetFirstUpCardPos();
        if (first < 0) continue;
        int king = -1;
        // Searches upwards from the first face-up card for a 13 from which one suit runs unbroken
        // to the top.
        for (int i = first; i < column->GetSize() && king < 0; ++i)
            if (column->GetCard(i)->Rank == 13 && TestCardsUpToTop(*column, i, PlayMode::SAME_FAMILY)) king = i;
        if (king < 0) continue;
        Stack* target = nullptr;
        // Takes the first free foundation in id order; without one the run stays where it is.
        for (int id : GetFoundationStackIDs())
            if (At(id)->IsEmpty()) {
                target = At(id);
                break;
            }
        if (!target) continue;
        isAutoPlay = true;
        // Copies from the 13 to the top: with 15 cards and king = 2, that is 13 cards. The journal
        // gets them in column order, and only then are they reversed so that the top card flies
        // first.
        std::vector<Card*> run(column->cards().begin() + king, column->cards().end());
        std::vector<Stack*> origins(run.size(), column);
        registry.moveJournal->RunCollected(run, origins);
        std::reverse(run.begin(), run.end());
        StartRoutine(StartFoundationStackAction(std::move(run), target, column));
    }
}

double Spider::RunFlightSeconds(int) const { return 0.2; }

// The cards are taken by value because the routine goes on after TestAfterMove has returned and
// its local vector is gone.
Routine Spider::StartFoundationStackAction(std::vector<Card*> cards, Stack* foundationStack, Stack* currentStack) {
    // The foundation is raised after the column, so it ends up last among the siblings. The loop
    // further down puts the foundations back in their usual order once the cards have left.
    currentStack->gameObject().SetAsLastSibling();
    foundationStack->gameObject().SetAsLastSibling();
    for (int i = 0; i < int(cards.size()); ++i) {
        cards[i]->SetShadowActive(false);
        cards[i]->RemoveFromCurrentStack();
        foundationStack->AddCardWithAnim(cards[i], nullptr, RunFlightSeconds(i));
        co_await WaitSeconds{RunCardInterval()};
    }
    // The column may now be empty, or its new top may already be face up; only a face-down card is
    // turned.
    if (Card* uncovered = currentStack->GetTopCard(); uncovered && !uncovered->IsUp()) ShareData::TurnUp(*uncovered);
    for (int id : GetFoundationStackIDs()) BringToFront(id);
    co_await WaitSeconds{0.3};
    ShareData::UpdateStackSpacing(true);
    isAutoPlay = false;
    SoundManager::Instance().PlaySound(SoundRes::cardbacksite);
    AnnounceCardMove();
}

bool Spider::WinTest() {
    // A full foundation holds 14 - 1 = 13 cards when the lowest rank is 1, and a single incomplete
    // one is enough to deny the win.
    for (int id : GetFoundationStackIDs())
        if (At(id)->GetSize() != RunLength()) return false;
    return true;
}

int Spider::AddPointsToScore(const std::vector<Card*>&, const std::vector<int>& originIDs,
                             const std::vector<int>& destinationIDs, bool) {
    int points = 0;
    bool toFoundation = false;
    // The two id lists are parallel: destinationIDs is read at every index of originIDs and must
    // not be shorter.
    for (size_t i = 0; i < originIDs.size(); ++i) {
        if (destinationIDs[i] == originIDs[i]) points += 10;
        toFoundation = toFoundation || FoundationStacksContain(destinationIDs[i]);
    }
    // A collected run is worth 10 a card; taking it back from its foundation costs the same.
    return toFoundation ? points + 10 * RunLength() : points;
}

bool Spider::CardTest(const Stack& pile, const Card& card) {
    // Stock and foundations refuse every card here; a foundation is filled only by the run
    // removal. On columns the suit is ignored and just the descending order counts.
    if (pile.Id() > GetLastTableauId()) return false;
    return CanCardBePlaced(pile, card, PlayMode::DOESNT_MATTER, PlayMode3::DESCENDING);
}

bool Spider::AddCardToMovementGameTest(const Card& card) {
    const Stack* stack = card.GetStack();
    if (!stack || stack->Id() > GetLastTableauId()) return false;
    // A card can be picked up only if everything from it to the top of its column forms a run of
    // one suit.
    return TestCardsUpToTop(*stack, card.GetIndexOnStack(), PlayMode::SAME_FAMILY);
}

Stack* Spider::DoubleTapTest(Card* card) {
    std::deque<Stack*> candidates;
    // Walking down from the last column and pushing suit matches to the front leaves those in
    // rising column order, followed by the rest in falling order. Matches in 2 and 6 with others
    // in 4 and 8 give 2, 6, 8, 4.
    for (int k = ColumnCount() - 1; k >= 0; --k) {
        Stack* column = At(k);
        if (column == card->GetStack() || column->IsEmpty() || !card->Test(*column)) continue;
        if (column->GetTopCard()->Color == card->Color)
            candidates.push_front(column);
        else
            candidates.push_back(column);
    }
    Stack* chosen = nullptr;
    int longestRun = -1;
    for (Stack* candidate : candidates) {
        // Matching suits come first, so reaching another suit ends the search; that column is used
        // only if there was no match.
        if (candidate->GetTopCard()->Color != card->Color) {
            if (!chosen) chosen = candidate;
            break;
        }
        // Strictly greater, so between equally long runs the lower column wins.
        if (candidate->GetOrderedCardSize() > longestRun) {
            longestRun = candidate->GetOrderedCardSize();
            chosen = candidate;
        }
    }
    if (chosen) return chosen;
    // An empty column is the last resort, since it is worth more than a move onto another card.
    for (int k = 0; k < ColumnCount(); ++k)
        if (At(k)->IsEmpty() && card->Test(*At(k))) return At(k);
    return nullptr;
}

std::optional<CardAndStack> Spider::HintTest() {
    const int columns = ColumnCount();
    for (int i = 0; i < columns; ++i) {
        const Stack* source = At(i);
        int first = source->GetFirstUpCardPos();
        if (source->IsEmpty() || first < 0) continue;
        // Starts at the lowest face-up card, so the longest movable run of a column is tried
        // before its shorter parts.
        for (int index = first; index < source->GetSize(); ++index) {
            if (!TestCardsUpToTop(*source, index, PlayMode::SAME_FAMILY)) continue;
            const Card* card = source->GetCard(index);
            const Card* below = source->GetCard(index - 1);
            // True when the card already rests on a face-up card one rank higher. Moving it, or a
            // whole column (index 0), is worth suggesting only if it joins its own suit. GetCard
            // returns null for index -1, which covers the bottom card.
            const bool onPredecessor = below && below->IsUp() && below->Rank == card->Rank + 1;
            const Stack* kept = nullptr;
            for (int j = 0; j < columns; ++j) {
                const Stack* target = At(j);
                if (j == i || target->IsEmpty() || !card->Test(*target)) continue;
                const bool sameSuit = target->GetTopCard()->Color == card->Color;
                if ((onPredecessor || index == 0) && !sameSuit) continue;
                if (SameCardOnOtherStack(*card, *target, PlayMode2::SAME_VALUE_AND_FAMILY)) continue;
                // Keeps the first legal target, and replaces it only when a later one matches the
                // suit and the kept one does not.
                if (!kept || (target->GetTopCard()->Color != kept->GetTopCard()->Color && sameSuit)) kept = target;
            }
            if (kept) return CardAndStack(*card, *kept);
        }
    }
    auto move = FindBestSequenceToMoveToEmptyStack(PlayMode::SAME_FAMILY);
    if (move) platform::LogDebug("Hint move empty stack : " + move->ToString());
    return move;
}

std::optional<CardAndStack> Spider::FindBestSequenceToMoveToEmptyStack(PlayMode playMode) {
    const int columns = ColumnCount();
    const Stack* target = nullptr;
    // Scans from the right, so the last empty column becomes the target.
    for (int k = columns - 1; k >= 0 && !target; --k)
        if (At(k)->IsEmpty()) target = At(k);
    if (!target) return std::nullopt;
    const Card* best = nullptr;
    int bestLength = 0;
    for (int k = 0; k < columns; ++k) {
        const Stack* column = At(k);
        int index = column->GetFirstUpCardPos();
        if (column->IsEmpty() || index < 0) continue;
        while (!TestCardsUpToTop(*column, index, playMode)) ++index;
        const Card* card = column->GetCard(index);
        int length = column->GetSize() - index;
        // Index 0 is left out because moving a whole column to an empty one gains nothing. The
        // length counts up to the top: 7 cards with index 4 give 3. On a tie the leftmost column
        // is kept.
        if (index != 0 && CardTest(*target, *card) && length > bestLength) {
            best = card;
            bestLength = length;
        }
    }
    // If the best move was made recently there is no hint at all; the second-longest run is not
    // tried instead.
    if (!best || MovementDoneRecently(*best, *target)) return std::nullopt;
    return CardAndStack(*best, *target);
}

}  // namespace TorvelGame
