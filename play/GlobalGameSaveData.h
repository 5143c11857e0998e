#pragma once

#include "app/services/Singleton.h"
#include "play/JsonPrefsStore.h"

// The game's generic JSON store (the sign-in record keeps itself here).
class GameSaveData : public TorvelGame::JsonPrefsStore, public TorvelGame::Singleton<GameSaveData> {};
