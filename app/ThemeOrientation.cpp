/*
 * Shows one of a background's two versions and refits the full-screen pictures under it; a version
 * that is not set is skipped.
 */
#include "app/ThemeOrientation.h"

#include <vector>

#include "app/DeferredSprite.h"
#include "app/FullScreenSprite.h"
#include "platform/Log.h"

namespace TorvelGame {

void ThemeOrientation::Prepare(bool landscape) {
    platform::GameObject* version = landscape ? landscapeGo : portraitGo;
    if (auto* picture = version ? version->GetComponent<DeferredSprite>() : nullptr) picture->Load();
}

void ThemeOrientation::SetScreenOrientation(bool landscape) {
    isLandscape = landscape;
    if (portraitGo) portraitGo->SetActive(!landscape);
    if (landscapeGo) landscapeGo->SetActive(landscape);
    std::vector<FullScreenSprite*> sprites;
    gameObject().GetComponentsInChildren(sprites);
    platform::LogDebug("FindAllFullScreenSprite list: " + std::to_string(sprites.size()));
    // Runs even when the orientation is unchanged, so a window resized within the same shape gets
    // its pictures refitted too.
    for (FullScreenSprite* sprite : sprites) {
        sprite->UpdateScreenArea();
        platform::LogDebug("UpdateScreenArea!!!");
    }
}

}  // namespace TorvelGame
