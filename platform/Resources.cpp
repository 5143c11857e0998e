/*
 * Turns resource paths into files, looking through the roots in order, and hands out textures and
 * sprites made from them. Textures and sprites are remembered by weak pointers: a repeated load
 * shares the object while someone holds it and opens the file afresh once nobody does. An atlas's
 * region table, or the fact that it could not be read, stays for the life of the object. Both
 * kinds of sprite get their picture through LoadTextureFile, which knows the size at once and
 * leaves the pixels to a future from DecodeLater.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <thread>

#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/PictureDecoder.h"
#include "platform/Strings.h"

namespace platform {
namespace fs = std::filesystem;

Resources::Resources(const Folders& folders, bool decodeAhead)
    : roots_{folders.resourcesDir(), folders.assetsDir() + "/generated/resources"},
      streamingDir_(folders.streamingAssetsDir()),
      decodeAhead_(decodeAhead) {}

std::optional<std::string> Resources::FindFile(std::string_view relative) const {
    // The first root that has the file wins, so a file there hides one of the same relative path
    // in the second.
    for (const std::string& root : roots_) {
        std::string file = root + "/" + std::string(relative);
        // With an error code, a path that cannot be examined counts as not found instead of
        // throwing.
        std::error_code error;
        if (fs::is_regular_file(file, error)) return file;
    }
    return std::nullopt;
}

// Either future keeps the decoder alive through the lambda's own shared pointer, so the caller may
// drop its copy.
std::future<DecodedPixels> Resources::DecodeLater(std::shared_ptr<PngDecoder> decoder) const {
    if (decodeAhead_) {
        // A detached thread, not std::async: letting go of a picture still decoding (a screen laid out again
        // hides and shows its pictures) must not wait for the decode, whose result then goes unused.
        std::promise<DecodedPixels> decoded;
        // Taken before the promise moves into the thread's lambda; afterwards `decoded` has no
        // shared state to give a future from.
        std::future<DecodedPixels> pixels = decoded.get_future();
        try {
            std::thread([decoder, decoded = std::move(decoded)]() mutable { decoded.set_value(decoder->Decode()); })
                .detach();
            return pixels;
        } catch (const std::system_error&) {
            // No thread to be had: decoded at the first wait instead.
        }
    }
    // Runs on the thread that first waits for the result, and not at all when nobody does. After a
    // failed thread start a new future is needed, because the promise behind `pixels` went with
    // the discarded lambda.
    return std::async(std::launch::deferred, [decoder] { return decoder->Decode(); });
}

// The key is the file's full path, so a sprite of its own and an atlas that use the same file
// share one texture.
std::shared_ptr<Texture> Resources::LoadTextureFile(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end())
        if (std::shared_ptr<Texture> held = it->second.lock()) return held;
    auto decoder = std::make_shared<PngDecoder>(file);
    if (!decoder->opened()) {
        LogWarning(decoder->Failure());
        return nullptr;
    }
    // The header gives the size at once. Where pictures are drawn, the pixels decode on a thread of their own
    // while the scene is built; where nothing is drawn, only when something asks for them, which is mostly never.
    const int width = decoder->width(), height = decoder->height();
    // The size was copied out beforehand because this call moves `decoder` away, and the order in
    // which arguments are evaluated is not fixed.
    auto texture = std::make_shared<Texture>(width, height, DecodeLater(std::move(decoder)));
    // Assigns over an expired entry of the same file; a plain insert would leave the dead pointer
    // there and each later load would miss.
    textures_.insert_or_assign(file, texture);
    return texture;
}

// A failure is not remembered: the next call searches again and warns again.
SpritePtr Resources::LoadSprite(std::string_view path) {
    if (auto it = pictures_.find(path); it != pictures_.end())
        if (SpritePtr held = it->second.lock()) return held;
    SpritePtr sprite;
    if (auto file = FindFile(std::string(path) + ".png")) {
        if (auto texture = LoadTextureFile(*file)) {
            // The sprite is named after the last part of the path: "UI/button" gives "button".
            std::string name = fs::path(std::string(path)).filename().string();
            Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
            sprite = std::make_shared<Sprite>(Sprite{name, texture, whole});
        }
    }
    if (!sprite) {
        LogWarning(Format("resources: no picture {0}", path));
        return nullptr;
    }
    pictures_.insert_or_assign(std::string(path), sprite);
    return sprite;
}

bool Resources::HasSprite(std::string_view path) const { return FindFile(std::string(path) + ".png").has_value(); }

// `texture` is set only when the atlas is read for the first time; for one already known it stays
// as the caller passed it. The returned pointer stays good while later atlases are added, since
// map nodes do not move.
Resources::Atlas* Resources::LoadAtlas(std::string_view atlasPath, std::shared_ptr<Texture>& texture) {
    if (auto it = atlases_.find(atlasPath); it != atlases_.end()) return it->second ? &*it->second : nullptr;
    std::optional<Atlas> atlas;
    auto picture = FindFile(std::string(atlasPath) + ".png");
    auto regions = FindFile(std::string(atlasPath) + ".json");
    texture = picture && regions ? LoadTextureFile(*picture) : nullptr;
    if (texture) {
        std::ifstream in(*regions);
        // Exceptions are off: malformed JSON gives a discarded value, which is no object and so
        // ends in the warning below.
        nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_object() && json.contains("sprites") && json["sprites"].is_object()) {
            float density = json.value("pixelsPerUnit", 1.f);
            // Zero and negative densities become 1.
            if (!(density > 0)) density = 1;
            atlas.emplace(Atlas{*picture, density, {}, {}});
            Rect bounds{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
            for (auto& [name, value] : json["sprites"].items()) {
                // Checked before any conversion, because get<float> throws on a value that is not
                // a number.
                bool wellFormed = value.is_array() && value.size() == 4 &&
                                  std::all_of(value.begin(), value.end(), [](auto& v) { return v.is_number(); });
                Rect region = wellFormed ? Rect{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                                                value[3].get<float>()}
                                         : Rect{};
                // The region must lie wholly inside the picture. In one 100 pixels wide, x 80 with
                // width 20 ends at 100 and is kept; x 90 with width 20 ends at 110 and is skipped,
                // while the other regions still load.
                if (!wellFormed || region.w <= 0 || region.h <= 0 || region.x < 0 || region.y < 0 ||
                    region.xMax() > bounds.w || region.yMax() > bounds.h) {
                    LogWarning(Format("resources: atlas {0} has a bad region for {1}", atlasPath, name));
                    continue;
                }
                atlas->regions.emplace(name, region);
            }
        } else {
            LogWarning(Format("resources: atlas {0} has no readable sprite list", atlasPath));
        }
    }
    // Stored even when empty, so a missing atlas is not looked for on disk again.
    auto [it, inserted] = atlases_.emplace(std::string(atlasPath), std::move(atlas));
    return it->second ? &*it->second : nullptr;
}

SpritePtr Resources::AtlasSprite(Atlas& atlas, const std::string& name, const Rect& region) {
    // The first request for a name creates an empty weak pointer here, which locks to null and
    // falls through.
    if (SpritePtr held = atlas.sprites[name].lock()) return held;
    std::shared_ptr<Texture> texture = LoadTextureFile(atlas.picture);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<const Sprite>(Sprite{name, std::move(texture), region, atlas.density});
    atlas.sprites[name] = sprite;
    return sprite;
}

SpritePtr Resources::LoadSprite(std::string_view atlasPath, std::string_view spriteName) {
    // Must live until AtlasSprite returns: the cache alone does not hold the texture, and without
    // this the file just opened would be opened a second time.
    std::shared_ptr<Texture> picture;
    Atlas* atlas = LoadAtlas(atlasPath, picture);
    if (!atlas) {
        LogWarning(Format("resources: no atlas {0} (looking for {1})", atlasPath, spriteName));
        return nullptr;
    }
    auto it = atlas->regions.find(spriteName);
    if (it == atlas->regions.end()) {
        LogWarning(Format("resources: atlas {0} has no sprite {1}", atlasPath, spriteName));
        return nullptr;
    }
    return AtlasSprite(*atlas, it->first, it->second);
}

// Atlas sprites come in the order of their names, as the region map is sorted; the folder branch
// sorts to match. Once both atlas files exist the folder is not tried, even if the atlas proves
// unreadable.
std::vector<SpritePtr> Resources::LoadSprites(std::string_view folder) {
    std::vector<SpritePtr> sprites;
    if (FindFile(std::string(folder) + ".json") && FindFile(std::string(folder) + ".png")) {
        std::shared_ptr<Texture> picture;
        if (Atlas* atlas = LoadAtlas(folder, picture))
            for (auto& [name, region] : atlas->regions)
                if (SpritePtr sprite = AtlasSprite(*atlas, name, region)) sprites.push_back(sprite);
        return sprites;
    }
    std::vector<std::string> names;
    for (const std::string& root : roots_) {
        // A root without this folder yields an empty iteration instead of an exception.
        std::error_code error;
        for (auto& entry : fs::directory_iterator(root + "/" + std::string(folder), error))
            if (entry.is_regular_file() && entry.path().extension() == ".png")
                names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    // Removes only neighbouring duplicates, hence the sort first: a, b from one root and b, c from
    // the other become a, b, c. LoadSprite then takes b from the first root.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const std::string& name : names)
        if (SpritePtr sprite = LoadSprite(std::string(folder) + "/" + name)) sprites.push_back(sprite);
    return sprites;
}

std::optional<std::string> Resources::TextResourceFile(std::string_view path) const {
    // The extension counts before the root: a .json in the second root is preferred to a .txt in
    // the first. The empty one comes last and serves paths that already carry their extension.
    for (const char* extension : {".json", ".txt", ".csv", ".bytes", ""})
        if (auto file = FindFile(std::string(path) + extension)) return file;
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    auto file = TextResourceFile(path);
    if (!file) return std::nullopt;
    // Binary, so that line endings and raw bytes arrive unchanged on every platform.
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file gives an empty string; nullopt means that no file was found.
    return text.str();
}

// Only joins the path; whether the file exists is left to the caller.
std::string Resources::StreamingAssetPath(std::string_view relative) const {
    return streamingDir_ + "/" + std::string(relative);
}

}  // namespace platform
