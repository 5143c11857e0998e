#pragma once

#include "play/JsonPrefsStore.h"
#include "services/Singleton.h"

// The game's generic JSON store: a whole record kept as JSON text under one preference key.
class GameSaveData : public TorvelGame::JsonPrefsStore, public TorvelGame::Singleton<GameSaveData> {};
