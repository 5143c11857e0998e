#pragma once

#include "platform/GameObject.h"

namespace TorvelSDK {

// The persistent scene object of a message bus: when it is disabled (the scene shutting down) the bus
// drops every registration that is not permanent.
class MessengerHelper : public platform::Component {
public:
    explicit MessengerHelper(void (*cleanup)()) : cleanup_(cleanup) {}

protected:
    void OnDisable() override { cleanup_(); }

private:
    void (*cleanup_)();
};

}  // namespace TorvelSDK
