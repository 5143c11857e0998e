#pragma once

#include <string>

#include "platform/GameObject.h"

namespace TorvelGame {

// Gives its object's image the named picture the first time the object is shown. A table background
// carries a full-screen picture for each orientation; most sessions never turn the screen, so the other
// one is not decoded at start-up.
class DeferredSprite : public platform::Component {
public:
    std::string resource;

protected:
    void OnEnable() override;
};

}  // namespace TorvelGame
