#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/SqliteStatement.h"

struct sqlite3;

namespace platform {

// A connection to one SQLite file. Every failure throws std::runtime_error carrying SQLite's message.
class SqliteDatabase {
public:
    enum class Mode { ReadOnly, Create };

    SqliteDatabase(const std::string& filePath, Mode mode);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void Execute(std::string_view sql);
    SqliteStatement Prepare(std::string_view sql);
    // Runs `work` in one transaction: committed when it returns, rolled back when it throws.
    void Transaction(const std::function<void()>& work);

private:
    sqlite3* db_ = nullptr;
};

}  // namespace platform
