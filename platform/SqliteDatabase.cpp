/*
 * Holds one SQLite connection open for the object's lifetime and runs SQL through SqliteStatement.
 * Statements keep the raw connection pointer, so they must be destroyed before the database.
 */
#include "platform/SqliteDatabase.h"

#include <sqlite3.h>

#include <stdexcept>

namespace platform {

SqliteDatabase::SqliteDatabase(const std::string& filePath, Mode mode) {
    int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(filePath.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle. Its message has to be copied before the close,
        // and the close has to happen here because a throwing constructor never reaches the
        // destructor.
        std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + filePath + ": " + reason);
    }
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

void SqliteDatabase::Execute(std::string_view sql) {
    SqliteStatement statement = Prepare(sql);
    while (statement.Step()) {
    }
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) { return SqliteStatement(db_, sql); }

// Calls do not nest: SQLite refuses a BEGIN inside an open transaction.
void SqliteDatabase::Transaction(const std::function<void()>& work) {
    Execute("BEGIN");
    try {
        work();
    } catch (...) {
        Execute("ROLLBACK");
        throw;
    }
    Execute("COMMIT");
}

}  // namespace platform
