#pragma once

#include "platform/SceneSingleton.h"
#include "play/JsonPrefsStore.h"

namespace TorvelSDK {

// The SDK's generic JSON store; the SDK's single-instance base is this same scene singleton.
class GameSaveData : public TorvelGame::JsonPrefsStore, public platform::SceneSingleton<GameSaveData> {};

}  // namespace TorvelSDK
