/*
 * Runs the level builder from JSON level files to the finished database and reads the result back
 * as the game does. The fixture writes a good set of files into a temporary folder. LevelHelper
 * reads and checks them on construction, BulidLevelTable fills one table per difficulty, and by
 * the end of QueryAll the database has moved to the asset path, where LevelDatabase and
 * LevelManager use it. The second test spoils one file at a time and expects construction to fail
 * with no database left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/GameObject.h"
#include "platform/SqliteDatabase.h"
#include "platform/Strings.h"
#include "player/LevelManager.h"
#include "tests/support/TestRuntime.h"
#include "tools/levelbuilder/LevelHelper.h"

using TorvelGame::Level;
using TorvelGame::LevelHelper;
using TorvelGame::LevelManager;

namespace {

namespace fs = std::filesystem;

// One level entry as FileText writes it. Cards and moves are raw JSON text, so a test can put in
// broken values as easily as good ones.
struct Entry {
    int id;
    int rate;
    int steps;
    std::string cards;  // JSON array text
    std::string moves = R"(["T:0-5-1", "M:0"])";
};

// Holds the ids from 0 to size - 1 in order, a valid permutation: DeckJson(3) gives [0,1,2].
std::string DeckJson(int size) {
    std::string text = "[";
    for (int i = 0; i < size; ++i) text += (i ? "," : "") + std::to_string(i);
    return text + "]";
}

std::string FileText(const std::vector<Entry>& entries) {
    std::string text = "[";
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // Only {0} to {5} are placeholders; the outer braces belong to the JSON object. {0} is the
        // comma that goes before each entry but the first.
        text +=
            platform::Format(R"({0}{"id":{1},"difficulty":2,"cards":{2},"steps":{3},"moves":{4},"difficultyRate":{5}})",
                             i ? "," : "", e.id, e.cards, e.steps, e.moves, e.rate);
    }
    return text + "]";
}

// Level files in a temporary folder: small ones for the one- and two-suit and Zandor tables, and a four-suit
// file of 10,000 entries whose rating is the reverse of its id, so that sorting turns it round.
class LevelHelperTest : public testsupport::RuntimeTest {
protected:
    LevelHelperTest() { WriteGoodFiles(); }

    // Also serves to repair the folder after a spoiled file: opening a stream truncates its file,
    // and a removed one is created again.
    void WriteGoodFiles() {
        fs::create_directories(levels());
        const std::string spider = DeckJson(104), zandor = DeckJson(48);
        // Ids 12 and 13 share the rating 10, so the steps decide: 90 comes before 120, and the
        // sorted order is 13, 12, 11.
        Write("spider_1.txt", {{11, 30, 100, spider}, {12, 10, 120, spider}, {13, 10, 90, spider}});
        Write("spider_2.txt", {{21, 5, 100, spider}});
        std::vector<Entry> fourSuits;
        // Id 0 is rated 10000 and id 9999 is rated 1. The empty move list gives these deals no
        // solution to look up.
        for (int id = 0; id < 10000; ++id) fourSuits.push_back({id, 10000 - id, 100, spider, "[]"});
        Write("spider_4.txt", fourSuits);
        Write("zandor_1.txt", {{31, 1, 1, zandor}, {32, 0, 1, zandor}});
        Write("zandor_2.txt", {{41, 1, 1, zandor}});
    }

    std::string levels() const { return dataDir() + "/Level_Json"; }
    std::string asset() const { return dataDir() + "/level.bytes"; }
    LevelHelper::Folders folders() const { return {levels(), dataDir(), asset()}; }
    void Write(const std::string& name, const std::vector<Entry>& entries) { WriteText(name, FileText(entries)); }
    // Takes any text, so a test can also write a file that is not valid JSON. The stream closes
    // within the statement, before a LevelHelper reads the file.
    void WriteText(const std::string& name, const std::string& text) { std::ofstream(levels() + "/" + name) << text; }

    testsupport::LogCapture log;
};

// Code is the id from the level file, whereas Level::Id is the row number in the table, counted
// from 1.
std::vector<int> Codes(const std::vector<Level>& levels) {
    std::vector<int> codes;
    for (const Level& level : levels) codes.push_back(level.Code);
    return codes;
}

TEST_F(LevelHelperTest, BuildsOneTableOfSortedDealsPerDifficultyAndHandsTheDatabaseOver) {
    {
        LevelHelper helper(folders());
        // The counts are those of spider 1, 2 and 4, then zandor 1 and 2. The four-suit file is
        // already cut from 10,000 entries to 5000 at this point.
        EXPECT_TRUE(log.Contains("LoadLevelOriginData! 3 1 5000 2 1"));
        helper.BulidLevelTable();

        EXPECT_EQ(Codes(helper.Query("Level_1")), (std::vector<int>{13, 12, 11}));
        std::vector<Level> fourSuits = helper.Query("Level_4");
        ASSERT_EQ(fourSuits.size(), 5000u);
        // Sorted by rating, the ids run from 9999 down to 0. The table keeps the harder half,
        // positions 5000 to 9999, which hold ids 4999 down to 0.
        EXPECT_EQ(fourSuits.front().Code, 4999);
        EXPECT_EQ(fourSuits.back().Code, 0);
        EXPECT_EQ(Codes(helper.Query("Level_10")), (std::vector<int>{32, 31}));
        const Level first = helper.Query("Level_1").front();
        EXPECT_EQ(first.Id, 1);
        EXPECT_EQ(first.Step, 90);
        EXPECT_EQ(first.Active, 1);
        EXPECT_EQ(first.GetCardIds()->size(), 104u);

        helper.QueryAll();
        EXPECT_TRUE(log.Contains("list_4 : 5000"));
        EXPECT_TRUE(log.Contains("list_11 : 1"));
        EXPECT_TRUE(log.Contains("move success : " + asset()));
    }
    // The database was moved rather than copied, so no working file stays in the data folder.
    EXPECT_FALSE(fs::exists(dataDir() + "/myLevel.sqlite"));
    {
        // A deal is found by its code without reading the whole table.
        platform::SqliteDatabase database(asset(), platform::SqliteDatabase::Mode::ReadOnly);
        platform::SqliteStatement plan =
            database.Prepare("EXPLAIN QUERY PLAN SELECT W.Id, W.Code, W.Cards FROM Level_4 W WHERE W.Code = ?");
        ASSERT_TRUE(plan.Step());
        // SQLite names the index in the detail text of the plan; a plain table scan would name
        // none. An index holding all the selected columns would read "USING COVERING INDEX" and
        // fail this check.
        EXPECT_NE(plan.Text("detail").find("USING INDEX"), std::string::npos) << plan.Text("detail");
    }

    // The game reads what the builder wrote.
    platform::GameObject* object = platform::GameObject::Create("LevelDBManager");
    object->SetTag(TorvelGame::LevelDatabase::TAG);
    // LevelManager is handed neither path nor object, so the tagged object must carry the database
    // before the first query.
    object->AddComponent<TorvelGame::LevelDatabase>(asset());
    LevelManager& manager = LevelManager::Instance();
    // Every deal of a table carries its recorded solution; a deal left out of the tables has none.
    EXPECT_EQ(manager.GetSolution(1, 12), (std::vector<std::string>{"T:0-5-1", "M:0"}));
    EXPECT_EQ(manager.GetSolution(4, 4000), std::nullopt) << "a deal solved by no moves";
    EXPECT_EQ(manager.GetSolution(4, 5000), std::nullopt) << "beyond the four-suit slice";
    EXPECT_EQ(manager.GetSolution(1, 99), std::nullopt);
    ASSERT_TRUE(manager.GetLevel(4, 4000));
    // Row 1 holds id 4999, so id 4000 is in row 4999 - 4000 + 1 = 1000.
    EXPECT_EQ(manager.GetLevel(4, 4000)->Id, 1000);
    EXPECT_FALSE(manager.GetLevel(4, 5000)) << "beyond the four-suit slice";
    EXPECT_TRUE(manager.GetLevel(11, 41));
}

TEST_F(LevelHelperTest, ABadLevelFileStopsTheBuildNamingFileEntryAndProblem) {
    const std::string spider = DeckJson(104);
    std::string shortDeck = spider;
    // 103 is the highest id, so ",103" occurs only at the end. Cutting its four characters leaves
    // 103 cards, one too few.
    shortDeck.replace(shortDeck.find(",103"), 4, "");
    std::vector<Entry> shortFourSuits;
    for (int id = 0; id < 9999; ++id) shortFourSuits.push_back({id, 0, 100, spider, "[]"});
    struct Case {
        std::string name;
        std::function<void()> spoil;
        // A part of the expected error text. Entries are counted from 0, so "entry 1" is the
        // second one in the file.
        std::string message;
    };
    const Case cases[] = {
        {"not JSON", [&] { WriteText("spider_1.txt", "[{"); }, "spider_1.txt: the text is not JSON"},
        {"not an array", [&] { WriteText("spider_2.txt", R"({"id": 1})"); },
         "spider_2.txt: the text is not a JSON array"},
        {"missing member", [&] { WriteText("spider_1.txt", R"([{"id": 1, "cards": []}])"); },
         "spider_1.txt: entry 0: member \"difficulty\" is missing"},
        {"short deck",
         [&] {
             Write("spider_1.txt", {{11, 1, 1, spider}, {12, 1, 1, shortDeck}});
         },
         "spider_1.txt: entry 1 (id 12): \"cards\" is not a permutation of the card ids 0 to 103"},
        {"bad move",
         [&] {
             // The first move is well formed, so the error has to name the second, which lacks the
             // colon after T.
             Write("spider_2.txt", {{11, 1, 1, spider, R"(["T:1-2-3", "T2-5-7"])"}});
         },
         "spider_2.txt: entry 0 (id 11): move \"T2-5-7\""},
        {"repeated id",
         [&] {
             Write("spider_1.txt", {{11, 1, 1, spider}, {11, 2, 1, spider}});
         },
         "spider_1.txt: entry 1 (id 11): the id of entry 0 again"},
        {"Spider deck in Zandor",
         [&] {
             Write("zandor_1.txt", {{31, 1, 1, spider}});
         },
         "zandor_1.txt: entry 0 (id 31): \"cards\" is not a permutation of the card ids 0 to 47"},
        {"short four-suit file", [&] { Write("spider_4.txt", shortFourSuits); },
         "spider_4.txt: 9999 entries, the four-suit table needs at least 10000"},
        {"missing file", [&] { fs::remove(levels() + "/spider_2.txt"); }, "spider_2.txt: cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left a spoiled file behind, and its error could hide the one expected
        // now.
        WriteGoodFiles();
        c.spoil();
        try {
            // Construction alone has to throw; the line after it is reached only when no error
            // came.
            LevelHelper helper(folders());
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        // A bad file must be found before there is any output, so neither the asset nor the
        // working database may exist.
        EXPECT_FALSE(fs::exists(asset()));
        EXPECT_FALSE(fs::exists(dataDir() + "/myLevel.sqlite"));
    }
}

}  // namespace
