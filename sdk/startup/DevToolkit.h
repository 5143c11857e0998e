#pragma once

#include "platform/GameObject.h"

namespace platform {
class InputField;
class Toggle;
}  // namespace platform

namespace TorvelSDK {

// A hidden developer panel for the ad test switches, which the SDK host reads at the next start: it shows the
// stored "testAd" and "testAdmobBidding" switches and the "testDeviceHash" text. Commit stores them (the hash
// only when one is given) and hides the panel; Clear resets the consent library's state and quits the app.
class DevToolkit : public platform::Component {
public:
    // The panel under the SDK's root, shown.
    static DevToolkit* Create(platform::GameObject* parent);

    void Commit();
    void Clear();

protected:
    void Awake() override;

private:
    platform::Toggle* testAd_ = nullptr;
    platform::Toggle* testAdmobBidding_ = nullptr;
    platform::InputField* testDeviceHash_ = nullptr;
};

}  // namespace TorvelSDK
