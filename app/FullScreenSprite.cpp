#include "app/FullScreenSprite.h"

#include <algorithm>
#include <utility>

#include "app/GameManager.h"
#include "platform/Log.h"
#include "platform/Strings.h"
#include "table/ShareData.h"

namespace TorvelGame {

void FullScreenSprite::Awake() {
    const platform::Vec3 scale = gameObject().localScale();
    originalScaleX = scale.x;
    originalScaleY = scale.y;
    platform::LogDebug(platform::Format("originalScaleY : {0} - originalScaleX : {1}", originalScaleY, originalScaleX));
}

void FullScreenSprite::UpdateScreenArea() {
    float w = static_cast<float>(ShareData::ScreenWidth());
    float h = static_cast<float>(ShareData::ScreenHeight());
    // The table's screen sizes are as seen in portrait on every platform (a window or surface too), so a
    // landscape layout turns them back to the screen the picture must cover.
    const GameManager* controller = GameManager::Instance();
    if (controller && controller->IsLandscape()) std::swap(w, h);
    if (w <= 0 || h <= 0) return;

    const platform::Vec3 current = gameObject().localScale();
    platform::LogDebug(platform::Format("isLandscape : {0}", isLandscape));
    platform::LogDebug(platform::Format("width : {0} - height : {1}", w, h));
    platform::LogDebug(
        platform::Format("transform.localScale.y : {0} - transform.localScale.x : {1}", current.y, current.x));
    const float stretch = h / w / (isLandscape ? LANDSCAPE_RATIO : PORTRAIT_RATIO);
    const float scaleX = std::max(originalScaleX, originalScaleX / stretch);
    const float scaleY = std::max(originalScaleY, originalScaleY * stretch);
    platform::LogDebug(platform::Format("----------scaleY : {0} - scaleX : {1}", scaleY, scaleX));
    gameObject().SetLocalScale({scaleX, scaleY, 1});
}

}  // namespace TorvelGame
