/*
 * Checks that preferences survive on disk and that a bad or busy file costs the player as little
 * as possible. Changes gather in a PreferenceStore until Flush writes them to an SQLite file, so
 * the tests flush, open a second store on the same path and read back. Some look at the file
 * directly, through SQLite or byte by byte. Others put garbage, a foreign database or a locked
 * file in the store's way, or kill a process in the middle of a flush. The last two check that the
 * runtime flushes by itself.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/PreferenceStore.h"
#include "platform/Strings.h"
#include "tests/support/TestRuntime.h"

namespace {

using platform::PreferenceStore;
using testsupport::LogCapture;
using testsupport::TempDir;

using testsupport::ReadFile;

// The temporary stream closes at the end of the statement, so the bytes are in the file when this
// returns. Binary mode keeps them unchanged.
void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A failed ASSERT leaves only this function; the calling test records the failure and runs on.
void MakeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    std::string path() const { return dir_.path() + "/prefs.sqlite"; }
    // GoogleTest builds a new fixture for each test, so each one starts with a folder of its own.
    TempDir dir_;
};

TEST_F(PreferenceStoreTest, FlushedValuesSurviveReopeningAndUnflushedOnesDoNot) {
    {
        PreferenceStore store(path());
        store.SetInt("wins", 3);
        store.SetString("name", "日本語 'quoted'");
        store.SetInt("gone", 1);
        store.Flush();
        // The key is already in the file by now, so the second flush has to remove a stored row
        // and not merely forget a pending value.
        store.DeleteKey("gone");
        store.SetInt("wins", 4);
        EXPECT_TRUE(store.hasPendingChanges());
        store.Flush();
        EXPECT_FALSE(store.hasPendingChanges());
        // The store is destroyed with this change still pending, and its destructor must not write
        // it.
        store.SetInt("unflushed", 9);
    }
    PreferenceStore reopened(path());
    EXPECT_EQ(reopened.GetInt("wins"), 4);
    EXPECT_EQ(reopened.GetString("name"), "日本語 'quoted'");
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_FALSE(reopened.HasKey("unflushed"));
}

TEST_F(PreferenceStoreTest, ReadsOfTheOtherTypeGiveTheDefault) {
    PreferenceStore store(path());
    store.SetInt("number", 5);
    store.SetString("text", "12");
    // Types are not converted in either direction: the text "12" does not read as the number 12,
    // and a mismatch acts like a missing key.
    EXPECT_EQ(store.GetString("number", "none"), "none");
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
}

TEST_F(PreferenceStoreTest, DeleteAllThenWritesKeepsOnlyTheNewWrites) {
    {
        PreferenceStore store(path());
        store.SetInt("old", 1);
        store.SetInt("kept", 1);
        store.Flush();
        store.DeleteAll();
        // Written after DeleteAll, so it must outlive the deletion although both reach the file in
        // the same flush.
        store.SetInt("kept", 2);
        // Reads follow the pending deletion at once, before the file knows of it.
        EXPECT_FALSE(store.HasKey("old"));
        store.Flush();
    }
    PreferenceStore reopened(path());
    EXPECT_FALSE(reopened.HasKey("old"));
    EXPECT_EQ(reopened.GetInt("kept"), 2);
}

// One kind of file that the store cannot use; make writes it at the given path before a store is
// opened there.
struct ForeignFile {
    const char* name;
    void (*make)(const std::string& path);
};

class PreferenceStoreForeignFileTest : public PreferenceStoreTest, public ::testing::WithParamInterface<ForeignFile> {};

TEST_P(PreferenceStoreForeignFileTest, IsMovedAsideAndReplacedByAnEmptyStore) {
    GetParam().make(path());
    // Taken before the store opens the file, to prove later that the file moved aside is the same
    // byte for byte.
    const std::string original = ReadFile(path());
    LogCapture log;
    {
        PreferenceStore store(path());
        EXPECT_FALSE(store.HasKey("wins"));
        EXPECT_EQ(store.movedAsideTo(), path() + ".unreadable");
        store.SetInt("wins", 1);
        store.Flush();
    }
    EXPECT_TRUE(log.Contains("moved to " + path() + ".unreadable"));
    EXPECT_EQ(ReadFile(path() + ".unreadable"), original);
    PreferenceStore reopened(path());
    EXPECT_EQ(reopened.GetInt("wins"), 1);
    // The replacement is a proper store, so opening it again moves nothing.
    EXPECT_EQ(reopened.movedAsideTo(), "");
}

// The first file is no database at all. The second is a sound SQLite database whose prefs table
// lacks the key and value columns, so the check has to go beyond opening the file.
INSTANTIATE_TEST_SUITE_P(
    Files, PreferenceStoreForeignFileTest,
    ::testing::Values(
        ForeignFile{"Garbage", [](const std::string& p) { WriteFile(p, std::string(3000, '\x7f') + "not sqlite"); }},
        ForeignFile{"PreferenceTableWithoutItsColumns",
                    [](const std::string& p) { MakeDatabase(p, "CREATE TABLE prefs(k TEXT, v BLOB)"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A value another program or version wrote must not cost the player every other value.
TEST_F(PreferenceStoreTest, OddValuesAreIgnoredOneByOneAndStayInTheFileUntilWritten) {
    // The value column has no declared type, so SQLite keeps each value as the type it was
    // inserted with. An extra column and a second table must not make the file count as foreign.
    MakeDatabase(path(),
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, value, written TEXT);"
                 "CREATE TABLE other(x); INSERT INTO other VALUES(1);"
                 "INSERT INTO prefs(key, value) VALUES('wins', 7), ('real', 1.5), ('blob', x'00ff'),"
                 "('big', 4294967296), ('small', -2147483649), ('name', 'Ann')");
    LogCapture log;
    {
        PreferenceStore store(path());
        EXPECT_EQ(store.movedAsideTo(), "");
        EXPECT_EQ(store.GetInt("wins"), 7);
        EXPECT_EQ(store.GetString("name"), "Ann");
        EXPECT_FALSE(store.HasKey("real"));
        EXPECT_FALSE(store.HasKey("blob"));
        EXPECT_EQ(store.FindInt("big"), 4294967296);
        // 4294967296 is 2 to the power of 32; cut down to 32 bits it would read as 0, so the
        // default must come back instead. The small one is just one below the lowest int.
        EXPECT_EQ(store.GetInt("big", -1), -1) << "does not fit an int";
        EXPECT_EQ(store.GetInt("small", -1), -1);
        store.SetInt("wins", 8);
        store.SetInt("real", 2);
        store.Flush();
    }
    // These are the real and the blob. The two numbers out of int range are still integers and are
    // not reported.
    EXPECT_EQ(log.Count("neither integer nor text; ignored"), 2);
    EXPECT_FALSE(std::filesystem::exists(path() + ".unreadable"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &db), SQLITE_OK);
    auto typeOf = [&](const char* key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT typeof(value) FROM prefs WHERE key = ?1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
        // The text belongs to the statement, so it is copied into a string before the statement is
        // finalized.
        std::string type = sqlite3_step(statement) == SQLITE_ROW
                               ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                               : "absent";
        sqlite3_finalize(statement);
        return type;
    };
    EXPECT_EQ(typeOf("real"), "integer") << "written by the game";
    EXPECT_EQ(typeOf("blob"), "blob") << "never written, so left as it was";
    EXPECT_EQ(typeOf("big"), "integer");
    EXPECT_EQ(sqlite3_exec(db, "SELECT x FROM other", nullptr, nullptr, nullptr), SQLITE_OK) << "left alone";
    sqlite3_close(db);
}

// Each store here lives only long enough to find the garbage and move it aside; the second time
// the name is taken and a numbered one is used.
TEST_F(PreferenceStoreTest, SecondUnreadableFileDoesNotOverwriteTheFirstOneMovedAside) {
    WriteFile(path(), "first garbage");
    { PreferenceStore store(path()); }
    WriteFile(path(), "second garbage");
    { PreferenceStore store(path()); }
    EXPECT_EQ(ReadFile(path() + ".unreadable"), "first garbage");
    EXPECT_EQ(ReadFile(path() + ".unreadable.1"), "second garbage");
}

// Another program holding the file (a second copy of the game, a tool) must not cost the player the data.
TEST_F(PreferenceStoreTest, AFileLockedByAnotherConnectionIsLeftInPlaceAndReadOnceFree) {
    MakeDatabase(path(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('wins', 7)");
    // Read before the other connection opens the file. On POSIX, closing any descriptor of a file
    // drops the locks the process holds on it, so reading it later would release SQLite's lock.
    const std::string original = ReadFile(path());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading as well as writing, so the
    // store can learn nothing about the file.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    {
        PreferenceStore store(path());
        EXPECT_FALSE(store.HasKey("wins"));
        store.SetInt("wins", 1);
        store.Flush();
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(log.Contains("the game plays on without saving"));
    EXPECT_FALSE(std::filesystem::exists(path() + ".unreadable"));
    // The value 1 set during the lock stayed in memory; the file is unchanged and still gives 7
    // below.
    EXPECT_EQ(ReadFile(path()), original);
    PreferenceStore reopened(path());
    EXPECT_EQ(reopened.GetInt("wins"), 7);
}

TEST_F(PreferenceStoreTest, WithoutAUsableFileWorksInMemory) {
    LogCapture log;
    PreferenceStore store(dir_.path() + "/no/such/folder/prefs.sqlite");
    store.SetInt("wins", 2);
    // With nowhere to write, a flush must neither fail the caller nor lose the values in memory.
    store.Flush();
    EXPECT_EQ(store.GetInt("wins"), 2);
    EXPECT_TRUE(log.Contains("the game plays on without saving"));
}

// The child flushes rounds of many keys, all set to the round number, and reports each completed round on a
// pipe; it is killed at varying points inside a flush. Every key must then hold the same round, at least the
// last one reported.
TEST_F(PreferenceStoreTest, ProcessKilledDuringFlushLeavesExactlyAFlushedState) {
    // Many keys make a flush long enough to be hit in the middle, and make a half-written round
    // show up as keys that disagree.
    constexpr int kKeys = 4000;
    int lastReported = 0;
    for (double fractionOfFlush : {0.1, 0.5, 0.9}) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            // Opened after the fork, because an SQLite connection must not be carried over into a
            // child process.
            PreferenceStore store(path());
            // Goes on from the round the previous kill left in the file. Rounds start at 1, since
            // readRound uses 0 to say that there is nothing more.
            for (int round = store.GetInt("key0") + 1;; ++round) {
                for (int k = 0; k < kKeys; ++k) store.SetInt(platform::Format("key{0}", k), round);
                store.Flush();
                // Reported only after the flush has returned, so a number in the pipe vouches for
                // a finished round. _exit ends the child without running the test's cleanup in it.
                if (write(report[1], &round, sizeof round) != sizeof round) _exit(1);
            }
        }
        // The parent must give up its copy of the write end; otherwise read would wait forever
        // after the child's death and the draining loop would not end.
        close(report[1]);
        auto readRound = [&] {
            int round = 0;
            if (read(report[0], &round, sizeof round) != sizeof round) return 0;
            lastReported = round;
            return round;
        };
        ASSERT_GT(readRound(), 0);
        // Timing starts after the first round, which also includes opening the store, so the
        // measured time is that of an ordinary round.
        auto started = std::chrono::steady_clock::now();
        ASSERT_GT(readRound(), 0);
        auto flushTime = std::chrono::steady_clock::now() - started;
        ASSERT_GT(readRound(), 0);
        // Sleeps for part of a round: with 40 ms measured and 0.5, the kill comes about 20 ms into
        // the next one.
        std::this_thread::sleep_for(flushTime * fractionOfFlush);
        kill(child, SIGKILL);
        // Waits until the child is gone, and its file locks with it, before the file is opened
        // again.
        waitpid(child, nullptr, 0);
        // Rounds completed before the kill may still wait in the pipe.
        while (readRound() > 0) continue;
        close(report[0]);

        PreferenceStore after(path());
        const int round = after.GetInt("key0");
        EXPECT_GE(round, lastReported);
        // The kill can fall between the end of a flush and its report. If 5 was the last number
        // read, the file may hold 5 or 6, but no other round.
        EXPECT_LE(round, lastReported + 1);
        int mismatched = 0;
        // Each comparison adds 1 for a key that differs from key0.
        for (int k = 0; k < kKeys; ++k) mismatched += after.GetInt(platform::Format("key{0}", k)) != round;
        EXPECT_EQ(mismatched, 0) << "round " << round;
        EXPECT_FALSE(std::filesystem::exists(path() + ".unreadable"));
    }
}

class RuntimePreferencesTest : public testsupport::RuntimeTest {};

TEST_F(RuntimePreferencesTest, GoingToTheBackgroundFlushes) {
    runtime().prefs().SetInt("wins", 5);
    runtime().EnterBackground();
    EXPECT_FALSE(runtime().prefs().hasPendingChanges());
    // A second store reads the file while the runtime is still running, so the value must already
    // be on disk.
    EXPECT_EQ(PreferenceStore(dataDir() + "/prefs.sqlite").GetInt("wins"), 5);
}

TEST_F(RuntimePreferencesTest, QuittingFlushes) {
    runtime().prefs().SetString("language", "French");
    // Nothing flushes explicitly here; the value can come back only if ending the old runtime
    // wrote it.
    Restart();
    EXPECT_EQ(runtime().prefs().GetString("language"), "French");
}

}  // namespace
