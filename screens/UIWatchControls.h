#pragma once

#include "platform/GameObject.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace TorvelGame {

class SolutionWatch;

// The strip over the menu bar while a solution is watched: what is going on, pause or resume, faster (with the
// speed in use), and stop, worked by pointer or keys. It follows the watch by itself.
class UIWatchControls : public platform::Component {
public:
    // Follows the scene controller's watch once the scene has started.
    static UIWatchControls* Create(platform::GameObject* parent);

    platform::GameObject* bar = nullptr;
    platform::Button* pauseButton = nullptr;
    platform::Button* fasterButton = nullptr;
    platform::Button* stopButton = nullptr;

protected:
    void Start() override;
    void Update() override;

private:
    void Show();

    SolutionWatch* watch = nullptr;
    platform::Text* pauseText = nullptr;
    platform::Text* speedText = nullptr;
    // What the strip shows, so that its texts change only when the watch does.
    bool shownWatching = false;
    bool shownPaused = false;
    double shownSpeed = 0;
};

}  // namespace TorvelGame
