#include "sdk/startup/DataGDPRConfirm.h"

#include "analytics/GameSaveData.h"
#include "platform/Runtime.h"

namespace TorvelSDK {

DataGDPRConfirm& DataGDPRConfirm::Instance() {
    return platform::Runtime::Current().singletons().GetOrCreate<DataGDPRConfirm>();
}

DataGDPRConfirm::DataGDPRConfirm() {
    // A damaged record reads as the fresh one and stays stored until a setter writes.
    if (std::optional<nlohmann::json> stored = GameSaveData::Load(KEY)) {
        firstShow = stored->at("firstShow").get<bool>();
        agree = stored->at("agree").get<bool>();
    } else if (!GameSaveData::Exist(KEY)) {
        Save();
    }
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
