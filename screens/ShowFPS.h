#pragma once

#include <chrono>

#include "platform/GameObject.h"

namespace platform {
class Text;
}

namespace TorvelGame {

// The developers' frame-rate overlay: frames counted over each update interval of real time, drawn as
// "FPS:" and the rate with two decimals, in yellow at the canvas's top left.
class ShowFPS : public platform::Component {
public:
    static constexpr double UPDATE_INTERVAL = 0.5;

    static ShowFPS* Create(platform::GameObject* canvas);

    double fps() const { return fps_; }

protected:
    void Update() override;

private:
    using Clock = std::chrono::steady_clock;

    platform::Text* text = nullptr;
    Clock::time_point lastInterval = Clock::now();
    int frames = 0;
    double fps_ = 0;
};

}  // namespace TorvelGame
