#pragma once

#include "sdk/Singleton.h"

namespace TorvelSDK {

// Whether the player has rated the app and how often the rating prompt has been considered, stored as
// "RateCtrlSaveDate" after every change.
class RateController : public Singleton<RateController> {
public:
    static constexpr const char* KEY = "RateCtrlSaveDate";

    struct RateCtrlSaveDate {
        int askedRateTime = 0;
        bool isRated = false;
    };
    RateCtrlSaveDate saveData;

    bool rated() const { return saveData.isRated; }
    // Counts one consideration when "rate_pop" is 1 or more; true on every rate_pop-th until rated.
    bool IsShowRate();
    static bool IsRatePass(int stars) { return stars > 3; }
    // Four or five stars open the store page; any count marks the app rated.
    void Rate(int stars);
    void ShowRate();
    void SetIsRated(bool flag);

protected:
    void Awake() override;

private:
    void Save() const;
};

}  // namespace TorvelSDK
