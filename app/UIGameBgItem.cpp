#include "app/UIGameBgItem.h"

#include "app/DeferredSprite.h"
#include "app/FullScreenSprite.h"
#include "app/ThemeOrientation.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/ui/Image.h"
#include "table/ShareData.h"

namespace TorvelGame {

namespace {

// One version of the background, sized for the design screen of its orientation. It stays hidden, and its
// picture unread, until the orientation is set.
platform::GameObject* CreateVersion(platform::GameObject* background, const char* name, std::string resource,
                                    bool landscape) {
    const float width = landscape ? ShareData::RESOURCE_SCREEN_HEIGHT : ShareData::RESOURCE_SCREEN_WIDTH;
    const float height = landscape ? ShareData::RESOURCE_SCREEN_WIDTH : ShareData::RESOURCE_SCREEN_HEIGHT;
    platform::GameObject* version = platform::GameObject::CreateRect(name, background, {width, height});
    version->SetActive(false);
    auto* image = version->AddComponent<platform::Image>();
    version->AddComponent<DeferredSprite>()->Show(
        [resource = std::move(resource)] { return platform::Runtime::Current().resources().LoadSprite(resource); });
    // Behind everything: taps on the table's empty space belong to whatever catches them above it.
    image->SetRaycastTarget(false);
    version->AddComponent<FullScreenSprite>()->isLandscape = landscape;
    return version;
}

}  // namespace

platform::GameObject* UIGameBgItem::Create(const std::string& backgroundName, platform::GameObject* parent) {
    platform::Resources& resources = platform::Runtime::Current().resources();
    const std::string base = std::string(GAME_BG_FOLDER) + "/" + backgroundName;
    // The pictures themselves are read when a version is first shown.
    if (!resources.HasSprite(base + "_portrait") && !resources.HasSprite(base + "_landscape")) return nullptr;

    platform::GameObject* background = platform::GameObject::CreateRect(
        backgroundName, nullptr, {ShareData::RESOURCE_SCREEN_WIDTH, ShareData::RESOURCE_SCREEN_HEIGHT});
    background->SetTag(TAG);
    // Whichever way round the parent is, the background spans it; the versions stay centred in it.
    background->SetRect({{0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
    background->AddComponent<UIGameBgItem>();
    auto* orientation = background->AddComponent<ThemeOrientation>();
    orientation->portraitGo = CreateVersion(background, "Portrait", base + "_portrait", false);
    orientation->landscapeGo = CreateVersion(background, "Landscape", base + "_landscape", true);

    background->SetParent(parent, false);
    return background;
}

}  // namespace TorvelGame
