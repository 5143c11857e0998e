// The table played by keyboard in the whole game scene: a move made with the keys is the move a drag makes, a drop
// the rules refuse changes nothing, and nothing is picked up while cards fly, the table plays by itself or a box
// covers it.
#include <gtest/gtest.h>

#include <string>

#include "platform/Input.h"
#include "platform/Scene.h"
#include "play/GameController.h"
#include "play/Hint.h"
#include "play/KeyboardPlay.h"
#include "table/Card.h"
#include "table/Game.h"
#include "table/ShareData.h"
#include "table/Stack.h"
#include "tests/screens/ProgramTable.h"

namespace TorvelGame::testing {
namespace {

class KeyboardPlayTest : public ProgramTable {
protected:
    static KeyboardPlay& Keys() {
        return *platform::CurrentScene().FindWithTag("GameTable")->GetComponent<KeyboardPlay>();
    }
    static const Stack& Pile(int id) { return *ShareData::registry().stacks[id]; }
    static const Game& CurrentGame() { return *ShareData::registry().currentGame; }

    void Key(const char* name) { runtime().input().InjectKey(name); }
    // Left or Right until the focus stands on the pile.
    void FocusOn(int pileId) {
        for (int presses = 0; Keys().FocusedPileId() != pileId; ++presses) {
            ASSERT_LT(presses, 30) << "the focus never reaches pile " << pileId;
            Key(Keys().FocusedPileId() < pileId ? "Right" : "Left");
        }
    }
    // Focus on the run's column, take cards up to the run's lowest card and pick them up.
    void PickUp(const MoveRecord& step) {
        FocusOn(step.fromStackId);
        for (int depth = Pile(step.fromStackId).GetSize() - step.fromStackIndex; Keys().depth() < depth;) {
            const int before = Keys().depth();
            Key("Up");
            ASSERT_GT(Keys().depth(), before) << "the run ends below " << step.ToString();
        }
        Key("Return");
        ASSERT_EQ(Keys().held(), Pile(step.fromStackId).GetCard(step.fromStackIndex)) << step.ToString();
    }
    void KeyPlay(const MoveRecord& step) {
        PickUp(step);
        FocusOn(step.toStackId);
        Key("Return");
    }
    // Where the focus stands on the stock: its pile that deals next.
    static int StockPileId() {
        const std::vector<int>& stock = CurrentGame().GetMainStackIDs();
        for (auto id = stock.rbegin(); id != stock.rend(); ++id)
            if (!Pile(*id).IsEmpty()) return *id;
        return stock.front();
    }
    // The first recorded move of a run that turns a card (or any run, when `turning` is false), after the steps
    // before it have been played by drags.
    MoveRecord FirstMove(bool turning) {
        for (const MoveRecord& step : Deal().GetMoveRecords()) {
            if (step.type == MoveRecord::MoveCard &&
                (!turning || (step.fromStackIndex > 0 && !Pile(step.fromStackId).GetCard(step.fromStackIndex - 1)->IsUp())))
                return step;
            Play(step);
            Settle();
        }
        ADD_FAILURE() << "no recorded move of that kind";
        return {};
    }
};

TEST_F(KeyboardPlayTest, AKeyMoveIsTheDragsMoveAndADropTheRulesRefuseChangesNothing) {
    const MoveRecord step = FirstMove(true);
    const GameSaveData before = Position();
    const Card* lowest = Pile(step.fromStackId).GetCard(step.fromStackIndex);

    // Every place the run may not go: its own column, the foundations, the stock and a column that refuses it.
    int refusing = -1;
    for (int id = 0; id <= CurrentGame().GetLastTableauId() && refusing < 0; ++id)
        if (id != step.fromStackId && !lowest->Test(Pile(id))) refusing = id;
    ASSERT_GE(refusing, 0);
    for (int target : {step.fromStackId, CurrentGame().GetFoundationStackIDs().front(), refusing, -1}) {
        SCOPED_TRACE(target);
        // The hint showing stops at the pick-up, as at a press.
        Key("H");
        ASSERT_TRUE(ShareData::registry().hint->IsRunning());
        PickUp(step);
        EXPECT_FALSE(ShareData::registry().hint->IsRunning());
        FocusOn(target < 0 ? StockPileId() : target);
        Key("Return");
        EXPECT_EQ(Keys().held(), nullptr);
        EXPECT_TRUE(TableIsQuiet()) << "nothing flies";
        Settle();
        EXPECT_EQ(Position().stacks, before.stacks);
        EXPECT_EQ(Position().step, before.step);
        EXPECT_EQ(Position().score, before.score);
    }
    // Escape puts back what the keys hold, and does nothing more: the next Escape would minimise.
    PickUp(step);
    Key("Escape");
    EXPECT_EQ(Keys().held(), nullptr);
    EXPECT_EQ(Position().stacks, before.stacks);

    KeyPlay(step);
    Settle();
    const GameSaveData byKeys = Position();
    EXPECT_EQ(lowest->GetStack(), &Pile(step.toStackId));
    Undo();
    EXPECT_EQ(Position().stacks, before.stacks) << "one undo takes back the move and the turn";
    EXPECT_EQ(Position().cardState, before.cardState);

    const GameSaveData beforeDrag = Position();
    Play(step);
    Settle();
    const GameSaveData byDrag = Position();
    EXPECT_EQ(byKeys.stacks, byDrag.stacks);
    EXPECT_EQ(byKeys.cardState, byDrag.cardState);
    EXPECT_EQ(byKeys.score - before.score, byDrag.score - beforeDrag.score);
    EXPECT_EQ(byKeys.step - before.step, byDrag.step - beforeDrag.step);
    EXPECT_EQ(byKeys.records.back(), byDrag.records.back()) << "the undo record";
}

TEST_F(KeyboardPlayTest, NothingIsTakenWhileCardsFlyTheTableDealsOrABoxCoversIt) {
    const MoveRecord move = FirstMove(false);
    const int steps = Position().step;

    // While the run flies, neither a pick-up nor a deal.
    KeyPlay(move);
    ASSERT_FALSE(TableIsQuiet());
    Key("Return");
    EXPECT_EQ(Keys().held(), nullptr);
    Key("D");
    Settle();
    EXPECT_EQ(Position().step, steps + 1) << "one move, not a second";

    // While the stock deals its row, the table plays by itself.
    const GameSaveData beforeDeal = Position();
    Key("D");
    ASSERT_TRUE(CurrentGame().isAutoPlay);
    for (const char* key : {"D", "Return", "Up", "Return"}) Key(key);
    Settle();
    EXPECT_EQ(Keys().held(), nullptr);
    EXPECT_EQ(Position().step, beforeDeal.step + 1);
    int dealt = 0;
    for (int column = 0; column <= CurrentGame().GetLastTableauId(); ++column)
        dealt += int(Position().stacks[column].size() - beforeDeal.stacks[column].size());
    EXPECT_EQ(dealt, CurrentGame().GetLastTableauId() + 1) << "one row";

    // Behind the start-game box the keys work the box, not the table.
    const int focused = Keys().FocusedPileId();
    const GameSaveData covered = Position();
    Key("N");
    Settle();
    for (const char* key : {"Right", "D", "Up"}) Key(key);
    Settle();
    EXPECT_EQ(Keys().FocusedPileId(), focused);
    EXPECT_EQ(Position().stacks, covered.stacks);
    Key("Escape");
    Frames(60);  // the box slides away
    Key("Right");
    EXPECT_NE(Keys().FocusedPileId(), focused) << "the table has the keys again";
}

}  // namespace
}  // namespace TorvelGame::testing
