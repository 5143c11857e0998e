#pragma once

#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// One prepared statement. Parameters are bound by position (1 first); result columns are read by name.
// Every failure throws std::runtime_error carrying SQLite's message.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int position, int value);
    SqliteStatement& Bind(int position, std::string_view value);
    // Runs to the next result row: true when one is ready, false when the statement is done.
    bool Step();
    // Makes the statement ready to run again; bindings are kept until rebound.
    void Reset();

    int Int(std::string_view column) const;
    std::string Text(std::string_view column) const;

private:
    int ColumnIndex(std::string_view column) const;
    [[noreturn]] void Fail(std::string_view what) const;

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace platform
