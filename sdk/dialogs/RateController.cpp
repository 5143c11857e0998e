/*
 * Decides when to ask for a rating and remembers the answer, saving the counter and the rated flag
 * after each change so that Awake can restore them.
 */
#include "sdk/dialogs/RateController.h"

#include "analytics/GameSaveData.h"
#include "analytics/TorvelUtils.h"
#include "sdk/ads/AdSdk.h"

namespace TorvelSDK {

void RateController::Awake() {
    // The checked reader has made sure of both members.
    if (std::optional<nlohmann::json> stored = GameSaveData::Load(KEY))
        saveData = {stored->at("askedRateTime").get<int>(), stored->at("isRated").get<bool>()};
}

bool RateController::IsShowRate() {
    if (saveData.isRated) {
        TorvelUtils::Log("RateController not allow to rate or already rated!");
        return false;
    }
    AdSdk* sdk = AdSdk::Instance();
    const int ratePop = sdk ? sdk->GetRatePopTimes() : 0;
    bool show = false;
    // This also keeps the modulo below from dividing by zero, since a missing AdSdk gives 0. The
    // count is saved even when the answer is no: with rate_pop 3, calls 1 and 2 return false and
    // call 3 returns true.
    if (ratePop >= 1) {
        saveData.askedRateTime += 1;
        Save();
        show = saveData.askedRateTime % ratePop == 0;
    }
    TorvelUtils::Log(std::string("RateController IsShowRate show = ") + (show ? "True" : "False") +
                     ", saveData.askedRateTime = " + std::to_string(saveData.askedRateTime) +
                     ", rate_pop: " + std::to_string(ratePop));
    return show;
}

// One or two stars also set the flag, so IsShowRate returns false from then on whatever the score
// was.
void RateController::Rate(int stars) {
    if (stars >= 4) ShowRate();
    TorvelUtils::Log("RateController Rate star = " + std::to_string(stars));
    SetIsRated(true);
}

void RateController::ShowRate() {
    if (AdSdk* sdk = AdSdk::Instance()) sdk->ShowRate();
}

void RateController::SetIsRated(bool flag) {
    saveData.isRated = flag;
    Save();
}

void RateController::Save() const {
    GameSaveData::Save(KEY, {{"askedRateTime", saveData.askedRateTime}, {"isRated", saveData.isRated}});
}

}  // namespace TorvelSDK
