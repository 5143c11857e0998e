#include "analytics/GameSaveData.h"

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"

namespace TorvelSDK {
namespace {

platform::PreferenceStore& Prefs() { return platform::Runtime::Current().prefs(); }

}  // namespace

void GameSaveData::Save(const std::string& name, const nlohmann::json& value) {
    DefaultSave(name, value);
    Prefs().Flush();
}

void GameSaveData::DefaultSave(const std::string& name, const nlohmann::json& value) {
    Prefs().SetString(name, value.dump());
}

std::optional<nlohmann::json> GameSaveData::Load(const std::string& name) {
    const std::string text = GetData(name);
    if (text.empty()) return std::nullopt;
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        platform::LogWarning("GameSaveData: the stored " + name + " is not JSON; ignored");
        return std::nullopt;
    }
    return value;
}

std::string GameSaveData::GetData(const std::string& name) { return Prefs().GetString(name, ""); }

bool GameSaveData::Exist(const std::string& name) { return Prefs().HasKey(name); }

}  // namespace TorvelSDK
