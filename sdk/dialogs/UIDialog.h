#pragma once

#include <functional>
#include <string>

#include "platform/GameObject.h"

namespace TorvelSDK {

// The SDK's own dialog base, apart from the game's dialog framework: a show or close request (state 1 or 2)
// runs its callbacks and hooks, and a closed dialog (state 3) is deactivated.
class UIDialog : public platform::Component {
public:
    enum State { Idle = 0, ShowRequested = 1, CloseRequested = 2, Closed = 3 };

    int state = Idle;
    std::function<void()> beforeShowCallback, afterShowCallback, beforeCloseCallback, afterCloseCallback;

    // Makes the dialog of the template under the parent, hidden; null (logged) for an unknown template.
    // Templates: "UILoadingAds", "UIQuitWindow", "UITipRate", "UIGDPRConfirmDialog", "UIAdsWindow", "UIAdQuit".
    static UIDialog* Create(platform::GameObject* parent, const std::string& templateName);

    void Show();
    void Close();
    // Sets the state; the update runs now when asked, else on the next frame.
    void ChangeReadyState(int newState, bool updateNow);
    bool GetDialogActiveSelf() const { return gameObject().activeSelf(); }

protected:
    virtual void BeforeShow() {}
    virtual void AfterShow() {}
    virtual void BeforeClose() {}
    virtual void AfterClose() {}

private:
    void UpdateState();
};

}  // namespace TorvelSDK
