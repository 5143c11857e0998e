#pragma once

#include <functional>

#include "platform/GameObject.h"
#include "services/GameSelected.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace TorvelGame {

// One row of the mode picker: the mode's title with a selected or unselected mark; a tap reports the mode.
class UIDifficultyItem : public platform::Component {
public:
    static constexpr float WIDTH = 560;
    static constexpr float HEIGHT = 88;

    static UIDifficultyItem* Create(platform::GameObject* parent, GameSelected mode);

    // The mode's title in the current language.
    void UpdateTitle();
    void SetSelected(bool isSelected);

    platform::Text* titleText = nullptr;
    platform::Image* selectedImage = nullptr;
    platform::Image* unSelectedImage = nullptr;
    platform::Button* selectedButton = nullptr;
    GameSelected id = GameSelected::Undefined;
    std::function<void(GameSelected)> selectedCallback;
    bool selected = false;
};

}  // namespace TorvelGame
