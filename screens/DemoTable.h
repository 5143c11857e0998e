#pragma once

#include "platform/GameObject.h"

namespace TorvelGame {

// A stand-in scene until the game exists: a canvas with 104 generated cards in eight fanned columns,
// each of which the player can drag.
class DemoTable : public platform::Component {
public:
    static constexpr int kCardCount = 104;

    // Creates the canvas "DemoCanvas" with the table on it, as a root of the current scene.
    static DemoTable* Create();

protected:
    void Awake() override;
};

}  // namespace TorvelGame
