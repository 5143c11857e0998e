#pragma once

#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/SqliteDatabase.h"

namespace TorvelGame {

// The scene's read-only connection to the shipped deal database, on the object tagged "LevelDBManager".
class LevelDatabase : public platform::Component {
public:
    static constexpr const char* TAG = "LevelDBManager";
    static constexpr const char* FILE_NAME = "level.bytes";

    // Opens the file; when it is missing or cannot be opened the reason is logged and there is no connection.
    explicit LevelDatabase(const std::string& filePath);
    // The object tagged "LevelDBManager" with its database component, created with the streaming assets'
    // database when the scene has none.
    static LevelDatabase& FindOrCreate();

    platform::SqliteDatabase* connection() { return connection_.get(); }

private:
    std::unique_ptr<platform::SqliteDatabase> connection_;
};

}  // namespace TorvelGame
