/*
 * Keeps preferences in memory and saves them in an SQLite table. The constructor loads the rows
 * into values_, which answers the reads. Setters and deletions change values_ at once and note the
 * change in pending_ or pendingDeleteAll_; Flush then writes what was noted in one transaction.
 * When the file cannot be opened for writing, db_ is null, Flush does nothing and the store goes
 * on in memory. In a Problem, an empty reason means success.
 */
#include "platform/PreferenceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <set>

#include "platform/Log.h"
#include "platform/Strings.h"

namespace platform {
namespace {

// How long an open or a flush waits for another connection (a second copy of the game, a tool) to let go.
constexpr int kBusyTimeoutMilliseconds = 1000;

// A prepared statement that finalises itself.
class Statement {
public:
    // A failed prepare leaves the pointer null, which the bool conversion reports and
    // sqlite3_finalize accepts.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return statement_; }
    explicit operator bool() const { return statement_ != nullptr; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// The byte count is asked for after the text, so it fits the UTF-8 form, and it keeps text with
// zero bytes inside whole. An SQL NULL becomes an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column)) : "";
}

// An absent file counts as success, since a store need not have all of its journal files.
bool RenameIfPresent(const std::string& from, const std::string& to) {
    std::error_code error;
    if (!std::filesystem::exists(from, error)) return true;
    std::filesystem::rename(from, to, error);
    return !error;
}

}  // namespace

// Only a file whose content is unusable is moved aside, followed by one more try at the now free
// path. A file that is locked or cannot be written may hold good values, so it stays where it is.
PreferenceStore::PreferenceStore(std::string filePath) : path_(std::move(filePath)) {
    if (path_.empty()) return;
    Problem problem = Open();
    if (problem.reason.empty()) return;
    Close();
    // Reading may have failed halfway; the rows loaded so far must not mix with a new store.
    values_.clear();
    if (problem.foreignFile) {
        movedAsideTo_ = MoveAside();
        LogWarning(Format("prefs: {0} is not a readable preference store ({1}); moved to {2}, starting empty", path_,
                          problem.reason, movedAsideTo_));
        problem = Open();
        if (problem.reason.empty()) return;
        Close();
        values_.clear();
    }
    if (ReadOnlyFolder() && ReadWithoutWriting()) {
        LogError(Format("prefs: cannot write {0} ({1}); what it holds is read, and the game plays on without saving",
                        path_, problem.reason));
        return;
    }
    LogError(Format("prefs: cannot open {0} ({1}); the game plays on without saving", path_, problem.reason));
}

PreferenceStore::~PreferenceStore() { Close(); }

PreferenceStore::Problem PreferenceStore::Open() {
    // SQLite hands out a handle even when the open fails, unless it had no memory for one. The
    // handle carries the error text and still has to be closed, which the constructor does.
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return db_ ? SqliteProblem() : Problem{"out of memory"};
    // Set before the first query, so that reading waits for a lock as well.
    sqlite3_busy_timeout(db_, kBusyTimeoutMilliseconds);
    // Nothing is written before the file is known to be readable, so that a damaged file is moved aside unchanged.
    if (Problem problem = ReadValues(); !problem.reason.empty()) return problem;
    return Prepare();
}

// Looks for the table, then for its two columns, and only then loads the rows. A database without
// the table is no problem: nothing is loaded, and Prepare creates the table afterwards.
PreferenceStore::Problem PreferenceStore::ReadValues() {
    bool hasTable = false;
    {
        // Opening does not yet read the file, so this query is the first to notice that it is no
        // database.
        Statement list(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
        if (!list) return SqliteProblem();
        const int step = sqlite3_step(list.get());
        if (step != SQLITE_ROW && step != SQLITE_DONE) return SqliteProblem();
        hasTable = step == SQLITE_ROW;
    }
    if (!hasTable) return {};
    {
        std::set<std::string> columns;
        Statement info(db_, "PRAGMA table_info(prefs)");
        if (!info) return SqliteProblem();
        while (sqlite3_step(info.get()) == SQLITE_ROW) columns.insert(ColumnText(info.get(), 1));
        // SQLite sees no error in such a table, so the flag is set by hand to have the file moved
        // aside.
        if (!columns.count("key") || !columns.count("value")) return {"its preference table has no key or value", true};
    }
    Statement rows(db_, "SELECT key, value FROM prefs");
    if (!rows) return SqliteProblem();
    int step;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string key = ColumnText(rows.get(), 0);
        switch (sqlite3_column_type(rows.get(), 1)) {
            case SQLITE_INTEGER:
                values_[key] = static_cast<int64_t>(sqlite3_column_int64(rows.get(), 1));
                break;
            case SQLITE_TEXT:
                values_[key] = ColumnText(rows.get(), 1);
                break;
            default:
                // Another program or version may have written it; one odd value must not cost the others.
                LogWarning(Format("prefs: value of '{0}' in {1} is neither integer nor text; ignored", key, path_));
        }
    }
    // The loop stops at anything but a row; only SQLITE_DONE means that the rows were read to the
    // end.
    if (step != SQLITE_DONE) return SqliteProblem();
    return {};
}

bool PreferenceStore::ReadOnlyFolder() const {
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    std::error_code error;
    // A bare file name has an empty parent path, so the current folder is tested instead.
    return std::filesystem::is_regular_file(path_, error) && access(folder.empty() ? "." : folder.c_str(), W_OK) != 0;
}

bool PreferenceStore::ReadWithoutWriting() {
    // SQLite cannot open a WAL store on a folder where it may not make its index file, unless told that no one
    // writes to it; on a read-only folder no one can.
    std::string uri = "file:";
    // These characters have a meaning of their own in a URI: "a#1%.db" becomes "a%231%25.db". An
    // unescaped question mark would end the path early.
    for (char c : path_) uri += c == '?' ? "%3f" : c == '#' ? "%23" : c == '%' ? "%25" : std::string(1, c);
    uri += "?immutable=1";
    bool read = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
                ReadValues().reason.empty();
    // The connection serves only for loading; with db_ null again, Flush leaves the file alone.
    Close();
    if (!read) values_.clear();
    return read;
}

PreferenceStore::Problem PreferenceStore::Prepare() {
    // WAL with full syncs: a committed flush survives a crash or power cut, an interrupted one leaves no trace.
    if (!Execute("PRAGMA journal_mode=WAL") || !Execute("PRAGMA synchronous=FULL") ||
        !Execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"))
        return SqliteProblem();
    return {};
}

PreferenceStore::Problem PreferenceStore::SqliteProblem() const {
    // The low byte is the primary code. An extended code such as 267 (256 + 11) is thus still seen
    // as SQLITE_CORRUPT, which is 11.
    const int code = sqlite3_errcode(db_) & 0xff;
    // Only these two codes speak of the file's content; a lock, a full disk or missing rights must
    // not get it moved aside.
    return {sqlite3_errmsg(db_), code == SQLITE_NOTADB || code == SQLITE_CORRUPT};
}

// Closing null does nothing, so repeated calls are fine. Statements must be finalised before this,
// or SQLite refuses to close.
void PreferenceStore::Close() {
    sqlite3_close(db_);
    db_ = nullptr;
}

std::string PreferenceStore::MoveAside() {
    std::string aside = path_ + ".unreadable";
    std::error_code error;
    // Tries ".unreadable", then ".unreadable.1", ".unreadable.2" and so on, so that a file moved
    // aside earlier is not overwritten.
    for (int n = 1; std::filesystem::exists(aside, error); ++n) aside = Format("{0}.unreadable.{1}", path_, n);
    bool moved = RenameIfPresent(path_, aside);
    // The journal files belong to the moved file; left behind they would be replayed into the new one.
    for (const char* companion : {"-wal", "-shm", "-journal"})
        moved = RenameIfPresent(path_ + companion, aside + companion) && moved;
    // One failed rename does not stop the others, because each is tried before the earlier result
    // is looked at.
    if (!moved) LogError(Format("prefs: cannot move {0} aside", path_));
    return aside;
}

bool PreferenceStore::Execute(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    std::optional<int64_t> value = FindInt(key);
    // A number outside int gives the default rather than a cut-off value: 3000000000 is above
    // 2147483647.
    return value && *value >= INT_MIN && *value <= INT_MAX ? static_cast<int>(*value) : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const std::string* value = FindString(key);
    return value ? *value : defaultValue;
}

// Types are not converted: a key holding the text "5" gives no integer here.
std::optional<int64_t> PreferenceStore::FindInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    const int64_t* value = std::get_if<int64_t>(&it->second);
    return value ? std::optional<int64_t>(*value) : std::nullopt;
}

// The pointer leads into values_, so it must not be kept across a change to the store. Null stands
// for a missing key and for an integer value alike.
const std::string* PreferenceStore::FindString(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

// Widened to int64_t, the one integer type that the lookups and WritePending ask for. pending_
// holds one change per key, so setting 1 and then 2 before a flush writes only 2.
void PreferenceStore::SetInt(const std::string& key, int value) {
    values_[key] = int64_t{value};
    pending_[key] = Value(int64_t{value});
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    pending_[key] = Value(value);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    // An empty optional stands for a deletion and replaces a change noted earlier for the key.
    pending_[key] = std::nullopt;
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    // The wipe overtakes earlier changes, while later ones gather anew: set a, delete all, set b
    // leaves only b.
    pending_.clear();
    pendingDeleteAll_ = true;
}

bool PreferenceStore::hasPendingChanges() const { return pendingDeleteAll_ || !pending_.empty(); }

void PreferenceStore::Flush() {
    if (!db_ || !hasPendingChanges()) return;
    // Takes the write lock at the start, so another connection's lock shows up before anything is
    // written.
    if (!Execute("BEGIN IMMEDIATE")) {
        ReportFailedFlush();
        return;
    }
    if (!WritePending() || !Execute("COMMIT")) {
        // Reported before the rollback, whose own result would replace the error text that the
        // report reads.
        ReportFailedFlush();
        Execute("ROLLBACK");
        return;
    }
    // Cleared only after the commit; a failed flush keeps the changes for the next one to write.
    pending_.clear();
    pendingDeleteAll_ = false;
    if (failing_) LogInfo(Format("prefs: {0} saved again", path_));
    failing_ = false;
}

// A full disk fails every flush until space is freed: one message for the run of failures, not one a move.
void PreferenceStore::ReportFailedFlush() {
    const std::string line = Format("prefs: cannot save in {0} ({1}); the game plays on and saves again once it can",
                                    path_, sqlite3_errmsg(db_));
    if (failing_)
        LogDebug(line);
    else
        LogError(line);
    failing_ = true;
}

bool PreferenceStore::WritePending() {
    // The wipe goes first, since the changes in pending_ were made after it.
    if (pendingDeleteAll_ && !Execute("DELETE FROM prefs")) return false;
    Statement put(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)");
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!put || !remove) return false;
    for (auto& [key, value] : pending_) {
        sqlite3_stmt* statement = value ? put.get() : remove.get();
        // A statement that has been stepped takes no new bindings until it is reset.
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) {
            if (const int64_t* number = std::get_if<int64_t>(&*value)) {
                sqlite3_bind_int64(statement, 2, *number);
            } else {
                const std::string& text = std::get<std::string>(*value);
                sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
        }
        // Neither statement returns rows, so anything but SQLITE_DONE is a failure, and Flush
        // rolls the whole batch back.
        if (sqlite3_step(statement) != SQLITE_DONE) return false;
    }
    return true;
}

}  // namespace platform
