// The real program starting on stored data that another program, version or a damaged disk left behind.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/e2e/HeadlessSpider.h"
#include "tests/support/TestRuntime.h"

namespace {

using e2e::HeadlessSpider;
using e2e::json;

// Starts the program on a data folder whose prefs.sqlite was altered or spoilt beforehand, then
// checks what the player sees and what stays on disk. Each test ends one run before it changes or
// checks the store, and a second run on the same folder shows what was left behind. StoredTexts
// reads the table through SQLite itself, not through the program.
std::map<std::string, std::string> StoredTexts(const std::string& file) {
    std::map<std::string, std::string> values;
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* rows = nullptr;
    // quote() gives each value as an SQL literal, so types are compared too: 0.5 differs from
    // '0.5', the blob reads X'00FF' instead of ending at its zero byte, and a NULL arrives as
    // text, not as a null pointer.
    sqlite3_prepare_v2(db, "SELECT key, quote(value) FROM prefs", -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW)
        values[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return values;
}

void Execute(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// The texts of the open toast, if one is open.
std::vector<std::string> ToastTexts(const json& dump) {
    std::vector<std::string> texts;
    for (const json& object : dump["objects"])
        if (object["path"].get<std::string>().find("UIToast") != std::string::npos && object.contains("text"))
            texts.push_back(object["text"]);
    return texts;
}

class StoredValuesStartTest : public ::testing::Test {
protected:
    std::string File() const { return folder + "/prefs.sqlite"; }
    testsupport::TempDir data;
    // Built from data, so it must stay declared after it: members are initialised in declaration
    // order.
    std::string folder = data.path() + "/data";
};

TEST_F(StoredValuesStartTest, OddValuesCostNothingElseAndTheSavedGameComesBack) {
    std::filesystem::create_directories(folder);
    {
        HeadlessSpider spider(folder);
        spider.Send("wait 6");
        const json start = spider.Peek("game");
        // The tap on this card is the one move that step 1 stands for after the restart.
        const json& stockTop = start["game"]["piles"].back()["cards"].back();
        spider.Tap(e2e::Centre(stockTop["rect"]));
        spider.Send("wait 2\nbackground");
        ASSERT_EQ(spider.Quit().exitCode, 0);
    }
    // A fraction, 2147483648 (one more than a signed 32-bit integer holds), a negative number and
    // a blob; REPLACE overwrites a row the first run may have stored.
    Execute(File(),
            "INSERT OR REPLACE INTO prefs VALUES('Setting_Sound', 0.5), ('Player_Statistics', 2147483648),"
            "('Wining_Code', -7), ('another_programs_key', x'00ff')");
    const auto before = StoredTexts(File());

    HeadlessSpider spider(folder);
    spider.Send("wait 6");
    const json play = spider.Peek("game play");
    EXPECT_EQ(play["game"]["state"], "Playing") << "the saved game";
    EXPECT_EQ(play["game"]["step"], 1);
    spider.Send("background");
    ASSERT_EQ(spider.Quit().exitCode, 0);

    EXPECT_FALSE(std::filesystem::exists(File() + ".unreadable"));
    const auto after = StoredTexts(File());
    // Goes through the earlier keys only, so the second run may add new ones.
    for (const auto& [key, value] : before) {
        if (key.starts_with("GameData_")) continue;  // saved again on the way to the background
        ASSERT_TRUE(after.count(key)) << key;
        EXPECT_EQ(after.at(key), value) << key << ": nothing rewrites a value the player did not change";
    }
}

TEST_F(StoredValuesStartTest, AStoreSQLiteCannotReadIsSetAsideAndThePlayerIsToldOnce) {
    std::filesystem::create_directories(folder);
    // These bytes lack the fixed header that begins every SQLite database. The temporary stream
    // closes with this statement, so they are written before the program starts.
    std::ofstream(File(), std::ios::binary) << std::string(4096, '\x5a');
    {
        HeadlessSpider spider(folder);
        spider.Send("wait 4.6");
        EXPECT_EQ(ToastTexts(spider.Dump()),
                  std::vector<std::string>{
                      "Your saved progress could not be read, so it was set aside and the game starts afresh."});
        ASSERT_EQ(spider.Quit().exitCode, 0);
    }
    EXPECT_TRUE(std::filesystem::exists(File() + ".unreadable"));

    HeadlessSpider again(folder);
    // The same wait as before, so the list is empty at the moment when the toast showed last time.
    again.Send("wait 4.6");
    EXPECT_TRUE(ToastTexts(again.Dump()).empty());
    ASSERT_EQ(again.Quit().exitCode, 0);
}

}  // namespace
