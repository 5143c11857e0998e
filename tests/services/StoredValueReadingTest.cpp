/*
 * Checks what PlayerPrefsHelper returns when the preference store holds values of a wrong type,
 * out of range, malformed or too large. The rules and fallbacks depend on the key, so the cases
 * are tables of key, stored value and expected reading, many of them just on either side of a
 * limit. StoreRaw puts values into the SQLite file while the game's runtime is down; the text and
 * JSON cases go through the running store instead. Reading a bad value must leave it in the store.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <string>

#include "platform/PreferenceStore.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"
#include "tests/support/TestRuntime.h"

namespace TorvelGame {
namespace {

using testsupport::LogCapture;

class StoredValueReadingTest : public testsupport::RuntimeTest {
protected:
    // Writes straight into the file, as another program or version would, then starts the game's store on it.
    void StoreRaw(const std::string& key, const std::string& sqlValue) {
        // Ends the runtime that uses this file before a second connection changes it; the Restart
        // below then starts a store on the changed data.
        runtime_.reset();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dataDir() + "/prefs.sqlite").c_str(), &db), SQLITE_OK);
        // The value column has no declared type, so SQLite keeps each literal as it is: '12' stays
        // text, 1.5 a real and x'01' a blob. The value is pasted in as SQL, which is why a text
        // must bring its own quotes.
        const std::string sql =
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
            "INSERT OR REPLACE INTO prefs VALUES('" +
            key + "', " + sqlValue + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
        Restart();
    }
};

struct IntCase {
    const char* key;
    const char* stored;  // SQL literal
    int expected;
};

TEST_F(StoredValueReadingTest, AnIntegerOutsideItsKeysValuesOrOfAnotherTypeReadsAsTheFallback) {
    // The largest int, 2147483647, is kept, while one more falls back to 0 instead of wrapping
    // round. Limits and fallbacks differ by key: Player_GameSelected keeps 5 but turns 0 and 6
    // into 2, and GameData_Difficulty keeps 11 but turns 3 into 0. Setting_Sound passes 7 through
    // unchanged. The last key contains a date, so its rule must be found without an exact name.
    const IntCase cases[] = {
        {PrefsKey::Wining_Code, "2147483647", INT_MAX},
        {PrefsKey::Wining_Code, "2147483648", 0},
        {PrefsKey::Wining_Code, "-1", 0},
        {PrefsKey::Wining_Code, "'12'", 0},
        {PrefsKey::Wining_Code, "1.5", 0},
        {PrefsKey::Wining_Code, "x'01'", 0},
        {PrefsKey::Player_GameSelected, "0", 2},
        {PrefsKey::Player_GameSelected, "5", 5},
        {PrefsKey::Player_GameSelected, "6", 2},
        {PrefsKey::Player_GameSelected, "-9223372036854775808", 2},
        {PrefsKey::GameData_Difficulty, "3", 0},
        {PrefsKey::GameData_Difficulty, "11", 11},
        {PrefsKey::GameData_State, "4", 0},
        {PrefsKey::Setting_Sound, "7", 7},
        {"Player_OneDayAdTimes2024-3-7", "-2", 0},
    };
    for (const IntCase& c : cases) {
        StoreRaw(c.key, c.stored);
        EXPECT_EQ(PlayerPrefsHelper::GetInt(c.key), c.expected) << c.key << " = " << c.stored;
    }
}

TEST_F(StoredValueReadingTest, ADamagedValueIsLoggedOnceAndLeftInTheStore) {
    StoreRaw(PrefsKey::Player_PlayTime, "'many'");
    LogCapture log;
    // The message comes once for three reads, but each of the reads has to return the fallback.
    for (int read = 0; read < 3; ++read) EXPECT_EQ(PlayerPrefsHelper::GetInt(PrefsKey::Player_PlayTime), 0);
    EXPECT_EQ(log.Count("'Player_PlayTime' holds"), 1);
    EXPECT_FALSE(runtime().prefs().hasPendingChanges());
    // Read from the store itself, without the helper's checks, to show that the damaged text is
    // still there.
    EXPECT_EQ(runtime().prefs().GetString(PrefsKey::Player_PlayTime), "many");
}

TEST_F(StoredValueReadingTest, UnknownKeysAreNamedOnceAndFamiliesAreKnown) {
    StoreRaw("Player_Daily_Month_2024_3", "'[]'");
    StoreRaw("SomeoneElses_Key", "1");
    // Both rows were stored, and the runtime restarted, before capturing begins, so the message
    // about the unknown key has to come from the reads below.
    LogCapture log;
    PlayerPrefsHelper::GetInt(PrefsKey::Wining_Code);
    PlayerPrefsHelper::GetInt(PrefsKey::Wining_Code);
    EXPECT_EQ(log.Count("unknown key 'SomeoneElses_Key' ignored"), 1);
    // The year and month vary in this key, so it is recognised by its family and not by its full
    // name.
    EXPECT_FALSE(log.Contains("unknown key 'Player_Daily_Month_2024_3'"));
    EXPECT_EQ(runtime().prefs().GetInt("SomeoneElses_Key"), 1);
}

struct TextCase {
    const char* key;
    std::string stored;
    std::string expected;
};

TEST_F(StoredValueReadingTest, ATextOfTheWrongFormOrLengthReadsAsEmpty) {
    // GameData_Time must be a plain non-negative number that fits an int, so 2147483648 and 1e3
    // both fail. GameData_Date must be a real day written month/day/year: 02/29/2024 passes
    // because 2024 is a leap year, 02/30/2024 does not exist, and 12/31/1969 lies one day before
    // the earliest accepted date in the table. A language of 65 characters is too long.
    const TextCase cases[] = {
        {PrefsKey::GameData_Time, "95", "95"},
        {PrefsKey::GameData_Time, "-3", ""},
        {PrefsKey::GameData_Time, "2147483648", ""},
        {PrefsKey::GameData_Time, "1e3", ""},
        {PrefsKey::GameData_Date, "02/29/2024", "02/29/2024"},
        {PrefsKey::GameData_Date, "01/01/1970", "01/01/1970"},
        {PrefsKey::GameData_Date, "12/31/1969", ""},
        {PrefsKey::GameData_Date, "02/30/2024", ""},
        {PrefsKey::GameData_Date, "13/01/2024", ""},
        {PrefsKey::GameData_Date, "2024/01/01", ""},
        {PrefsKey::Setting_Language, "German", "German"},
        {PrefsKey::Setting_Language, std::string(65, 'a'), ""},
    };
    for (const TextCase& c : cases) {
        runtime().prefs().SetString(c.key, c.stored);
        EXPECT_EQ(PlayerPrefsHelper::GetString(c.key), c.expected) << c.key << " = " << c.stored;
    }
    // A wrong type this time: the integer 3 must not be turned into the text "3".
    runtime().prefs().SetInt(PrefsKey::Setting_Language, 3);
    EXPECT_EQ(PlayerPrefsHelper::GetString(PrefsKey::Setting_Language), "");
}

struct JsonCase {
    const char* key;
    std::string stored;
    std::optional<std::string> expected;  // the value's dump; none for no value
};

TEST_F(StoredValueReadingTest, JsonIsCheckedForItsKeysShapeAndSize) {
    // Left open at the end: each case adds the last entry and the bracket, so that this one entry
    // decides the outcome.
    const std::string month31 = "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,";
    // Plain arrays are taken or refused as a whole: one 3 among the card states, or one number
    // above the int range, gives no value. The 10000 nested brackets and the text of 2 << 20
    // characters, 2 MiB, try depth and size. Lists of records and ids are filtered instead: the
    // record with score -5 and the bare 7 are dropped, and [1,"2",3.5,4] becomes [1,4].
    const JsonCase cases[] = {
        {PrefsKey::GameData_CardState, "[0,1,2]", "[0,1,2]"},
        {PrefsKey::GameData_CardState, "[0,1,3]", std::nullopt},
        {PrefsKey::GameData_CardState, "[0,1", std::nullopt},
        {PrefsKey::GameData_Stacks, "[[1],[2147483648]]", std::nullopt},
        {PrefsKey::GameData_Stacks, std::string(10000, '[') + std::string(10000, ']'), std::nullopt},
        {PrefsKey::GameData_Stacks, "[[1],[\"" + std::string(2 << 20, 'x') + "\"]]", std::nullopt},
        {"Player_Daily_Month_2024_2", month31 + "7]", month31 + "7]"},
        {"Player_Daily_Month_2024_2", month31 + "-7]", std::nullopt},
        {"Player_Daily_Month_2024_2", month31 + "1.5]", std::nullopt},
        // Lists of records keep their sound entries.
        {PrefsKey::Player_GameToday,
         R"([{"score":5,"step":1,"time":2,"day":"2024-3-7","difficulty":1},{"score":-5,"step":1,"time":2,"day":"2024-3-7","difficulty":1},7])",
         R"([{"day":"2024-3-7","difficulty":1,"score":5,"step":1,"time":2}])"},
        {PrefsKey::Setting_ThemeUnLockIds, R"([1,"2",3.5,4])", "[1,4]"},
        {PrefsKey::Player_Statistics, R"({"3":{},"1":{"difficulty":1,"gamePlayed":-1}})", std::nullopt},
    };
    for (const JsonCase& c : cases) {
        runtime().prefs().SetString(c.key, c.stored);
        std::optional<nlohmann::json> value = PlayerPrefsHelper::GetJson(c.key);
        // Keeps a failure message readable, as the longest input runs to 2 MiB.
        const std::string shown = c.stored.substr(0, 80);
        if (!c.expected) {
            EXPECT_FALSE(value) << c.key << " = " << shown;
            continue;
        }
        // Stops the test here, because the next line dereferences the value.
        ASSERT_TRUE(value) << c.key << " = " << shown;
        // nlohmann::json sorts object keys, so the expected record starts with "day" although the
        // stored one starts with "score".
        EXPECT_EQ(value->dump(), *c.expected) << c.key;
    }
}

}  // namespace
}  // namespace TorvelGame
