#include "services/ResManager.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"

namespace TorvelGame {

namespace {

struct AtlasCache {
    std::map<std::string, std::vector<platform::SpritePtr>, std::less<>> folders;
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

std::vector<platform::SpritePtr> ResManager::LoadAll(std::string_view folder) {
    return platform::Runtime::Current().resources().LoadSprites(folder);
}

platform::SpritePtr ResManager::LoadAtlasSprite(std::string_view folder, std::string_view name) {
    auto& dict = AtlasDict();
    auto it = dict.find(folder);
    if (it == dict.end()) it = dict.emplace(std::string(folder), LoadAll(folder)).first;
    for (const platform::SpritePtr& sprite : it->second) {
        if (sprite && sprite->name == name) return sprite;
    }
    platform::LogWarning("图片名:" + std::string(name) + "; 在图集中找不到");
    return nullptr;
}

}  // namespace TorvelGame
