#include "sdk/startup/DataGDPRConfirm.h"

#include "analytics/GameSaveData.h"
#include "platform/Runtime.h"

namespace TorvelSDK {

DataGDPRConfirm& DataGDPRConfirm::Instance() {
    return platform::Runtime::Current().singletons().GetOrCreate<DataGDPRConfirm>();
}

DataGDPRConfirm::DataGDPRConfirm() {
    std::optional<nlohmann::json> stored = GameSaveData::Load(KEY);
    if (!stored || !stored->is_object()) {
        Save();
        return;
    }
    auto flag = [&](const char* name, bool& field) {
        if (auto it = stored->find(name); it != stored->end() && it->is_boolean()) field = it->get<bool>();
    };
    flag("firstShow", firstShow);
    flag("agree", agree);
}

void DataGDPRConfirm::SetGDPRFirstShow(bool flag) {
    firstShow = flag;
    Save();
}

void DataGDPRConfirm::SetGDPRAgreeState(bool flag) {
    agree = flag;
    Save();
}

void DataGDPRConfirm::Save() const { GameSaveData::Save(KEY, {{"firstShow", firstShow}, {"agree", agree}}); }

}  // namespace TorvelSDK
