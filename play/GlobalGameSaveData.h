#pragma once

#include "play/JsonPrefsStore.h"
#include "services/Singleton.h"

// The game's generic JSON store (the sign-in record keeps itself here).
class GameSaveData : public TorvelGame::JsonPrefsStore, public TorvelGame::Singleton<GameSaveData> {};
