#pragma once

#include "services/MessageBus.h"

namespace TorvelSDK {

// The SDK bus: ad lifecycle events, configuration ready, cross-promotion events.
class PubSub : public MessageBus<PubSub> {};

}  // namespace TorvelSDK
