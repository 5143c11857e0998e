/*
 * Shows that a table in play can be stored in the preferences and rebuilt after an app restart.
 * The usual path is to build a table from laid cards or real moves, let SaveGame join its piles,
 * faces, history and figures to the caller's record and write each part under its own key, then
 * have LoadGame parse the texts and RestoreTable rebuild the table. Damage put in between saving
 * and loading shows which of the two refuses it, and that a refusal changes nothing. Further tests
 * cover the separate state keys and the generic stores that keep one object as JSON.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>

#include <numeric>

#include "platform/Strings.h"
#include "play/GameSaveHelper.h"
#include "play/GlobalGameSaveData.h"
#include "play/SdkGameSaveData.h"
#include "tests/table/TableHarness.h"

namespace TorvelGame::testing {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

class SavedGameTest : public TableHarness {
protected:
    void SetUp() override { Build<Spider>(ShareData::DIFFICULTY_2); }

    // A dealt game with a stock row, a move that turned a card and a collected run behind it.
    void PlaySomeMoves() {
        // The identity order makes the deal the same on each run, so the search below settles on
        // the same move each time.
        std::vector<int> order(104);
        std::iota(order.begin(), order.end(), 0);
        PrepareDeck(order);
        game_->DealCards();
        Settle();
        ASSERT_EQ(DealFromStock(), 1);
        // Takes the first pair in column order whose target accepts the source's top card; the
        // null check covers an empty column. Returning after one move leaves two history entries,
        // the stock row and this move, which the undo test counts on.
        for (int source = 0; source < 10; ++source)
            for (int target = 0; target < 10; ++target) {
                Card* top = Pile(source).GetTopCard();
                if (source != target && top && top->Test(Pile(target)) && game_->AddCardToMovementTest(*top)) {
                    PlayerMove(top->Id, target);
                    return;
                }
            }
        FAIL() << "no move on the fixed deal";
    }

    // The part of a save that the table can't supply. The deck order must not be empty, because
    // SaveGame writes nothing without one.
    GameSaveData LogicPart() const {
        GameSaveData game;
        game.gameSelected = 3;
        game.date = year(2024) / month(3) / day(7);
        game.type = 1;
        game.levelCode = 4242;
        game.levelId = 17;
        game.randomCards.resize(104);
        std::iota(game.randomCards.begin(), game.randomCards.end(), 0);
        return game;
    }

    std::string Text(const char* key) { return runtime().prefs().GetString(key); }

    // An app restart: the next runtime reads the same data folder and builds a new table.
    void RestartWithNewTable() {
        // History entries point at cards and piles of the table, so they are dropped first, then
        // the table, and only then the runtime under both.
        history_.Reset();
        game_.reset();
        Restart();
        Build<Spider>(ShareData::DIFFICULTY_2);
    }
};

TEST_F(SavedGameTest, RestoredTableIsIdenticalAndItsHistoryUndoesTheSame) {
    PlaySomeMoves();
    score_.AddTime(75);
    // Saved before the undo, so the store holds both history entries. The undo that follows only
    // records what the table should look like when the restored history is undone once.
    GameSaveHelper::SaveGame(LogicPart());
    const std::vector<CardView> saved = Table();
    const int score = score_.GetScore(), step = score_.GetStep();
    ASSERT_EQ(history_.Count(), 2);
    ASSERT_TRUE(UndoOnce());
    const std::vector<CardView> afterUndo = Table();

    RestartWithNewTable();
    auto record = GameSaveHelper::LoadGame();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->levelCode, 4242);
    EXPECT_EQ(record->date, year(2024) / month(3) / day(7));
    ASSERT_TRUE(GameSaveHelper::RestoreTable(*record));
    EXPECT_EQ(Table(), saved);
    EXPECT_EQ(score_.GetScore(), score);
    EXPECT_EQ(score_.GetStep(), step);
    EXPECT_EQ(score_.GetTime(), 75);
    ASSERT_TRUE(UndoOnce());
    EXPECT_EQ(Table(), afterUndo);
}

TEST_F(SavedGameTest, KeysHoldCompactJsonInDeclarationOrderAndTheDateAsMonthDayYear) {
    // Lay's last number counts the face-up cards from the top: 3 and 17 lie face down, 44 face up.
    Lay(0, {3, 17, 44}, 1);
    Lay(2, {8}, 1);
    // Add opens an entry with the moved card and the pile it came from; AddFlip joins the newest
    // entry instead of opening another. That is why one entry with card 44, origin 2 and flip 17
    // is expected.
    history_.Add({&CardAt(44)}, &Pile(2));
    history_.AddFlip(&CardAt(17));
    GameSaveHelper::SaveGame(LogicPart());
    // Twenty characters reach just past the fourth pile, enough to show that empty piles keep
    // their place as [] and a pile's number is its position in the list.
    EXPECT_EQ(Text(PrefsKey::GameData_Stacks).substr(0, 20), "[[3,17,44],[],[8],[]");
    EXPECT_EQ(Text(PrefsKey::GameData_Records), R"([{"cards":[44],"origins":[2],"orders":[0],"flips":[17]}])");
    // Faces are listed by card id, not by pile: cards 0 to 2 were never laid and store 2, while
    // card 3 lies face down and stores 0.
    EXPECT_EQ(Text(PrefsKey::GameData_CardState).substr(0, 8), "[2,2,2,0");
    EXPECT_EQ(Text(PrefsKey::GameData_Date), "03/07/2024");
    EXPECT_EQ(Text(PrefsKey::GameData_Time), "0");
    EXPECT_EQ(runtime().prefs().GetInt(PrefsKey::GameData_Type), 1);
    EXPECT_EQ(runtime().prefs().GetInt(PrefsKey::GameData_GameSelected), 3);
    EXPECT_FALSE(runtime().prefs().hasPendingChanges()) << "flushed";

    // A game without moves stores an empty list, which must load as a valid record with no entries
    // and not as a missing save.
    history_.Reset();
    GameSaveHelper::SaveGame(LogicPart());
    EXPECT_EQ(Text(PrefsKey::GameData_Records), "[]");
    auto record = GameSaveHelper::LoadGame();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->records.empty());
}

// A saved game is restored whatever its figures say; the score and moves never go below 0 and the figures
// that stand at their limit stay there as play goes on.
TEST_F(SavedGameTest, StoredFiguresOutsideTheirRangeRestoreAsZeroAndFiguresAtTheLimitStopThere) {
    // Score and step are 64-bit here so that a case can hold values an int can't; the time is a
    // text because it is stored as one.
    struct Case {
        int64_t score, step;
        const char* time;
        int expectedScore, expectedStep;
        int64_t expectedTime;
    };
    // The first row is below zero, the second one past each end of int with a time at the 64-bit
    // limit, and the third exactly at the int limit. The first two restore as 0, while the third
    // is in range and must be kept.
    for (const Case& c : {Case{-5000, -3, "-20", 0, 0, 0},
                          Case{int64_t{INT_MAX} + 1, int64_t{INT_MIN} - 1, "9223372036854775807", 0, 0, 0},
                          Case{INT_MAX, INT_MAX, "2147483647", INT_MAX, INT_MAX, INT_MAX}}) {
        PlaySomeMoves();
        GameSaveHelper::SaveGame(LogicPart());
        auto& prefs = runtime().prefs();
        prefs.SetString(PrefsKey::GameData_Time, c.time);
        // Puts the time on disk before a second connection changes the same file.
        prefs.Flush();
        // Written as another program would: the game's own writes are 32-bit.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dataDir() + "/prefs.sqlite").c_str(), &db), SQLITE_OK);
        const std::string sql = platform::Format(
            "UPDATE prefs SET value = {0} WHERE key = 'GameData_Score'; UPDATE prefs SET value = {1} WHERE key = "
            "'GameData_Step'",
            c.score, c.step);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        // The running store is left behind here, so that the next runtime reads the rows just
        // edited.
        RestartWithNewTable();
        auto record = GameSaveHelper::LoadGame();
        ASSERT_TRUE(record);
        ASSERT_TRUE(GameSaveHelper::RestoreTable(*record));
        EXPECT_EQ(score_.GetScore(), c.expectedScore) << c.score;
        EXPECT_EQ(score_.GetStep(), c.expectedStep) << c.step;
        EXPECT_EQ(score_.GetTime(), c.expectedTime) << c.time;

        // Each call would raise a figure. Starting at INT_MAX, an unchecked addition would wrap to
        // a negative number and fail the comparisons below; starting at 0, the figures are free to
        // rise, hence GE and not EQ.
        score_.AddTime(1);
        score_.AddStep();
        score_.AddExtraScore(ShareData::DIFFICULTY_2);
        score_.Move(&CardAt(0), &Pile(0));  // a card turned over is worth 10
        EXPECT_GE(score_.GetScore(), c.expectedScore);
        EXPECT_GE(score_.GetStep(), c.expectedStep);
        EXPECT_GE(score_.GetTime(), c.expectedTime);
        // The next case deals again and needs a table without this one's cards and history.
        RestartWithNewTable();
    }
}

TEST_F(SavedGameTest, NothingIsWrittenWithoutDeckOrder) {
    GameSaveData game = LogicPart();
    game.randomCards.clear();
    GameSaveHelper::SaveGame(game);
    EXPECT_FALSE(runtime().prefs().HasKey(PrefsKey::GameData_Stacks));
    EXPECT_FALSE(GameSaveHelper::LoadGame());
}

TEST_F(SavedGameTest, UnreadableOrOutOfRangeRecordsAreNoSavedGameAndLeaveTheTableAlone) {
    Lay(0, {5, 6}, 1);
    GameSaveHelper::SaveGame(LogicPart());
    const std::string goodStacks = Text(PrefsKey::GameData_Stacks);
    auto& prefs = runtime().prefs();
    // These texts already fail in LoadGame: cut-off JSON, an object where a list belongs, a text
    // among numbers, an entry that is no object, a list without piles and an empty text.
    for (auto [key, text] :
         std::vector<std::pair<const char*, std::string>>{{PrefsKey::GameData_Stacks, "[[1,2"},
                                                          {PrefsKey::GameData_CardState, "{\"a\":1}"},
                                                          {PrefsKey::GameData_RandomCards, "[1,\"x\"]"},
                                                          {PrefsKey::GameData_Records, "[5]"},
                                                          {PrefsKey::GameData_Stacks, "[]"},
                                                          {PrefsKey::GameData_CardState, ""}}) {
        // Saving again repairs the key damaged in the round before, so each round has one bad key.
        GameSaveHelper::SaveGame(LogicPart());
        prefs.SetString(key, text);
        EXPECT_FALSE(GameSaveHelper::LoadGame()) << key << " = " << text;
    }

    const std::vector<CardView> table = Table();
    struct Case {
        const char* key;
        std::string text;
    };
    // These texts are well-formed, so LoadGame returns a record and the refusal is left to
    // RestoreTable. Card ids end at 103 and pile numbers at 22, which puts 104, 23, -1, 200 and
    // 500 out of range; the fourth row has two cards but one origin.
    for (const Case& c : std::vector<Case>{
             {PrefsKey::GameData_Records, R"([{"cards":[104],"origins":[0],"orders":[0],"flips":[]}])"},
             {PrefsKey::GameData_Records, R"([{"cards":[1],"origins":[23],"orders":[0],"flips":[]}])"},
             {PrefsKey::GameData_Records, R"([{"cards":[1],"origins":[0],"orders":[0],"flips":[-1]}])"},
             {PrefsKey::GameData_Records, R"([{"cards":[1,2],"origins":[0],"orders":[0],"flips":[]}])"},
             {PrefsKey::GameData_RandomCards, "[0,1,500]"},
             {PrefsKey::GameData_Stacks, std::string(goodStacks).replace(1, 5, "[5,6,200]")},
         }) {
        GameSaveHelper::SaveGame(LogicPart());
        const std::string& text = c.text;
        prefs.SetString(c.key, text);
        auto record = GameSaveHelper::LoadGame();
        ASSERT_TRUE(record) << text;
        EXPECT_FALSE(GameSaveHelper::RestoreTable(*record)) << text;
        EXPECT_EQ(Table(), table) << text;
        EXPECT_EQ(history_.Count(), 0);
    }

    GameSaveHelper::SaveGame(LogicPart());
    // The stored text starts with "[[5,6]", so the five characters from position 1 are column 0
    // and the other piles stay as saved.
    std::string twice = goodStacks;
    twice.replace(1, 5, "[5,5]");
    prefs.SetString(PrefsKey::GameData_Stacks, twice);
    EXPECT_FALSE(GameSaveHelper::RestoreTable(*GameSaveHelper::LoadGame())) << "a card in two places";
}

TEST_F(SavedGameTest, RecordsWithShortOrderListsGiveGenerationZero) {
    // The lists are cards, origins, orders and flips. Only card 1 has an order, so cards 2 and 3
    // get 0; the third origin, 4, must still resolve to pile 4.
    ASSERT_TRUE(history_.Load({{{1, 2, 3}, {0, 0, 4}, {1}, {}}}));
    EXPECT_EQ(history_.GetRecords()[0].GetMoveOrder(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(history_.GetRecords()[0].GetStacks()[2], &Pile(4));
}

TEST_F(SavedGameTest, StateAndDifficultyHaveTheirOwnKeys) {
    EXPECT_EQ(GameSaveHelper::GetGameState(), 0);
    GameSaveHelper::SetGameState(2);
    // The setting is a number of its own, not the one in the constant's name: setting 2 is read
    // back as DIFFICULTY_4.
    SettingManager::Instance().SetDifficulty(2);
    GameSaveHelper::SetGameDifficulty();
    EXPECT_EQ(GameSaveHelper::GetGameState(), 2);
    EXPECT_EQ(GameSaveHelper::GetGameDifficulty(), ShareData::DIFFICULTY_4);
    EXPECT_FALSE(runtime().prefs().hasPendingChanges());
}

struct SignIn {
    int days = 0;
    std::string last;
};
// The JSON library finds this pair by argument lookup, so both must stay in SignIn's namespace.
// ordered_json keeps insertion order, which fixes "days" before "last" in the stored text.
void to_json(nlohmann::ordered_json& json, const SignIn& s) { json = {{"days", s.days}, {"last", s.last}}; }
// at() throws when a member is missing, so an incomplete object can't pass as a SignIn with
// default values.
void from_json(const nlohmann::ordered_json& json, SignIn& s) {
    json.at("days").get_to(s.days);
    json.at("last").get_to(s.last);
}

// The leading :: selects the global store and not the record type that LogicPart fills. Its Save
// flushes at once, whereas DefaultSave of the SDK store leaves the change pending until someone
// flushes.
TEST_F(SavedGameTest, GenericStoresKeepAnObjectAsJsonUnderOneKey) {
    ::GameSaveData::Instance()->Save("SignIn", SignIn{3, "03/07/2024"});
    EXPECT_EQ(::GameSaveData::Instance()->GetData("SignIn"), R"({"days":3,"last":"03/07/2024"})");
    EXPECT_FALSE(runtime().prefs().hasPendingChanges());
    auto loaded = ::GameSaveData::Instance()->Load<SignIn>("SignIn");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->days, 3);

    TorvelSDK::GameSaveData::Instance()->DefaultSave("Sdk", SignIn{1, ""});
    EXPECT_TRUE(TorvelSDK::GameSaveData::Instance()->Exist("Sdk"));
    EXPECT_TRUE(runtime().prefs().hasPendingChanges()) << "no flush";
    EXPECT_FALSE(TorvelSDK::GameSaveData::Instance()->Load<SignIn>("Absent"));
    // Cut-off JSON gives an empty result just as an absent key does, so a caller needs only one
    // check.
    runtime().prefs().SetString("Broken", "{\"days\":");
    EXPECT_FALSE(TorvelSDK::GameSaveData::Instance()->Load<SignIn>("Broken"));
}

}  // namespace
}  // namespace TorvelGame::testing
