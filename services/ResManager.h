#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sprite.h"

namespace TorvelGame {

// The game's access to its shipped resources: text resources, and pictures picked by name out of a
// picture folder that is loaded whole the first time and then kept while something shows its pictures.
class ResManager {
public:
    static constexpr const char* CARD_FOLDER = "Texture/Card";
    static constexpr const char* UI_FOLDER = "Texture/UI";
    static constexpr const char* LOADING_FOLDER = "Texture/Loading";
    static constexpr const char* THEME_FOLDER = "Texture/theme_thumbnail";

    // None, with a warning, when there is no such text resource.
    static std::optional<std::string> ReadTextFile(std::string_view name);
    static std::vector<platform::SpritePtr> LoadAll(std::string_view folder);
    // None, with a warning, when the folder holds no picture of that name.
    static platform::SpritePtr LoadAtlasSprite(std::string_view folder, std::string_view name);
    static platform::SpritePtr LoadCardSprite(std::string_view name) { return LoadAtlasSprite(CARD_FOLDER, name); }
    static platform::SpritePtr LoadUISprite(std::string_view name) { return LoadAtlasSprite(UI_FOLDER, name); }
    static platform::SpritePtr LoadThemeSprite(std::string_view name) { return LoadAtlasSprite(THEME_FOLDER, name); }

private:
    using Folder = std::vector<std::weak_ptr<const platform::Sprite>>;
    // Kept per runtime, so that a new runtime (a test, a restart) never sees pictures of an old one.
    static std::map<std::string, Folder, std::less<>>& AtlasDict();
};

}  // namespace TorvelGame
