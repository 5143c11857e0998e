#pragma once

#include <memory>

#include "platform/GameObject.h"
#include "services/MyOrientation.h"

namespace platform {
class Image;
}

namespace TorvelSDK {

struct SelfAdIconData;

// The options screen's gift: the icon of a promoted app, whose tap opens that app's cross-promotion
// interstitial. It stays hidden while cross-promotion has nothing to show, and in landscape.
class UIGiftIcon : public platform::Component {
public:
    static constexpr platform::Vec2 SIZE{120, 120};

    // The icon (hidden) under the parent, at its middle; the parent places it.
    static UIGiftIcon* Create(platform::GameObject* parent);

    // The options screen has refreshed: a new icon when there is something to show.
    void OpIcon();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowNewIcon();
    void OnTap();
    void OnLayoutChanged(TorvelGame::MyOrientation orientation);

    platform::GameObject* gift = nullptr;
    platform::Image* iconImage = nullptr;
    std::shared_ptr<SelfAdIconData> iconData;
};

}  // namespace TorvelSDK
