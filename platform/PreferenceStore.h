#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace platform {

// Key-value preferences (integer and text values by key) kept in an SQLite file in the data folder.
// Writes stay in memory until Flush, which stores them in one transaction: a process killed at any moment
// leaves the file with exactly the values of the last completed flush.
class PreferenceStore {
public:
    // Opens or creates the file. A value that is neither integer nor text is ignored (logged) and stays in the
    // file until its key is written; other tables are left alone. Only a file that SQLite cannot read as a
    // database, or whose preference table lacks its columns, is moved aside (logged, see movedAsideTo) and
    // replaced by an empty store. When no file can be used at all the store still works, in memory only, and
    // says so once; an empty path is such a store from the start, without a word. A store in a folder that cannot
    // be written (a read-only disk) is read, and then kept in memory only.
    explicit PreferenceStore(std::string filePath);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(const std::string& key) const;
    // The default also when the value is text or does not fit an int.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // None when the key is absent or holds the other type. Stored integers may exceed an int.
    std::optional<int64_t> FindInt(const std::string& key) const;
    const std::string* FindString(const std::string& key) const;
    std::vector<std::string> Keys() const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes pending changes durably, in one transaction. A failed write (a full disk, a folder made read-only)
    // keeps the changes pending for the next flush; the first failure of a run of them is logged as an error.
    void Flush();
    bool hasPendingChanges() const;
    const std::string& filePath() const { return path_; }
    // Where an unreadable file was moved when this store was opened; empty when none was.
    const std::string& movedAsideTo() const { return movedAsideTo_; }

private:
    using Value = std::variant<int64_t, std::string>;
    // Why a file could not be opened. Only a file that is not a store of ours may be moved aside: one that is
    // busy, locked or unreachable for now still holds the player's data.
    struct Problem {
        std::string reason;  // empty: opened
        bool foreignFile = false;
    };
    Problem Open();
    // Reads the preference table of the open file, if it has one.
    Problem ReadValues();
    // Whether the file is there in a folder this process may not write to.
    bool ReadOnlyFolder() const;
    // Reads the file without opening it for writing, then closes it; false when it cannot be read.
    bool ReadWithoutWriting();
    // Sets up journaling and the table of a file known to be ours.
    Problem Prepare();
    // The last SQLite error, foreign only when SQLite says the file is not a database or is damaged.
    Problem SqliteProblem() const;
    void Close();
    std::string MoveAside();
    bool Execute(const char* sql);
    bool WritePending();
    void ReportFailedFlush();

    std::string path_;
    std::string movedAsideTo_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value> values_;
    std::map<std::string, std::optional<Value>> pending_;  // none: deleted
    bool pendingDeleteAll_ = false;                        // applied before pending_
    bool failing_ = false;                                  // the last flush failed
};

}  // namespace platform
