#pragma once

#include "platform/SingleInstance.h"
#include "play/JsonPrefsStore.h"

// The game's generic JSON store (the sign-in record keeps itself here).
class GameSaveData : public TorvelGame::JsonPrefsStore, public platform::SingleInstance<GameSaveData> {
    friend class platform::SingleInstance<GameSaveData>;
    GameSaveData() = default;
};
