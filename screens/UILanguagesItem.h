#pragma once

#include <functional>
#include <string>

#include "platform/GameObject.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace TorvelGame {

// One row of the languages screen: the language's own name with a selected or unselected mark; a tap reports
// the language's id.
class UILanguagesItem : public platform::Component {
public:
    static constexpr platform::Vec2 SIZE{480, 64};

    static UILanguagesItem* Create(platform::GameObject* parent);

    void SetSelected(bool isSelected);

    platform::Text* titleText = nullptr;
    platform::Image* selectedImage = nullptr;
    platform::Image* unSelectedImage = nullptr;
    std::string id;
    std::function<void(const std::string&)> selectedCallback;
    bool selected = false;
};

}  // namespace TorvelGame
