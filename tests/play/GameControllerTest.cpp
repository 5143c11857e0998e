// The table controller driven through the input system: taps, drags, the stock and the game clock.
#include <gtest/gtest.h>

#include "services/EventManager.h"
#include "services/MsgType.h"
#include "services/SettingManager.h"
#include "table/GameKinds.h"
#include "tests/play/ControllerTable.h"

namespace TorvelGame::testing {
namespace {

using testsupport::LogCapture;

// Each test lays cards on a bare table, sends pointer input and reads back piles, score and log.
// Lay lists a column from bottom to top, and its last number says how many of the top cards lie
// face up. At aims at a card that lies free, Grip at one partly covered by the cards above it.
class GameControllerTest : public ControllerTable {
protected:
    // Every column but `free` gets a card no six fits on (kings and queens).
    void FillColumnsExcept(int free) {
        // Ids run in suits of thirteen, so 12, 25, 38 and so on are kings, while 11 and 24 are
        // queens. Ten entries are enough for the case where no column is left free.
        const int blockers[] = {12, 25, 38, 51, 64, 77, 90, 103, 11, 24};
        int next = 0;
        // The blocker index advances just for a filled column. With `free` at 0, columns 1 to 9
        // take the first nine cards; with -1 no column matches and the whole list is used.
        for (int k = 0; k < 10; ++k)
            if (k != free) Lay(k, {blockers[next++]}, 1);
    }
};

// The columns not laid here are empty and could take the 6 as well, so the result also shows that
// a fitting 7 is preferred to an empty column.
TEST_F(GameControllerTest, TapSendsTheCardToItsColumnCountsOneMoveAndTurnsTheCardLeftBehind) {
    Lay(0, {20, 5}, 1);  // an 8 face down under a 6
    Lay(3, {6}, 1);      // a 7
    LogCapture log;
    Press(At(5));
    Release(At(5));
    Settle();
    EXPECT_EQ(Ids(0), std::vector<int>{20});
    EXPECT_EQ(Ids(3), (std::vector<int>{6, 5}));
    EXPECT_TRUE(CardAt(20).IsUp());
    EXPECT_EQ(Score().GetStep(), 1);
    EXPECT_TRUE(log.Contains("place_card-wav"));
    EXPECT_FALSE(controller->tapped());
}

// The two queens and seven or eight kings around the run leave no target, not even an empty
// column. Shaking covers the run from the tapped card upwards and leaves the face-down card below
// it idle.
TEST_F(GameControllerTest, TapOnARunThatFitsNowhereShakesItAndCountsNothing) {
    FillColumnsExcept(0);
    Lay(0, {30, 5, 4}, 2);  // face down, then the run 6-5
    LogCapture log;
    Press(Grip(5));
    Release(Grip(5));
    EXPECT_EQ(CardAt(5).GetState(), Card::State::Shake);
    EXPECT_EQ(CardAt(4).GetState(), Card::State::Shake);
    EXPECT_EQ(CardAt(30).GetState(), Card::State::Idle);
    EXPECT_TRUE(log.Contains("card_error-wav"));
    EXPECT_EQ(Score().GetStep(), 0);
    EXPECT_EQ(Ids(0), (std::vector<int>{30, 5, 4}));
}

// Column 1 offers a 7 that would take the 6, so it is the broken run above the 6 that stops the
// move. The missing error sound tells this case from a tap on a run without a target.
TEST_F(GameControllerTest, ACardThatCannotBePickedUpIgnoresTapsAndDrags) {
    Lay(0, {5, 3}, 2);  // a 6 under a 4: no run
    Lay(1, {6}, 1);
    LogCapture log;
    Press(Grip(5));
    Release(Grip(5));
    Drag(Grip(5), At(6));
    Settle();
    EXPECT_EQ(CardAt(5).GetState(), Card::State::Idle);
    EXPECT_FALSE(log.Contains("card_error-wav"));
    EXPECT_EQ(Ids(0), (std::vector<int>{5, 3}));
    EXPECT_EQ(Score().GetStep(), 0);
}

TEST_F(GameControllerTest, DropOverTwoColumnsGoesToTheLowerOneThatAccepts) {
    Lay(0, {5}, 1);   // a 6
    Lay(1, {6}, 1);   // a 7
    Lay(2, {19}, 1);  // a 7
    Lay(3, {32}, 1);  // another 7, not overlapped
    // The drop point is halfway between the two 7s, so the card overlaps columns 1 and 2 evenly
    // and the lower index has to decide.
    Drag(At(5), (At(6) + At(19)) * 0.5f);
    Settle();
    EXPECT_EQ(Ids(1), (std::vector<int>{6, 5}));
    EXPECT_EQ(Score().GetStep(), 1);
}

TEST_F(GameControllerTest, DropOverNoAcceptingColumnFliesBackWithoutSoundOrCount) {
    Lay(0, {5}, 1);
    Lay(1, {7}, 1);  // an 8: does not take a 6
    const platform::Vec3 home = CardAt(5).GetPosition();
    LogCapture log;
    Drag(At(5), At(7));
    runtime().StepSeconds(0.3);
    EXPECT_EQ(Ids(0), std::vector<int>{5});
    // Being listed in the pile is not enough: the card's object must also hang under the pile's
    // holder again once the flight back is over.
    EXPECT_EQ(CardAt(5).gameObject().parent(), &Pile(0).cardsHolderObject());
    EXPECT_EQ(CardAt(5).GetPosition().y, home.y);
    EXPECT_TRUE(CardAt(5).IsIdel());
    EXPECT_EQ(Score().GetStep(), 0);
    EXPECT_FALSE(log.Contains("place_card-wav"));
}

TEST_F(GameControllerTest, PressOnTheFaceDownPartGrabsTheWholeFaceUpRun) {
    Lay(0, {30, 31, 5, 4}, 2);
    Lay(1, {6}, 1);
    // The pointer starts on face-down card 30 but moves by the distance from card 5 to card 6.
    // That offset brings the 6 at the base of the lifted run exactly over the 7.
    Drag(Grip(30), Grip(30) + (At(6) - At(5)));
    Settle();
    EXPECT_EQ(Ids(1), (std::vector<int>{6, 5, 4}));
    EXPECT_EQ(Ids(0), (std::vector<int>{30, 31}));
    EXPECT_TRUE(CardAt(31).IsUp());
}

TEST_F(GameControllerTest, StockTapDealsARowAndCountsOneMove) {
    FillColumnsExcept(-1);
    // Ten face-down cards give each of the ten columns one, which empties pile 18 and leaves a
    // face-up card on top everywhere.
    Lay(18, {40, 41, 42, 43, 44, 45, 46, 47, 48, 49}, 0);
    LogCapture log;
    const platform::Vec2 stock = At(Pile(18).gameObject());
    Press(stock);
    Release(stock);
    Settle();
    EXPECT_TRUE(Pile(18).IsEmpty());
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(Pile(k).GetTopCard()->IsUp()) << k;
    EXPECT_EQ(Score().GetStep(), 1);
    EXPECT_TRUE(log.Contains("new_deal-wav"));
}

TEST_F(GameControllerTest, RestrictedStockTapWithAnEmptyColumnOnlyShowsTheTip) {
    // With the setting at 0 an empty column blocks the deal. Column 9 is that column; the other
    // nine are filled so that nothing else differs from the plain stock tap.
    SettingManager::Instance().SetRestrictedDeal(0);
    FillColumnsExcept(9);
    Lay(18, {40, 41, 42, 43, 44, 45, 46, 47, 48, 49}, 0);
    int tips = 0;
    platform::MessageHandler onTip(this, [&](const platform::Message&) { ++tips; });
    EventManager::Instance().AddListener(MsgType::UI_RestrictedDeal_Tip, onTip);
    const platform::Vec2 stock = At(Pile(18).gameObject());
    Press(stock);
    Release(stock);
    Settle();
    EXPECT_EQ(tips, 1);
    EXPECT_EQ(Pile(18).GetSize(), 10);
    EXPECT_EQ(Score().GetStep(), 0);
}

TEST_F(GameControllerTest, PressWhileTheTableIsBusyIsIgnored) {
    Lay(0, {5}, 1);
    Lay(1, {6}, 1);
    controller->game()->isAutoPlay = true;
    Press(At(5));
    EXPECT_FALSE(controller->tapped());
    Release(At(5));
    // The flag is cleared before the table settles, so a press that was merely put off instead of
    // dropped would still show up as a move of the 6 onto the 7.
    controller->game()->isAutoPlay = false;
    Settle();
    EXPECT_EQ(Ids(0), std::vector<int>{5});
    EXPECT_EQ(Score().GetStep(), 0);
}

TEST_F(GameControllerTest, ClockCountsWholeSecondsOfGameTimeOnlyWhileStarted) {
    runtime().StepSeconds(2);
    EXPECT_EQ(Score().GetTime(), 0);
    controller->StartTimer();
    // A frame lasts a sixtieth of a second, so 59 frames stay just short of a second and the next
    // one completes it. The 2.5 seconds after that make 3.5 in total, read as 3.
    runtime().StepFrames(59);
    EXPECT_EQ(Score().GetTime(), 0);
    runtime().Step();
    EXPECT_EQ(Score().GetTime(), 1);
    runtime().StepSeconds(2.5);
    EXPECT_EQ(Score().GetTime(), 3);
    controller->StopTimer();
    runtime().StepSeconds(5);
    EXPECT_EQ(Score().GetTime(), 3);
}

TEST_F(GameControllerTest, ARunningClockWakesTheLoopForItsNextSecondOnly) {
    controller->StartTimer();
    runtime().StepFrames(30);
    // A running clock alone must not keep the loop busy. After 30 frames half a second is left, so
    // the next wake is due exactly then.
    EXPECT_FALSE(runtime().IsBusy());
    const platform::Ticks now = runtime().clock().now();
    ASSERT_TRUE(runtime().NextWake());
    EXPECT_EQ(*runtime().NextWake(), now + platform::SecondsToTicks(0.5)) << "half a second into the count";
    controller->StopTimer();
    runtime().Step();
    // Something else may still ask for a wake, so a wake is accepted as long as it lies more than
    // a second ahead, later than the stopped clock would have needed.
    const auto wake = runtime().NextWake();
    EXPECT_TRUE(!wake || *wake > now + platform::kTicksPerSecond) << "a stopped clock asks for no frame";
}

TEST_F(GameControllerTest, ClockStandsStillWhileTheAppIsInTheBackground) {
    controller->StartTimer();
    runtime().StepSeconds(3);
    input().InjectFocus(false);
    runtime().StepSeconds(12.5);
    EXPECT_EQ(Score().GetTime(), 3);
    input().InjectFocus(true);
    runtime().StepSeconds(1);
    EXPECT_EQ(Score().GetTime(), 4);
}

TEST_F(GameControllerTest, ClockDropsTheOvershootOfALongFrame) {
    controller->StartTimer();
    // The frames are fed in directly. The sum goes 0.9, then 1.8, which counts one second and
    // drops the 0.8 left over, then 0.9 again. Carrying the 0.8 would give 1.7 and a second count.
    for (int frame = 0; frame < 3; ++frame) controller->GameTime(platform::SecondsToTicks(0.9));
    EXPECT_EQ(Score().GetTime(), 1) << "2.7 s in frames of 0.9 s count one second, not two";
}

TEST_F(GameControllerTest, LayoutGivesTheModesSpacingAndFansOnlyTheColumns) {
    // The spacing is the expected vertical distance between two face-up cards of a column.
    struct Case {
        GameKind kind;
        bool landscape;
        float spacing;
    };
    for (const Case& c : {Case{GameKind::Spider, false, 35}, Case{GameKind::Spider, true, 50},
                          Case{GameKind::Zandor, false, 45}, Case{GameKind::Zandor, true, 60}}) {
        controller->Init(GameKinds::Create(c.kind), c.landscape, false);
        // The foundations have different pile numbers in the two modes, so the game just set up is
        // asked for its first one.
        const int foundation = controller->game()->GetFoundationStackIDs().front();
        Lay(0, {0, 1}, 2);
        Lay(foundation, {2, 3}, 2);
        controller->SetupStackSpacing(c.landscape);
        EXPECT_FLOAT_EQ(CardAt(1).GetPosition().y, CardAt(0).GetPosition().y - c.spacing) << GameKinds::Of(c.kind).name << c.landscape;
        EXPECT_FLOAT_EQ(CardAt(3).GetPosition().y, CardAt(2).GetPosition().y) << "foundations do not fan";
    }
}

}  // namespace
}  // namespace TorvelGame::testing
