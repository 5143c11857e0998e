/*
 * Turns JSON values into text for the preference store and back; Load parses and checks, while
 * GetData hands out the stored text.
 */
#include "analytics/GameSaveData.h"

#include "services/PlayerPrefsHelper.h"

namespace TorvelSDK {

using TorvelGame::PlayerPrefsHelper;

// dump() writes compact text without line breaks, and throws before anything is stored if a string
// is not valid UTF-8.
void GameSaveData::Save(const std::string& name, const nlohmann::json& value) {
    PlayerPrefsHelper::SaveString(name, value.dump());
}

void GameSaveData::DefaultSave(const std::string& name, const nlohmann::json& value) {
    PlayerPrefsHelper::SetString(name, value.dump());
}

std::optional<nlohmann::json> GameSaveData::Load(const std::string& name) { return PlayerPrefsHelper::GetJson(name); }

std::string GameSaveData::GetData(const std::string& name) { return PlayerPrefsHelper::GetString(name); }

bool GameSaveData::Exist(const std::string& name) { return PlayerPrefsHelper::HasKey(name); }

}  // namespace TorvelSDK
