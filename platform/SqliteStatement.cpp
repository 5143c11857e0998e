/*
 * Wraps one sqlite3_stmt from preparation to finalisation. Callers bind values, call Step until it
 * returns false and read columns by name while a row is ready; to run again they call Reset first,
 * since SQLite refuses new bindings on a statement that has been stepped and not reset. Error
 * results of preparing, binding and stepping go through Fail, which turns the connection's latest
 * message into an exception.
 */
#include "platform/SqliteStatement.h"

#include <sqlite3.h>

#include <stdexcept>
#include <utility>

namespace platform {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK) Fail(sql);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

// The source is left with a null statement, which sqlite3_finalize ignores, so the handle is
// finalised once.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::Bind(int position, int value) {
    if (sqlite3_bind_int(statement_, position, value) != SQLITE_OK) Fail("bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int position, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's view may die before
    // Step.
    if (sqlite3_bind_text(statement_, position, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        Fail("bind");
    return *this;
}

bool SqliteStatement::Step() {
    switch (sqlite3_step(statement_)) {
        case SQLITE_ROW:
            return true;
        case SQLITE_DONE:
            return false;
        default:
            Fail(sqlite3_sql(statement_));
    }
}

void SqliteStatement::Reset() { sqlite3_reset(statement_); }

int SqliteStatement::Int(std::string_view column) const { return sqlite3_column_int(statement_, ColumnIndex(column)); }

std::string SqliteStatement::Text(std::string_view column) const {
    int index = ColumnIndex(column);
    const unsigned char* text = sqlite3_column_text(statement_, index);
    // A NULL column reads as empty text. The byte count is asked for after the text, because
    // fetching the text may convert the value and change its size; using it also keeps embedded
    // zero bytes.
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement_, index)) : "";
}

int SqliteStatement::ColumnIndex(std::string_view column) const {
    for (int i = 0, n = sqlite3_column_count(statement_); i < n; ++i)
        if (column == sqlite3_column_name(statement_, i)) return i;
    throw std::runtime_error("no result column \"" + std::string(column) + "\" in " + sqlite3_sql(statement_));
}

void SqliteStatement::Fail(std::string_view what) const {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db_));
}

}  // namespace platform
