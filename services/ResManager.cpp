/*
 * Loads text and pictures through the current runtime's resources and remembers pictures by
 * folder. The memory holds weak references only, so it never keeps a picture alive: a lookup
 * either finds one still in use or loads the whole folder again and replaces that folder's entry.
 */
#include "services/ResManager.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"

namespace TorvelGame {

namespace {

struct AtlasCache {
    // The transparent comparator lets a folder be looked up by string_view without building a
    // string.
    std::map<std::string, std::vector<std::weak_ptr<const platform::Sprite>>, std::less<>> folders;
};

}  // namespace

std::map<std::string, ResManager::Folder, std::less<>>& ResManager::AtlasDict() {
    return platform::Runtime::Current().singletons().GetOrCreate<AtlasCache>().folders;
}

std::optional<std::string> ResManager::ReadTextFile(std::string_view name) {
    std::optional<std::string> text = platform::Runtime::Current().resources().LoadText(name);
    if (!text) platform::LogWarning("ReadTextFile not find " + std::string(name));
    return text;
}

// Bypasses the cache: each call asks the resources again and records nothing.
std::vector<platform::SpritePtr> ResManager::LoadAll(std::string_view folder) {
    return platform::Runtime::Current().resources().LoadSprites(folder);
}

platform::SpritePtr ResManager::LoadAtlasSprite(std::string_view folder, std::string_view name) {
    auto& dict = AtlasDict();
    auto it = dict.find(folder);
    auto cached = [&]() -> std::weak_ptr<const platform::Sprite>* {
        if (it == dict.end()) return nullptr;
        // Expired entries fail to lock and are skipped, so a released picture counts as missing.
        for (auto& weak : it->second)
            if (auto sprite = weak.lock(); sprite && sprite->name == name) return &weak;
        return nullptr;
    };
    if (auto* weak = cached()) return weak->lock();
    // The cache holds pictures only while something shows them: a folder not seen yet, or one whose picture of
    // that name was let go, is loaded again.
    std::vector<platform::SpritePtr> loaded = LoadAll(folder);
    // The strong references in loaded keep the new pictures alive through the search below. Once
    // it returns, a picture that nobody else holds expires, so asking for A and later for its
    // neighbour B can load the folder twice.
    it = dict.insert_or_assign(std::string(folder), Folder(loaded.begin(), loaded.end())).first;
    for (const platform::SpritePtr& sprite : loaded)
        if (sprite && sprite->name == name) return sprite;
    // Says that the picture of that name cannot be found in the atlas. A miss is not remembered,
    // so asking again reloads the folder and warns again.
    platform::LogWarning("图片名:" + std::string(name) + "; 在图集中找不到");
    return nullptr;
}

}  // namespace TorvelGame
