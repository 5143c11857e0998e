#pragma once

#include "app/UIFloatDialog.h"

namespace TorvelGame {

class UIDailyController;

// The daily challenge screen: a framed calendar of the current or previous month, one version for each
// orientation, that plays the award a daily win brings it. It leaves the screens below it open.
class UIDaily : public UIFloatDialog {
public:
    static UIDaily* Create(platform::GameObject* parent);

    dog::UIMode GetUIMode() const override { return dog::UIMode::None; }
    void Init() override;
    void Layout() override;
    void Refresh() override;

    // The calendar of the orientation in force.
    UIDailyController* Current() const { return isLandscape ? itemL : itemP; }

    UIDailyController* itemP = nullptr;
    UIDailyController* itemL = nullptr;

protected:
    void OnDestroy() override;
};

}  // namespace TorvelGame
