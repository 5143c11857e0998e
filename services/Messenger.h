#pragma once

#include "services/MessageBus.h"

namespace TorvelSDK {

// The layout bus: "ui_layout_changed" for the SDK's widgets and the SDK readiness notice.
class Messenger : public MessageBus<Messenger> {};

}  // namespace TorvelSDK
