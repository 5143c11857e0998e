#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "sdk/ads/AdEvent.h"

namespace TorvelSDK {

class AdBase;
class AdConfig;
struct AdInitObject;

// The SDK host in the game's scene: starts the services, wires the SDK bus, decides on consent, makes the
// adapters the front controller asks for, turns ad events into analytics, and forwards the app's trips to the
// background and back.
class AdInit : public platform::Component {
public:
    // The developer's test switches, read at start (see DevToolkit).
    static constexpr const char* TEST_AD = "testAd";
    static constexpr const char* TEST_ADMOB_BIDDING = "testAdmobBidding";
    static constexpr const char* TEST_DEVICE_HASH = "testDeviceHash";

    explicit AdInit(platform::GameObject* uiRoot) : uiRoot(uiRoot) {}

    platform::GameObject* uiRoot = nullptr;

    // Shared by the runtime.
    static bool& forTest();
    static bool& testAdmobBiding();
    static std::string& testDeviceHash();

    // The adapter of a provider name, or none for a name without one (in bidding mode only "admobbid" of
    // the AdMob names has one, outside it only "admob" and "admob2").
    static std::unique_ptr<AdBase> MakeAdapter(const std::string& name, bool biddingMode);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The driver's view of the SDK: configuration, adapters and their load states, occasions counted.
    static nlohmann::json Dump();
    platform::Routine StartUp();
    void OnAdEvent(AdBase* adapter, AdEvent event);
    void OnAdInit(const AdInitObject& init);
    void OnOpenAdsLoaded(int type);
    void OnAdConfigInited(AdConfig* config);

    int focusListener_ = 0;
};

}  // namespace TorvelSDK
