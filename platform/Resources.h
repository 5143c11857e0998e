#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sprite.h"

namespace platform {

class Folders;

// Sprites, atlases and text resources by resource path ("UI/button", "Texture/Card", "Theme/theme"),
// looked up first in the committed resources and then in the generated ones. Atlases are kept once loaded; a
// single picture or PNG file only while something holds it, since the full-screen pictures of every theme add up.
class Resources {
public:
    explicit Resources(const Folders& folders);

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
    using Atlas = std::map<std::string, SpritePtr, std::less<>>;
    std::optional<std::string> FindFile(std::string_view relative) const;
    const Atlas* LoadAtlas(std::string_view atlasPath);

    std::vector<std::string> roots_;
    std::string streamingDir_;
    std::map<std::string, std::weak_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, std::weak_ptr<const Sprite>, std::less<>> pictures_;
    std::map<std::string, std::optional<Atlas>, std::less<>> atlases_;
};

}  // namespace platform
