#include "app/ThemeOrientation.h"

#include <vector>

#include "app/FullScreenSprite.h"
#include "platform/Log.h"

namespace TorvelGame {

void ThemeOrientation::SetScreenOrientation(bool landscape) {
    isLandscape = landscape;
    if (portraitGo) portraitGo->SetActive(!landscape);
    if (landscapeGo) landscapeGo->SetActive(landscape);
    std::vector<FullScreenSprite*> sprites;
    gameObject().GetComponentsInChildren(sprites);
    platform::LogDebug("FindAllFullScreenSprite list: " + std::to_string(sprites.size()));
    for (FullScreenSprite* sprite : sprites) {
        sprite->UpdateScreenArea();
        platform::LogDebug("UpdateScreenArea!!!");
    }
}

}  // namespace TorvelGame
