/*
 * Gives the scene one shared component that holds the deal database connection. FindOrCreate looks
 * it up by tag and otherwise builds it on a new object.
 */
#include "player/LevelDatabase.h"

#include <stdexcept>

#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"

namespace TorvelGame {

LevelDatabase::LevelDatabase(const std::string& filePath) {
    try {
        // On failure the component still exists with a null connection, so users must test
        // `connection()` before a query.
        connection_ = std::make_unique<platform::SqliteDatabase>(filePath, platform::SqliteDatabase::Mode::ReadOnly);
    } catch (const std::runtime_error& error) {
        platform::LogError(std::string("[Level] no deal database: ") + error.what());
    }
}

LevelDatabase& LevelDatabase::FindOrCreate() {
    if (platform::GameObject* tagged = platform::CurrentScene().FindWithTag(TAG))
        if (LevelDatabase* database = tagged->GetComponent<LevelDatabase>()) return *database;
    platform::GameObject* object = platform::GameObject::Create(TAG);
    // The tag is what lets the next FindOrCreate find this object instead of opening the file
    // again.
    object->SetTag(TAG);
    std::string path = platform::Runtime::Current().folders().streamingAssetsDir() + "/" + FILE_NAME;
    return *object->AddComponent<LevelDatabase>(path);
}

}  // namespace TorvelGame
