#pragma once

#include "platform/SingleInstance.h"
#include "play/JsonPrefsStore.h"

namespace TorvelSDK {

// The SDK's generic JSON store.
class GameSaveData : public TorvelGame::JsonPrefsStore, public platform::SingleInstance<GameSaveData> {
    friend class platform::SingleInstance<GameSaveData>;
    GameSaveData() = default;
};

}  // namespace TorvelSDK
