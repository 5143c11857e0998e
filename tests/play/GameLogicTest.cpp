/*
 * Runs the game logic on a headless table through dealing, replaying, winning, saving and
 * restoring. The fixture writes a small deal catalogue to the data folder, builds a table with its
 * logic, and answers announced moves the way the application would. A new deal is normally played
 * to its end before anything is compared. Restart tests save, rebuild the scene on the same data
 * folder and load again, so what they compare has to be copied out beforehand. The mode setting
 * picks the difficulty, and with it whether the catalogue has a deal to offer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"
#include "platform/SqliteDatabase.h"
#include "platform/Strings.h"
#include "play/GameLogic.h"
#include "play/GameSaveHelper.h"
#include "player/InterstitialPacing.h"
#include "player/LevelManager.h"
#include "player/LocalTime.h"
#include "player/PlayerManager.h"
#include "tests/player/RecordingAnalytics.h"
#include "tests/table/TableHarness.h"

using namespace std::chrono;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace TorvelGame::testing {
namespace {

// The same day is pinned as local time and passed to new games, so the daily deal and the restored
// date do not depend on when the tests run.
constexpr year_month_day kDay{2024y / March / 7};

// Counts the occasions offered to the interstitial pacing.
class CountingPacing : public InterstitialPacing {
public:
    explicit CountingPacing(int& occasions) : occasions_(occasions) {}
    // The callback runs at once, so the game goes on without waiting; it may also be empty.
    void WaitForInterstitial(std::function<void()> done) override {
        ++occasions_;
        if (done) done();
    }

private:
    int& occasions_;
};
// The five deals get codes 1000 to 1004. SQLite numbers the rows of a fresh table from 1, so a
// deal's level id is its code minus 1000 plus 1.
constexpr int kFirstCode = 1000;

std::vector<int> Iota(int count) {
    std::vector<int> ids(count);
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}

// A table run by the game logic, with the application's part played by the fixture: every announced move
// collects runs and asks for a win, every new game request raises the play count first.
class GameLogicTest : public TableHarness {
protected:
    // The catalogue is written once per test, before a table exists. A restart keeps the data
    // folder and so finds the same deals again.
    GameLogicTest() { WriteCatalogue(); }

    // The catalogue holds, for difficulties 1 and 10, the whole deck turned by 0, 1, 2, 3, 4 places; the
    // other tables are empty.
    void WriteCatalogue() {
        platform::SqliteDatabase db(dataDir() + "/level.bytes", platform::SqliteDatabase::Mode::Create);
        for (int difficulty : LevelManager::DIFFICULTIES) {
            const std::string table = LevelManager::TableName(difficulty);
            // The width 305 fits a full deck of 104 ids exactly: 10 + 180 + 12 digits and 103
            // commas. SQLite itself does not enforce it.
            db.Execute(platform::Format(
                "CREATE TABLE \"{0}\" (\"Id\" INTEGER PRIMARY KEY, \"Code\" INTEGER NOT NULL, \"Step\" INTEGER NOT "
                "NULL, \"Cards\" varchar(305) NOT NULL, \"Active\" INTEGER NOT NULL DEFAULT 1)",
                table));
            auto insert =
                db.Prepare(platform::Format("INSERT INTO {0} (Code, Cards, Active, Step) VALUES (?, ?, 1, 50)", table));
            const int size = Level::DeckSize(difficulty);
            const int deals = difficulty == 1 || difficulty == 10 ? 5 : 0;
            for (int shift = 0; shift < deals; ++shift) {
                std::string cards;
                // Turning by `shift` keeps each id exactly once. With 48 cards and a shift of 2
                // the text is 2,3,...,47,0,1.
                for (int i = 0; i < size; ++i) cards += (i ? "," : "") + std::to_string((i + shift) % size);
                insert.Bind(1, kFirstCode + shift).Bind(2, cards).Step();
                // A stepped statement has to be reset before SQLite accepts new values for the
                // next deal.
                insert.Reset();
            }
        }
    }

    // What the application controller sets up for a table of the mode setting.
    template <class G>
    GameLogic& StartTable(int settingValue) {
        LocalTime::Pin(local_days(kDay) + 9h);
        calls_ = testsupport::RecordingAnalytics::Install();
        // The setting must be stored before the table is built, because the difficulty is derived
        // from it. For Spider, 0 gives one suit, 1 two suits and 2 four suits.
        SettingManager::Instance().SetDifficulty(settingValue);
        platform::GameObject* database = platform::GameObject::Create("LevelDBManager");
        database->SetTag(LevelDatabase::TAG);
        database->AddComponent<LevelDatabase>(dataDir() + "/level.bytes");
        Build<G>(ShareData::GetSettingDifficulty());
        EventManager& events = EventManager::Instance();
        // Listeners left from an earlier table go first. Clearing any later would also remove the
        // ones added below.
        events.ClearListeners();
        logic_ = std::make_unique<GameLogic>();
        // The registry holds a plain pointer; the fixture keeps ownership and replaces the object
        // on the next start.
        ShareData::registry().gameLogic = logic_.get();
        // The order matters: finished runs are collected first, so the win test already sees the
        // last run on its foundation.
        events.AddListener(MsgType::Game_Card_Move, platform::MessageHandler(this, [this](const platform::Message&) {
                               game_->TestAfterMove();
                               logic_->TestIfWon();
                           }));
        events.AddListener(MsgType::Game_StateChange,
                           platform::MessageHandler(this, [this](const platform::Message& message) {
                               announcedStates_.push_back(*message.Data<GameState>());
                           }));
        // Requests are counted and not answered, so a test can tell that the logic asked for a new
        // game without a deal changing the table.
        events.AddListener(MsgType::UI_Menu_NewGame,
                           platform::MessageHandler(this, [this](const platform::Message&) { ++newGameAsks_; }));
        return *logic_;
    }

    // Settling plays the deal to its end. A test that needs the table in the middle of a deal has
    // to call the logic directly.
    void NewGame(GameType type = GameType::Normal) {
        PlayerManager::Instance().GetStatistics().UpdatePlayTime();
        logic_->NewGame(type, kDay);
        Settle();
    }

    // An app restart: the scene, the registry and the single instances start over on the same data folder.
    template <class G>
    GameLogic& RestartTable(int settingValue) {
        // History and score belong to the fixture and outlive the restart, so they are emptied
        // here; otherwise old values could pass for restored ones. The previous logic object is
        // destroyed on the way, so use the returned reference from here on.
        Restart();
        history_.Reset();
        score_.Reset();
        return StartTable<G>(settingValue);
    }

    std::vector<int> ColumnTops() const {
        std::vector<int> tops;
        for (int k = 0; k <= game_->GetLastTableauId(); ++k) tops.push_back(Pile(k).GetTopCard()->Id);
        return tops;
    }

    std::unique_ptr<GameLogic> logic_;
    std::shared_ptr<std::vector<std::string>> calls_;
    // States are kept in the order they were announced. Starting another table does not clear this
    // list, nor the request count below.
    std::vector<GameState> announcedStates_;
    int newGameAsks_ = 0;
    testsupport::LogCapture log_;
};

TEST_F(GameLogicTest, AFreshPlayersFirstSpiderGameIsTheBuiltInDealAndTheSecondComesFromTheEasyPool) {
    GameLogic& logic = StartTable<Spider>(0);
    NewGame();
    EXPECT_EQ(logic.GetRandomCardIds(), GameLogic::GetFirstLevel(1)->GetCardIds());
    EXPECT_TRUE(logic.IsGuideLevel());
    EXPECT_EQ(logic.GetLevelID(), GameLogic::GUIDE_LEVEL);
    EXPECT_EQ(logic.GetGameState(), GameState::Started);
    EXPECT_EQ(Pile(0).GetCard(0)->Id, 48) << "the last card of the order is dealt first";
    EXPECT_EQ(Pile(18).GetCard(0)->Id, 54) << "the first card of the order stays at the bottom of the stock";
    EXPECT_FALSE(PlayerManager::Instance().IsFirstPlay());
    // The list is compared whole, so an extra report, a missing one or a changed order fails the
    // test.
    EXPECT_THAT(*calls_, ElementsAre("event First_Game_Start=1", "level start Normal 1 0", "umeng start N99999",
                                     "progression Start N99999"));
    EXPECT_EQ(runtime().prefs().GetInt(PrefsKey::GameData_Difficulty), 1);

    NewGame();
    EXPECT_FALSE(logic.IsGuideLevel());
    EXPECT_GE(logic.GetLevelCode(), kFirstCode);
    EXPECT_LT(logic.GetLevelCode(), kFirstCode + 5);
    EXPECT_EQ(logic.GetLevelID(), logic.GetLevelCode() - kFirstCode + 1);
    std::vector<int> expected(104);
    // Which of the five deals comes up is not fixed, so the expected order is worked out from the
    // code. For code 1003 the level id is 4 and the order starts 3, 4, 5 and ends 0, 1, 2.
    const int shift = logic.GetLevelCode() - kFirstCode;
    for (int i = 0; i < 104; ++i) expected[i] = (i + shift) % 104;
    EXPECT_EQ(logic.GetRandomCardIds(), expected);
    EXPECT_THAT(*calls_, Contains("umeng start " + GameLogic::UmentID(GameType::Normal, logic.GetLevelID())));
}

TEST_F(GameLogicTest, WithoutAFirstDealOrACatalogueTheGameIsShuffled) {
    // Four suits have no first deal and the fixture's catalogue no four-suit deal.
    GameLogic& logic = StartTable<Spider>(2);
    NewGame();
    EXPECT_TRUE(log_.Contains("NewGame randoms!"));
    EXPECT_FALSE(PlayerManager::Instance().IsFirstPlay()) << "the first-play flag is spent all the same";
    std::vector<int> ids = logic.GetRandomCardIds();
    // A shuffle must differ from the sorted deck; sorting it afterwards shows that no card was
    // lost or doubled.
    EXPECT_NE(ids, Iota(104));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, Iota(104)) << "every card exactly once";
    // A shuffled game has no catalogue deal behind it, which the code 0 expresses.
    EXPECT_EQ(logic.GetLevelCode(), 0);
    EXPECT_EQ(Table().size(), 104u);
}

TEST_F(GameLogicTest, AFirstDealThatDoesNotFitTheTableIsShuffledInstead) {
    // The mode setting says one-suit Spider, but the table holds the 48 cards of Zandor.
    GameLogic& logic = StartTable<Zandor>(0);
    NewGame();
    EXPECT_TRUE(log_.Contains("NewGame randoms!"));
    std::vector<int> ids = logic.GetRandomCardIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, Iota(48));
    EXPECT_EQ(Table().size(), 48u);
}

TEST_F(GameLogicTest, TheDailyGameDealsTheCatalogueDealOfTheDay) {
    // Setting 10 is the second difficulty with catalogue deals. The remainder is 2, so the deal
    // expected below has code 1002.
    GameLogic& logic = StartTable<Zandor>(10);
    NewGame(GameType::Daily);
    // 7 March 2024 is day 67 of the year: position 67 modulo the five deals.
    EXPECT_EQ(logic.GetLevelCode(), kFirstCode + 67 % 5);
    EXPECT_EQ(logic.GetGameType(), GameType::Daily);
    EXPECT_TRUE(PlayerManager::Instance().IsFirstPlay()) << "a daily game is no first-play deal";
    EXPECT_THAT(*calls_, Contains("progression Start " + GameLogic::UmentID(GameType::Daily, logic.GetLevelID())));
}

TEST_F(GameLogicTest, OnlyTheCatalogueDealOfItsDateIsTheDailyChallenge) {
    GameLogic& logic = StartTable<Spider>(0);
    NewGame(GameType::Daily);
    EXPECT_TRUE(logic.IsDailyDeal());
    logic.Save();
    // The saved daily game comes back with the next day's date, whose deal is another.
    PlayerPrefsHelper::SaveString(PrefsKey::GameData_Date, "03/08/2024");
    // The 8th of March is day 68, and 68 modulo 5 is 3. That date belongs to code 1003, while the
    // saved deal is 1002, so the game stays daily by type but is no longer the deal of its date.
    GameLogic& restored = RestartTable<Spider>(0);
    restored.LoadLatelyGame();
    ASSERT_EQ(restored.GetGameType(), GameType::Daily);
    EXPECT_FALSE(restored.IsDailyDeal());
    NewGame(GameType::Normal);
    EXPECT_FALSE(restored.IsDailyDeal());

    // Two suits: the catalogue has no deal, so the daily game is a shuffle.
    GameLogic& shuffled = RestartTable<Spider>(1);
    NewGame(GameType::Daily);
    ASSERT_TRUE(log_.Contains("NewGame randoms!"));
    EXPECT_FALSE(shuffled.IsDailyDeal());
}

TEST_F(GameLogicTest, ANewGameRequestDuringTheDealIsIgnored) {
    GameLogic& logic = StartTable<Spider>(0);
    PlayerManager::Instance().GetStatistics().UpdatePlayTime();
    // The logic is called directly because the fixture's helper would finish the deal first. The
    // second request then arrives while the deal still holds the table busy.
    logic.NewGame(GameType::Normal, kDay);
    ASSERT_TRUE(game_->isAutoPlay);
    const std::vector<int> dealt = logic.GetRandomCardIds();
    // An unchanged number of reports shows that the ignored request did not announce a level start
    // either.
    const size_t reports = calls_->size();
    logic.NewGame(GameType::Normal, kDay);
    Settle();
    EXPECT_EQ(logic.GetRandomCardIds(), dealt);
    EXPECT_EQ(calls_->size(), reports);
    EXPECT_THAT(announcedStates_, ElementsAre(GameState::Started));
}

TEST_F(GameLogicTest, TheFirstAnnouncedMovePlaysTheGameAndOnlyAPlayedGameCanBeReplayed) {
    GameLogic& logic = StartTable<Spider>(0);
    int occasions = 0;
    InterstitialPacing::Install(std::make_unique<CountingPacing>(occasions));
    NewGame();
    EXPECT_EQ(occasions, 2) << "a new game asks once itself and once when it redeals";
    const std::vector<CardView> dealt = Table();
    logic.ReplayGame();
    EXPECT_THAT(announcedStates_, ElementsAre(GameState::Started)) << "no replay before a move";

    // The stock deal is the first announced move and turns the state from Started to Playing,
    // which is what makes the replay below possible.
    ASSERT_EQ(DealFromStock(), 1);
    EXPECT_EQ(logic.GetGameState(), GameState::Playing);
    score_.AddTime(30);
    // Without a changed table the comparison after the replay would prove nothing.
    ASSERT_NE(Table(), dealt);
    logic.ReplayGame();
    Settle();
    EXPECT_EQ(Table(), dealt);
    EXPECT_EQ(score_.GetScore(), 0);
    EXPECT_EQ(score_.GetStep(), 0);
    EXPECT_EQ(score_.GetTime(), 0);
    EXPECT_EQ(history_.Count(), 0);
    EXPECT_THAT(announcedStates_, ElementsAre(GameState::Started, GameState::Playing, GameState::Started));
}

TEST_F(GameLogicTest, CollectingTheLastRunWinsWithTheBonusHidesTheCardsAndLeavesNothingToUndo) {
    GameLogic& logic = StartTable<Spider>(0);
    NewGame();
    // Seven runs already home, the eighth King to Ace on column 0.
    for (int run = 0; run < 7; ++run) {
        // Run 0 holds ids 12 down to 0, run 1 ids 25 down to 13, and so on, on foundations 10 to
        // 16. Foundation 17 stays free for the eighth run.
        std::vector<int> ids;
        for (int rank = 12; rank >= 0; --rank) ids.push_back(run * 13 + rank);
        Lay(10 + run, ids, 13);
    }
    std::vector<int> last;
    // The eighth suit starts at 7 * 13 = 91, so this run is 103 down to 91 and the 104 cards are
    // all accounted for.
    for (int rank = 12; rank >= 0; --rank) last.push_back(91 + rank);
    Lay(0, last, 13);
    // No card is moved by hand. The announcement alone makes the listener collect the run from
    // column 0 and then test for the win.
    Game::AnnounceCardMove();
    Settle();
    EXPECT_TRUE(logic.IsWin());
    EXPECT_EQ(logic.GetGameState(), GameState::Complete);
    EXPECT_TRUE(log_.Contains("AddExtraScore : 200"));
    EXPECT_EQ(history_.Count(), 0);
    for (const Card* card : Cards()) EXPECT_FALSE(card->gameObject().activeSelf()) << card->Id;
    // The test does not call Save, so the win itself must have stored the finished state.
    EXPECT_EQ(GameSaveHelper::GetGameState(), static_cast<int>(GameState::Complete));
    const int score = score_.GetScore();
    Game::AnnounceCardMove();
    EXPECT_EQ(score_.GetScore(), score) << "the bonus is paid once";
}

TEST_F(GameLogicTest, AGameLeftInTheMiddleIsRestoredExactlyAfterARestart) {
    GameLogic& logic = StartTable<Spider>(0);
    NewGame();
    ASSERT_EQ(DealFromStock(), 1);
    // A hinted move adds a second kind of history entry to the stock deal when the position offers
    // one.
    if (std::optional<CardAndStack> hint = game_->HintTest()) PlayerMove(hint->cardId, hint->stackId);
    score_.AddTime(75);
    ASSERT_EQ(logic.GetGameState(), GameState::Playing);
    logic.Save();

    // The position is copied before the restart, which empties the history and score and replaces
    // the logic object.
    const std::vector<CardView> table = Table();
    const std::vector<RecordSaveData> history = history_.GetSaveData();
    const int score = score_.GetScore(), step = score_.GetStep();
    const std::vector<int> deck = logic.GetRandomCardIds();
    const int code = logic.GetLevelCode();
    ASSERT_FALSE(history.empty());

    GameLogic& restored = RestartTable<Spider>(0);
    restored.LoadLatelyGame();
    EXPECT_EQ(newGameAsks_, 0);
    EXPECT_EQ(restored.GetGameState(), GameState::Playing);
    EXPECT_EQ(Table(), table);
    EXPECT_EQ(history_.GetSaveData(), history);
    EXPECT_EQ(score_.GetScore(), score);
    EXPECT_EQ(score_.GetStep(), step);
    EXPECT_EQ(score_.GetTime(), 75);
    EXPECT_EQ(restored.GetRandomCardIds(), deck);
    EXPECT_EQ(restored.GetLevelCode(), code);
    EXPECT_EQ(restored.GetDateTime(), kDay);
    EXPECT_EQ(restored.GetDifficulty(), 1);

    ASSERT_TRUE(UndoOnce());
    EXPECT_EQ(history_.Count(), int(history.size()) - 1) << "the restored history takes moves back";
}

TEST_F(GameLogicTest, AStoredWonGameComesBackAsUnStartWithItsPosition) {
    GameLogic& logic = StartTable<Spider>(0);
    NewGame();
    ASSERT_EQ(DealFromStock(), 1);
    logic.Save();
    const std::vector<CardView> table = Table();
    // The position is saved while the game is being played, and then just the stored state is
    // overwritten. The cards must come back as they lay even though the state does not.
    GameSaveHelper::SetGameState(static_cast<int>(GameState::Complete));
    GameLogic& restored = RestartTable<Spider>(0);
    restored.LoadLatelyGame();
    EXPECT_EQ(restored.GetGameState(), GameState::UnStart);
    EXPECT_EQ(Table(), table);
}

TEST_F(GameLogicTest, ASavedGameThatDoesNotFitTheTableAsksForANewGame) {
    GameLogic& logic = StartTable<Spider>(0);
    NewGame();
    ASSERT_EQ(DealFromStock(), 1);
    logic.Save();
    struct Case {
        const char* key;
        std::string text;
    };
    // The text has the right 23 piles, and just the card id 999 does not exist. The refusal
    // therefore has to come from checking ids, not from counting piles.
    std::string pilesWithAStrayCard = "[[999]";
    for (int pile = 1; pile < 23; ++pile) pilesWithAStrayCard += ",[]";
    pilesWithAStrayCard += "]";
    // The cases cover an id one past the end of the deck (104 cards end at 103), a negative id,
    // unknown cards in a pile and in the history, and text that does not parse.
    for (const Case& bad :
         {Case{PrefsKey::GameData_RandomCards, "[0,1,104]"}, Case{PrefsKey::GameData_RandomCards, "[-3]"},
          Case{PrefsKey::GameData_Stacks, pilesWithAStrayCard}, Case{PrefsKey::GameData_Records, "[{\"cards\":[500]}]"},
          Case{PrefsKey::GameData_CardState, "not json"}}) {
        GameLogic& restored = RestartTable<Spider>(0);
        // Starting a table does not clear the count, so each case begins at zero.
        newGameAsks_ = 0;
        const std::string good = runtime().prefs().GetString(bad.key);
        runtime().prefs().SetString(bad.key, bad.text);
        restored.LoadLatelyGame();
        EXPECT_EQ(newGameAsks_, 1) << bad.key << " " << bad.text;
        // The good text goes back, and is flushed, before the next restart, so each case loads a
        // save with a single damaged entry.
        runtime().prefs().SetString(bad.key, good);
        runtime().prefs().Flush();
    }
}

TEST_F(GameLogicTest, AGameLeftRightAfterItsDealComesBackDealtAndUnmoved) {
    GameLogic& logic = StartTable<Spider>(0);
    NewGame();
    ASSERT_EQ(DealFromStock(), 1);
    logic.Save();
    const std::vector<CardView> played = Table();
    // A new deal replaces the game on the table and is left before its first move.
    NewGame();
    const std::vector<CardView> dealt = Table();
    // The two tables must differ, or the comparison after the restart could not tell the new deal
    // from the game it replaced.
    ASSERT_NE(dealt, played);
    const std::vector<int> deck = logic.GetRandomCardIds();
    logic.Save();
    EXPECT_EQ(GameSaveHelper::GetGameState(), static_cast<int>(GameState::Started));

    GameLogic& restored = RestartTable<Spider>(0);
    restored.LoadLatelyGame();
    EXPECT_EQ(newGameAsks_, 0);
    EXPECT_EQ(restored.GetGameState(), GameState::Started);
    EXPECT_EQ(Table(), dealt) << "the new deal, not the game it replaced";
    EXPECT_EQ(restored.GetRandomCardIds(), deck);
    EXPECT_EQ(score_.GetStep(), 0);
    EXPECT_EQ(history_.Count(), 0);
}

TEST_F(GameLogicTest, UmentIDNamesTheLevelWithFiveDigitsAtLeast) {
    // Daily ids start with D and normal ones with N. Short numbers are padded with zeros, and a
    // number of six digits keeps them all.
    EXPECT_EQ(GameLogic::UmentID(GameType::Daily, 42), "D00042");
    EXPECT_EQ(GameLogic::UmentID(GameType::Normal, 7), "N00007");
    EXPECT_EQ(GameLogic::UmentID(GameType::Normal, 123456), "N123456");
}

TEST_F(GameLogicTest, TheShuffleKeepsTheDeckAndMostlySeparatesNeighboursOfOneRankOrSuit) {
    StartTable<Spider>(2);
    std::vector<Card::Data> deck;
    for (const Card* card : Cards()) deck.push_back(card->GetData());
    int alike = 0;
    for (int round = 0; round < 20; ++round) {
        std::vector<Card::Data> shuffled = deck;
        GameLogic::Randomize(shuffled);
        std::vector<int> ids;
        for (const Card::Data& data : shuffled) ids.push_back(data.id);
        std::sort(ids.begin(), ids.end());
        ASSERT_EQ(ids, Iota(104));
        // The first pair is left out, which gives 102 pairs a round and 2040 in 20 rounds. The
        // limit below is 102, or 5 percent, where a plain shuffle would give about 600.
        for (size_t i = 1; i + 1 < shuffled.size(); ++i)
            alike += shuffled[i].rank == shuffled[i + 1].rank || shuffled[i].color == shuffled[i + 1].color;
    }
    // A plain shuffle puts about 30% of neighbours together; drawing again up to ten times leaves very few.
    EXPECT_LT(alike, 20 * 102 / 20);
    std::vector<Card::Data> none;
    // An empty deck and a single card have no neighbour to compare, so both must pass through
    // unharmed.
    GameLogic::Randomize(none);
    std::vector<Card::Data> one{deck[0]};
    GameLogic::Randomize(one);
    EXPECT_EQ(one[0], deck[0]);
}

}  // namespace
}  // namespace TorvelGame::testing
