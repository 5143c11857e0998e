#pragma once

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sprite.h"

namespace platform {

class Folders;
class PngDecoder;

// Sprites, atlases and text resources by resource path ("UI/button", "Texture/Card", "Theme/theme"),
// looked up first in the committed resources and then in the generated ones. A picture, whether a file of its
// own or an atlas, is kept only while something holds it: the full-screen pictures of every theme add up, and the
// loading screen's atlas serves once.
class Resources {
public:
    // `decodeAhead`: pictures start decoding when loaded, for a program that draws them; otherwise their pixels
    // are decoded only when asked for.
    explicit Resources(const Folders& folders, bool decodeAhead = true);

    // A single picture: "UI/button" -> <resources>/UI/button.png. Null (with a warning) when missing.
    SpritePtr LoadSprite(std::string_view path);
    // Whether LoadSprite (path) finds a picture file, without reading it.
    bool HasSprite(std::string_view path) const;
    // A sprite of an atlas: "Texture/Card" -> Texture/Card.png with its regions in Texture/Card.json,
    // {"sprites": {"name": [x, y, w, h], ...}, "pixelsPerUnit": 1}. Null (with a warning) when missing.
    SpritePtr LoadSprite(std::string_view atlasPath, std::string_view spriteName);
    // Everything in a picture folder: the atlas of that path, or else each picture in the folder.
    std::vector<SpritePtr> LoadSprites(std::string_view folder);
    // A PNG file, shared while held; null when it cannot be read. Downloaded pictures are decoded with
    // DecodePictureFile instead, never kept.
    std::shared_ptr<Texture> LoadTextureFile(const std::string& file);

    // The file of a text resource: the path with ".json", ".txt", ".csv", ".bytes" or no extension.
    std::optional<std::string> TextResourceFile(std::string_view path) const;
    std::optional<std::string> LoadText(std::string_view path) const;
    std::string StreamingAssetPath(std::string_view relative) const;

    // Committed resources first, then the build's generated ones.
    const std::vector<std::string>& roots() const { return roots_; }

private:
    // An atlas's regions are read once; its picture and sprites are kept only while something holds one of them.
    struct Atlas {
        std::string picture;
        float density = 1;
        std::map<std::string, Rect, std::less<>> regions;
        std::map<std::string, std::weak_ptr<const Sprite>, std::less<>> sprites;
    };
    std::optional<std::string> FindFile(std::string_view relative) const;
    std::future<DecodedPixels> DecodeLater(std::shared_ptr<PngDecoder> decoder) const;
    // `picture` holds the atlas's picture when reading the atlas loaded it, so that it is not let go before a
    // sprite of it is made.
    Atlas* LoadAtlas(std::string_view atlasPath, std::shared_ptr<Texture>& picture);
    SpritePtr AtlasSprite(Atlas& atlas, const std::string& name, const Rect& region);

    std::vector<std::string> roots_;
    std::string streamingDir_;
    bool decodeAhead_;
    std::map<std::string, std::weak_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, std::weak_ptr<const Sprite>, std::less<>> pictures_;
    std::map<std::string, std::optional<Atlas>, std::less<>> atlases_;
};

}  // namespace platform
