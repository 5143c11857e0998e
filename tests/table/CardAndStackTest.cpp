/*
 * Checks single cards and piles on a real Spider table: which face a card draws, where it may be
 * placed, how it flips and shakes, and how a pile finds its movable run and spaces its cards. The
 * tests lay chosen cards on chosen piles, act on them and read back what the cards and piles show.
 * Card ids are listed from the bottom of a pile to its top, followed by how many of the top ones
 * lie face up.
 */
#include <gtest/gtest.h>

#include "platform/Strings.h"
#include "tests/table/TableHarness.h"

namespace TorvelGame::testing {
namespace {

// Spider with four suits: card id (suit - 1) * 13 + rank - 1 in the first pack.
int Id(int suit, int rank) { return (suit - 1) * 13 + rank - 1; }

// Four suits make the four-colour cases possible; the table is built anew for each test.
class CardAndStackTest : public TableHarness {
protected:
    void SetUp() override { Build<Spider>(ShareData::DIFFICULTY_4); }
};

// Suits 1 and 3 are inked dark, 2 and 4 red. Style 2 gives ranks 11 to 13 a court picture in place
// of the big suit sign; style 1 does so for no rank, as the 11 and the 13 show.
TEST_F(CardAndStackTest, FaceIsDrawnFromSuitRankAndStyle) {
    struct Case {
        int suit, rank, style;
        const char* ink;
        bool court;
    };
    for (Case c : {Case{1, 5, 1, "#0A0A14", false}, Case{2, 5, 1, "#DC1E3C", false}, Case{3, 11, 1, "#0A0A14", false},
                   Case{4, 13, 1, "#DC1E3C", false}, Case{2, 11, 2, "#DC1E3C", true}, Case{3, 12, 2, "#0A0A14", true},
                   Case{1, 13, 2, "#0A0A14", true}, Case{4, 10, 2, "#DC1E3C", false}}) {
        // One card takes all the faces in turn, so the last case, a plain 10 after a king, also
        // shows that the court picture goes away again.
        Card& card = CardAt(0);
        card.Set(0, c.rank, c.suit, c.style);
        SCOPED_TRACE(card.ToString());
        const platform::Color ink = *platform::Color::FromHex(c.ink);
        EXPECT_EQ(card.rankSign().color(), ink);
        EXPECT_EQ(card.smallSuitSign().color(), ink);
        EXPECT_EQ(card.bigSuitSign().color(), ink);
        EXPECT_EQ(card.IsPatternShown(), c.court);
        EXPECT_EQ(card.IsBigSuitShown(), !c.court);
        // Stops here when a sprite is missing, as the lines below read its name.
        ASSERT_TRUE(card.rankSign().sprite() && card.smallSuitSign().sprite());
        EXPECT_EQ(card.rankSign().sprite()->name, platform::Format("card_num_s1_{0}", c.rank));
        EXPECT_EQ(card.smallSuitSign().sprite()->name, platform::Format("card_color_s1_{0}_small", c.suit));
        const platform::Image& big = c.court ? card.courtPicture() : card.bigSuitSign();
        ASSERT_TRUE(big.sprite());
        EXPECT_EQ(big.sprite()->name, c.court ? platform::Format("card_color_s2_{0}_{1}", c.suit, c.rank)
                                              : platform::Format("card_color_s1_{0}_big", c.suit));
    }
}

// A covered card shows only its top band; the court picture must leave that band to the rank and the suit.
TEST_F(CardAndStackTest, ACoveredCourtCardStillShowsItsRankAndSuit) {
    // King below queen, both face up: ids 12 and 11.
    Lay(0, {Id(1, 13), Id(1, 12)}, 2);
    Card& king = CardAt(Id(1, 13));
    king.Set(king.Id, 13, 1, 2);
    ASSERT_TRUE(king.IsPatternShown());
    // Makes a rectangle from two opposite world corners, 0 and 2.
    auto box = [](const platform::GameObject& object) {
        platform::Vec2 corners[4];
        object.WorldCorners(corners);
        return platform::Rect{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    };
    const platform::Rect cover = box(CardAt(Id(1, 12)).gameObject());
    const platform::Rect picture = box(king.courtPicture().gameObject());
    // World y grows upwards, so a sign is visible when its lower edge lies above the upper edge of
    // the covering queen, and of the king's own picture.
    for (const platform::Image* sign : {&king.rankSign(), &king.smallSuitSign()}) {
        const platform::Rect shown = box(sign->gameObject());
        EXPECT_GT(shown.y, cover.yMax()) << "above the card over it";
        EXPECT_GT(shown.y, picture.yMax()) << "clear of its own court picture";
    }
}

TEST_F(CardAndStackTest, PlacementNeedsBothCardsFaceUp) {
    Card& seven = CardAt(Id(1, 7));
    // A card that lies on no pile reports -1.
    EXPECT_EQ(seven.GetStackId(), -1);
    // Both eights fit the seven by rank, and neither shares its suit, so the faces alone decide
    // between these piles.
    Lay(0, {Id(2, 8)}, 1);
    Lay(1, {Id(3, 8)}, 0);
    Lay(2, {seven.Id}, 0);
    EXPECT_FALSE(seven.Test(Pile(0))) << "face-down card";
    EXPECT_FALSE(seven.Test(Pile(5))) << "face-down card onto an empty column";
    seven.FlipUp(false);
    EXPECT_TRUE(seven.Test(Pile(0)));
    EXPECT_FALSE(seven.Test(Pile(1))) << "face-down top card";
    EXPECT_TRUE(seven.Test(Pile(5)));
    EXPECT_FALSE(seven.Test(Pile(10))) << "foundation";
}

TEST_F(CardAndStackTest, SavedFaceStateRoundTripsAndUnknownValuesChangeNothing) {
    Card& card = CardAt(3);
    card.Load(Card::FACED_UP);
    EXPECT_EQ(card.GetSaveState(), Card::FACED_UP);
    EXPECT_FALSE(card.IsBackShown());
    // 7 stands for a state the card does not know; the face loaded before must stay.
    card.Load(7);
    EXPECT_EQ(card.GetSaveState(), Card::FACED_UP);
    card.Load(Card::INVISBLE);
    EXPECT_EQ(card.GetSaveState(), Card::INVISBLE);
    card.Load(Card::FACED_DOWN);
    EXPECT_EQ(card.GetSaveState(), Card::FACED_DOWN);
    EXPECT_TRUE(card.IsBackShown());
}

// Moving the 3 onto the 4 uncovers the face-down 9. The checks before Settle show that the face,
// the 10 points and the history record change at once, and only the clip takes time. Undo then has
// to take back all three.
TEST_F(CardAndStackTest, UncoveredCardTurnsUpScoredAndNotedAndTheUndoTurnsItBack) {
    Lay(0, {Id(1, 9), Id(1, 3)}, 1);
    Lay(1, {Id(2, 4)}, 1);
    Card& hidden = CardAt(Id(1, 9));
    moving_->Add(&CardAt(Id(1, 3)));
    moving_->MoveToDestination(&Pile(1), true);
    EXPECT_TRUE(hidden.IsUp());
    EXPECT_EQ(hidden.GetState(), Card::State::Flip);
    EXPECT_EQ(hidden.cardAnimator().currentStateName(), Card::SHOW_CLIP);
    EXPECT_EQ(score_.GetScore(), 10);
    ASSERT_EQ(history_.GetRecords().back().GetFlipCards(), std::vector<Card*>{&hidden});
    Settle();
    EXPECT_TRUE(hidden.IsIdel()) << "the clip's end signal makes the card idle";

    ASSERT_TRUE(history_.Undo());
    Settle();
    EXPECT_FALSE(hidden.IsUp());
    EXPECT_EQ(score_.GetScore(), 0) << "the turn's points are taken back";
    EXPECT_EQ(history_.Count(), 0);
}

TEST_F(CardAndStackTest, ShakeSwingsTheFullFaceAndStopShakeRecentres) {
    Card& card = CardAt(0);
    card.gameObject().SetActive(true);
    // The show clip has to be over before the shake, so that the scale checked below is the
    // shake's own.
    card.FlipUp(true);  // a card turned on the deal, its show clip played to the end
    runtime().StepSeconds(0.5);
    card.Shake();
    EXPECT_EQ(card.GetState(), Card::State::Shake);
    runtime().StepFrames(5);
    // In mid-swing only a sideways offset is asked for, not its direction or size.
    EXPECT_NE(card.animatedChild().localPosition().x, 0.f);
    EXPECT_EQ(card.animatedChild().localScale(), platform::Vec3(1, 1, 1)) << "the face is not squeezed away";
    runtime().StepSeconds(0.5);
    EXPECT_TRUE(card.IsIdel());
    EXPECT_EQ(card.animatedChild().localScale(), platform::Vec3(1, 1, 1));
    EXPECT_FALSE(card.IsBackShown());
    card.Shake();
    // No frame runs between the two calls, so StopShake itself has to recentre the card and make
    // it idle.
    card.StopShake();
    EXPECT_TRUE(card.IsIdel());
    EXPECT_EQ(card.animatedChild().localPosition(), platform::Vec3(0, 0, 0));
}

// The movable index is where the run begins and the ordered size is its length, so the two add up
// to the pile's size: 1 + 2 = 3 in the first case, 0 + 0 for the empty pile.
TEST_F(CardAndStackTest, MovableRunIsTheOneSuitSequenceAtTheTop) {
    struct Case {
        std::vector<int> ids;
        int faceUp, movable, ordered;
        const char* what;
    };
    for (const Case& c : std::vector<Case>{
             {{Id(2, 9), Id(3, 8), Id(3, 7)}, 3, 1, 2, "7 and 8 of suit 3 above a 9 of suit 2"},
             {{Id(1, 4)}, 1, 0, 1, "a single card"},
             {{Id(1, 9), Id(1, 8), Id(1, 7)}, 2, 1, 2, "a face-down card breaks the run"},
             {{Id(4, 5), Id(4, 4), Id(4, 3)}, 3, 0, 3, "the whole pile is one run"},
             {{}, 0, 0, 0, "an empty pile"},
         }) {
        // The cases share one pile, so each starts by emptying it.
        Pile(3).Reset();
        Lay(3, c.ids, c.faceUp);
        EXPECT_EQ(Pile(3).GetMovableIndex(), c.movable) << c.what;
        EXPECT_EQ(Pile(3).GetOrderedCardSize(), c.ordered) << c.what;
    }
    // The last case left the pile empty, so GetSize() is 0 here and index 0 must already give
    // null.
    EXPECT_EQ(Pile(3).GetCard(-1), nullptr);
    EXPECT_EQ(Pile(3).GetCard(Pile(3).GetSize()), nullptr);
    EXPECT_EQ(Pile(3).GetCardFromTop(0), Pile(3).GetTopCard());
}

TEST_F(CardAndStackTest, LayoutDimsCardsBelowTheRunAndCastsOneShadow) {
    // The bottom card is face down; the 9 and 8 of suit 2 lie face up under the run of suit 3,
    // which begins at index 3.
    Lay(0, {Id(1, 10), Id(2, 9), Id(2, 8), Id(3, 7), Id(3, 6)}, 4);
    Stack& pile = Pile(0);
    EXPECT_EQ(pile.GetMovableIndex(), 3);
    std::vector<float> ys;
    for (Card* card : pile.cards()) ys.push_back(card->GetPosition().y);
    // The face-down card takes a step of 12 and each face-up card one of 35: -12 - 35 = -47, then
    // -82 and -117.
    EXPECT_EQ(ys, (std::vector<float>{0, -12, -47, -82, -117}));
    std::vector<bool> dimmed, shadows;
    for (Card* card : pile.cards()) {
        dimmed.push_back(card->IsImmovableShown());
        shadows.push_back(card->IsShadowShown());
    }
    // Dimming marks cards that are face up but below the run, indexes 1 and 2; the face-down card
    // is not dimmed. The bottom card alone casts the shadow.
    EXPECT_EQ(dimmed, (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(shadows, (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(CardAndStackTest, LongColumnIsSqueezedAndLoosensWhenCardsLeave) {
    Stack& pile = Pile(0);
    std::vector<int> ids(32);
    for (int i = 0; i < 32; ++i) ids[i] = i;
    // 32 cards with 30 face up leave two face down, whose squeezed steps of 6 put the third card
    // at -12.
    Lay(0, ids, 30);
    ASSERT_GT(pile.GetCardsHeight(Stack::defaultSpacing, Stack::defaultFaceDownSpacing), pile.GetSpacingMax());
    EXPECT_EQ(pile.GetFaceDownSpacing(), 6.f);
    EXPECT_EQ(pile.GetSpacing(), Stack::defaultSpacing - 15);
    // Cards below the run give up 10 more than those in it, so the movable part stays easier to
    // read.
    EXPECT_EQ(pile.GetImmovableSpacing(), Stack::defaultSpacing - 25);
    EXPECT_EQ(pile.GetCard(2)->GetPosition().y, -12.f) << "two squeezed face-down steps";

    // Takes twelve cards off from the top down and leaves twenty, for which the default spacing is
    // enough again.
    for (int id = 31; id >= 20; --id) CardAt(id).RemoveFromCurrentStack();
    pile.UpdateSpacing(true);
    EXPECT_EQ(pile.GetSpacing(), Stack::defaultSpacing);
    EXPECT_EQ(pile.GetFaceDownSpacing(), Stack::defaultFaceDownSpacing);
}

// The same face-up card goes to both kinds of pile: the stock, pile 20, turns it down, while
// column 2 leaves it as it came. It is taken off the first pile before it joins the second.
TEST_F(CardAndStackTest, StockTurnsArrivingCardsDownAndColumnsLeaveTheirFace) {
    Card& card = CardAt(5);
    card.FlipUp(false);
    Pile(20).AddCard(&card);
    EXPECT_FALSE(card.IsUp());
    card.RemoveFromCurrentStack();
    card.FlipUp(false);
    Pile(2).AddCard(&card);
    EXPECT_TRUE(card.IsUp());
    EXPECT_EQ(card.GetStackId(), 2);
}

// The flag passed to Load hides the cards of pile 10, yet their ids stay listed in order. Pile 11
// loads without it, and there the test only checks that the card knows its pile.
TEST_F(CardAndStackTest, LoadingPilesOfAWonGameKeepsTheirCardsHidden) {
    Pile(10).Load({0, 1, 2}, true);
    Pile(11).Load({3, 4}, false);
    EXPECT_EQ(Ids(10), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(CardAt(1).gameObject().activeSelf());
    EXPECT_EQ(CardAt(4).GetStackId(), 11);
}

}  // namespace
}  // namespace TorvelGame::testing
