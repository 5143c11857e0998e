#pragma once

#include <string>

#include "platform/GameObject.h"

namespace platform {
class Animator;
class Image;
}  // namespace platform

namespace TorvelGame {

// Base of the animated award badges of the daily calendar: the award pops in over a turning burst of
// light, with a line of text below it.
class UIAwardBadge : public platform::Component {
public:
    static constexpr float SIZE = 360;

    void Hide();

    platform::Animator* ani = nullptr;

protected:
    // The badge object under `parent`: the burst, an "Award" holder for the pictures of `awardSize`, and the
    // caption of `captionKey`; `clip` plays the entrance. The object stays active until the badge is added.
    static platform::GameObject* CreateObject(platform::GameObject* parent, const char* name, const char* clip,
                                              platform::Vec2 awardSize, const char* captionKey);
    // A picture of the UI atlas filling the award holder.
    static platform::Image* AddAward(platform::GameObject* badge, const char* sprite);
    // Activates the badge and plays its entrance from the start.
    void PlayFromStart(const char* clip);
};

}  // namespace TorvelGame
