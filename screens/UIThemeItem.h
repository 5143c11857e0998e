#pragma once

#include <functional>

#include "app/DeferredSprite.h"
#include "platform/GameObject.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace TorvelGame {

struct DataTheme;

// One thumbnail of the theme screen: the theme's preview, the in-use mark, and the badge that says how a
// locked theme is won (a rewarded video, or a number of won games). A tap reports the theme's id.
class UIThemeItem : public platform::Component {
public:
    static constexpr platform::Vec2 SIZE{240, 412};

    static UIThemeItem* Create(platform::GameObject* parent);

    void SetData(const DataTheme& theme);
    // Takes the video badge away once the video has been watched.
    void SetUnlock();
    void SetInUse(bool inUse);

    platform::Button* button = nullptr;
    platform::Image* bgImage = nullptr;
    DeferredSprite* bgPicture = nullptr;
    platform::GameObject* inUsedGo = nullptr;
    platform::GameObject* videoLock = nullptr;
    platform::GameObject* winTimeLock = nullptr;
    std::function<void(int)> itemClickCallback;
    int id = 0;
    bool selected = false;

private:
    // The wins the win badge asks for.
    platform::Text* winText = nullptr;
};

}  // namespace TorvelGame
