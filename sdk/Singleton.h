#pragma once

#include "platform/SceneSingleton.h"

namespace TorvelSDK {

// The SDK's single-instance base (AdSdk, AdLogicManager, SelfAd, ...); the same behaviour as the game's.
template <class T>
using Singleton = platform::SceneSingleton<T>;

}  // namespace TorvelSDK
