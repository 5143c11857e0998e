/*
 * Starts the ad SDK and then serves as the listener behind its message bus. Awake hooks up focus
 * changes, the state dump and the analytics sink, then starts the StartUp routine, which waits for
 * game services, loads the test switches, subscribes the handlers and only then lets
 * AdLogicManager start the ads. From there messages drive the work: a finished configuration leads
 * to the consent flow or straight to the ad request, an init message builds an adapter and hands
 * it to AdSdk, and ad events turn into analytics calls and banner display.
 */
#include "sdk/startup/AdInit.h"

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsReporters.h"
#include "analytics/FirebaseEvent.h"
#include "analytics/GAEvent.h"
#include "analytics/NotificationSender.h"
#include "analytics/TorvelUtils.h"
#include "analytics/UmengEvent.h"
#include "analytics/Utils.h"
#include "platform/Runtime.h"
#include "platform/StateDump.h"
#include "platform/UrlOpener.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/phone/AudienceNetwork.h"
#include "platform/phone/GameServices.h"
#include "sdk/ads/AdAdmob.h"
#include "sdk/ads/AdFacebook.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/config/AdConfig.h"
#include "sdk/dialogs/UIDialog.h"
#include "sdk/pacing/InterstitalController.h"
#include "sdk/selfad/SelfAd.h"
#include "sdk/startup/AdInitObject.h"
#include "sdk/startup/AdLogicManager.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PubSub.h"

namespace TorvelSDK {
namespace {

// One instance lives among the runtime's singletons. StartUp fills it from the stored preferences;
// until then both switches read false and the hash is empty.
struct AdInitSwitches {
    bool forTest = false;
    bool testAdmobBiding = false;
    std::string testDeviceHash;
};

constexpr const char* kDumpMember = "sdk";

AdInitSwitches& shared() { return platform::Runtime::Current().singletons().GetOrCreate<AdInitSwitches>(); }

// The analytics names of an ad event: the Umeng event id and the GameAnalytics design event's pattern.
struct EventNames {
    const char* umeng;
    const char* design;
};

// Events without a counter of their own, such as ad_will_open, give nullopt, and OnAdEvent then
// skips the Umeng and GameAnalytics calls. A banner_loaded from "fb" yields "ad_banner_loaded" and
// "ADBanner:Loaded:{0}", each sent along with the name "fb".
std::optional<EventNames> NamesOf(AdEvent event) {
    switch (event) {
        case AdEvent::banner_loaded:
            return EventNames{"ad_banner_loaded", "ADBanner:Loaded:{0}"};
        case AdEvent::banner_failed:
            return EventNames{"ad_banner_fail", "ADBanner:Fail:{0}"};
        case AdEvent::banner_request:
            return EventNames{"ad_banner_request", "ADBanner:Request:{0}"};
        case AdEvent::interstitial_loaded:
            return EventNames{"ad_interstitial_loaded", "ADInterstitial:Loaded:{0}"};
        case AdEvent::interstitial_failed:
            return EventNames{"ad_interstitial_fail", "ADInterstitial:Fail:{0}"};
        case AdEvent::interstitial_opened:
            return EventNames{"ad_interstitial_open", "ADInterstitial:Open:{0}"};
        case AdEvent::interstitial_request:
            return EventNames{"ad_interstitial_request", "ADInterstitial:Request:{0}"};
        case AdEvent::rewardvideo_loaded:
            return EventNames{"ad_rewardvideo_loaded", "ADRewardVideo:Loaded:{0}"};
        case AdEvent::rewardvideo_failed:
            return EventNames{"ad_rewardvideo_fail", "ADRewardVideo:Fail:{0}"};
        case AdEvent::rewardvideo_opened:
            return EventNames{"ad_rewardvideo_open", "ADRewardVideo:Open:{0}"};
        case AdEvent::rewardvideo_finished:
            return EventNames{"ad_rewardvideo_finish", "ADRewardVideo:Finish:{0}"};
        case AdEvent::rewardvideo_request:
            return EventNames{"ad_rewardvideo_request", "ADRewardVideo:Request:{0}"};
        default:
            return std::nullopt;
    }
}

}  // namespace

bool& AdInit::forTest() { return shared().forTest; }
bool& AdInit::testAdmobBiding() { return shared().testAdmobBiding; }
std::string& AdInit::testDeviceHash() { return shared().testDeviceHash; }

// Gives an empty object while there is no AdSdk, so a reader of the dump must allow for missing
// keys.
nlohmann::json AdInit::Dump() {
    nlohmann::json state = nlohmann::json::object();
    AdSdk* sdk = AdSdk::Instance();
    if (!sdk) return state;
    state["config"] = sdk->adConfig != nullptr;
    state["configured"] = sdk->IsAdConfInited();
    state["cmpReady"] = sdk->adConfig && sdk->adConfig->cmpReady;
    state["videosShown"] = sdk->PopVideoTimes;
    state["banner"] = sdk->currentBanner ? sdk->currentBanner->ToString() : "";
    nlohmann::json adapters = nlohmann::json::array();
    for (const auto& adapter : sdk->adList)
        adapters.push_back({{"name", adapter->ToString()},
                            {"bannerLoaded", adapter->bannerLoaded},
                            {"interstitialLoaded", adapter->interstitialLoaded},
                            {"interstitialFailedTimes", adapter->interstitialFailedTimes},
                            {"gdprAgreeState", adapter->gdprAgreeState}});
    state["adapters"] = adapters;
    // SelfAd is asked for only when showSelfAd is set; otherwise "inited" reports false.
    const SelfAd* selfAd = sdk->showSelfAd ? SelfAd::Instance() : nullptr;
    state["selfAd"] = {{"inited", selfAd && selfAd->inited()}, {"rewardBoard", sdk->IsShowRewardBoard()}};
    state["opened"] = platform::Runtime::Current().urlOpener().opened();
    // Both pacing keys are left out when there is no controller, which differs from a reported
    // zero or false.
    if (InterstitalController* pacing = InterstitalController::Instance()) {
        state["occasions"] = pacing->times_;
        state["waitingScreen"] = pacing->uiLoadingAds && pacing->uiLoadingAds->GetDialogActiveSelf();
    }
    return state;
}

void AdInit::Awake() {
    platform::Runtime& runtime = platform::Runtime::Current();
    platform::StateDump::Current().SetMember(kDumpMember, [] { return Dump(); });
    // AdSdk is looked up at each focus change instead of being captured, so a change that comes
    // while there is none is ignored. The returned id is kept because OnDestroy needs it to remove
    // the listener.
    focusListener_ = runtime.AddFocusListener([](bool hasFocus) {
        AdSdk* sdk = AdSdk::Instance();
        if (!sdk) return;
        if (hasFocus) {
            sdk->OnResume();
        } else {
            sdk->OnPause();
        }
    });
    if (InterstitalController* pacing = InterstitalController::Instance()) pacing->Init(uiRoot);
    if (TorvelGame::NotificationSender* notifications = TorvelGame::NotificationSender::Instance())
        notifications->Init();
    // The reporters go in before StartUp begins, so the events that the started ads raise find
    // them behind AnalyticsSink::Current().
    TorvelGame::AnalyticsSink::Install(std::make_unique<TorvelGame::AnalyticsReporters>());
    runtime.routines().Start(StartUp(), &gameObject());
}

void AdInit::OnDestroy() {
    platform::Runtime& runtime = platform::Runtime::Current();
    runtime.RemoveFocusListener(focusListener_);
    // The reporters are taken out when the host is destroyed in a running app, but stay installed
    // while the app is quitting.
    if (!runtime.isQuitting()) TorvelGame::AnalyticsSink::Install(nullptr);
    platform::StateDump::Current().RemoveMember(kDumpMember);
}

// A coroutine that resumes once per frame until game services report back. The flag sits in a
// shared_ptr because the callback holds its own copy, so it stays valid even if the callback
// outlives the routine.
platform::Routine AdInit::StartUp() {
    auto servicesReady = std::make_shared<bool>(false);
    platform::phone::GameServices::Current().InitializeAsync([servicesReady] { *servicesReady = true; });
    while (!*servicesReady) co_await platform::NextFrame{};

    // A switch is on only when the stored number is exactly 1. The values are read once here, so
    // what DevToolkit commits later has no effect on this run.
    forTest() = TorvelGame::PlayerPrefsHelper::GetInt(TEST_AD) == 1;
    testAdmobBiding() = TorvelGame::PlayerPrefsHelper::GetInt(TEST_ADMOB_BIDDING) == 1;
    testDeviceHash() = TorvelGame::PlayerPrefsHelper::GetString(TEST_DEVICE_HASH);
    // The hash alone registers nothing: one of the two test switches must be on as well.
    if ((forTest() || testAdmobBiding()) && !testDeviceHash().empty())
        platform::phone::audience::AdSettings::AddTestDevice(testDeviceHash());

    // The handlers are subscribed before InitAds further down, so a message broadcast while it
    // runs already finds them.
    PubSub::AddListener<AdBase*, AdEvent>(AdSdk::MESSAGE_ADSDK_EVENT, {this, &AdInit::OnAdEvent});
    PubSub::AddListener<const AdInitObject&>(AdSdk::MESSAGE_ADSDK_INIT, {this, &AdInit::OnAdInit});
    PubSub::AddListener<int>(AdSdk::MESSAGE_ADSDK_OPEN_ADS_LOADED, {this, &AdInit::OnOpenAdsLoaded});
    PubSub::AddListener<AdConfig*>(AdConfig::AD_CONFIG_INITED, {this, &AdInit::OnAdConfigInited});
    // InitAdRequest broadcasts this message, so AppsFlyer waits until the consent step has let the
    // ad request through, whereas GameAnalytics starts at once.
    PubSub::AddListener("att_ready", Callback<>(this, [] {
        TorvelUtils::Log("att_ready: AppsFlyer starts");
        platform::AnalyticsClient::Of(platform::AnalyticsService::AppsFlyer).Start();
    }));
    // Umeng's start does nothing.
    platform::AnalyticsClient::Of(platform::AnalyticsService::GameAnalytics).Start();

    if (AdLogicManager* logic = AdLogicManager::Instance()) logic->InitAds(uiRoot);
    platform::AnalyticsClient& firebase = platform::AnalyticsClient::Of(platform::AnalyticsService::Firebase);
    // Only the exact status "Available" makes Firebase ready. With another status the error is
    // logged and neither Start nor OnReady is called; otherwise Start comes first, so the
    // reporter's OnReady runs on a started client.
    firebase.CheckDependencies([&firebase](const std::string& status) {
        bool& ready = TorvelGame::FirebaseEvent::firebaseIsReady();
        ready = status == "Available";
        if (!ready) {
            platform::LogError("Could not resolve all Firebase dependencies: " + status);
            return;
        }
        firebase.Start();
        if (TorvelGame::FirebaseEvent* reporter = TorvelGame::FirebaseEvent::Instance()) reporter->OnReady();
    });
}

// Takes one of three ways to the ad request: the forced bidding test, the consent dialog, or no
// consent step at all. A configuration that is null or not initialised starts none of them.
void AdInit::OnAdConfigInited(AdConfig* config) {
    if (!config || !config->isInit) return;
    AdLogicManager* logic = AdLogicManager::Instance();
    if (!logic) return;
    if (testAdmobBiding()) {
        // The flag is set before the consent flow begins because both InitAdRequest and
        // MakeAdapter choose their mode by it. The provider list is then replaced by the enabled
        // names of the bidding option.
        AdConfig::hasAdmobBidding() = true;
        config->providers.clear();
        for (const std::string& name : AdConfig::EnabledNames(config->GetOpts("ad_provider_abid"))) {
            TorvelUtils::Log("AdmobBid provider" + name);
            config->providers.push_back(name);
        }
        // Takes the place of ShowGDPRDialog in the bidding test; both continue in
        // OnConsentInfoUpdated.
        logic->SetDebugMode(testDeviceHash());
    } else if (logic->IsShowCMP()) {
        logic->ShowGDPRDialog();
    } else {
        logic->InitAdRequest();
    }
}

// The match is exact and case-sensitive. An unknown name, or an AdMob name that belongs to the
// other mode, falls through to null, which OnAdInit takes as nothing to start.
std::unique_ptr<AdBase> AdInit::MakeAdapter(const std::string& name, bool biddingMode) {
    if (name == "admobbid" && biddingMode) return std::make_unique<AdAdmobBid>();
    if (name == "admob" && !biddingMode) return std::make_unique<AdAdmob>();
    if (name == "admob2" && !biddingMode) return std::make_unique<AdAdmob2>();
    if (name == "fb") return std::make_unique<AdFacebook>();
    if (name == "fb2") return std::make_unique<AdFacebook2>();
    return nullptr;
}

void AdInit::OnAdInit(const AdInitObject& init) {
    if (init.adName.empty()) return;
    std::unique_ptr<AdBase> adapter = MakeAdapter(init.adName, AdConfig::hasAdmobBidding());
    AdSdk* sdk = AdSdk::Instance();
    if (!adapter || !sdk) return;
    // The plain pointer is taken before the move, which leaves the unique_ptr empty. AdSdk gets
    // the adapter before Init runs, so events raised during Init come from one that is already
    // registered.
    AdBase* made = adapter.get();
    sdk->AddAdapter(std::move(adapter));
    made->Init(init.canvasGo, init.adConfig, init.gdprConsent, init.OnAdEvent);
}

void AdInit::OnAdEvent(AdBase* adapter, AdEvent event) {
    // A null adapter gives an empty name, which matches no network below.
    const std::string name = adapter ? adapter->ToString() : "";
    // A view is counted once for all networks and once for its own: "fb2" sends "af_all_ad_view"
    // and "af_fb_ad_view", and "admobbid" sends "af_all_ad_view" and "af_admob_ad_view".
    if (event == AdEvent::ad_will_open) {
        if (TorvelGame::FirebaseEvent* firebase = TorvelGame::FirebaseEvent::Instance()) firebase->OnEvent("fa_ad_view");
        TorvelGame::AnalyticsSink& analytics = TorvelGame::AnalyticsSink::Current();
        analytics.SendAttribution("af_all_ad_view", "af_ad_view", "all");
        if (name == "fb" || name == "fb2") analytics.SendAttribution("af_fb_ad_view", "af_ad_view", "fb");
        if (name == "admob" || name == "admob2" || name == "admobbid")
            analytics.SendAttribution("af_admob_ad_view", "af_ad_view", "admob");
    }
    TorvelGame::Utils::DebugLog(TorvelGame::DebugType::STAT_INFO,
                                platform::Format("ad event stat name={0};event={1}", name, AdEventName(event)));
    if (std::optional<EventNames> names = NamesOf(event)) {
        if (TorvelGame::UmengEvent* umeng = TorvelGame::UmengEvent::Instance()) umeng->UmengOnEvent(names->umeng, name);
        if (TorvelGame::GAEvent* ga = TorvelGame::GAEvent::Instance()) ga->SendFlow(names->design, name);
    }
    if (event == AdEvent::banner_loaded) {
        if (AdSdk* sdk = AdSdk::Instance()) {
            // A loaded banner is put on show here, without waiting for another request.
            sdk->showBanner = true;
            sdk->DoShowBanner();
        }
    }
}

// Type 0 shows an interstitial and type 1 a rewarded video with a null argument; other types are
// only logged.
void AdInit::OnOpenAdsLoaded(int type) {
    TorvelGame::Utils::DebugLog(TorvelGame::DebugType::STAT_INFO, platform::Format("open ads loaded:{0}", type));
    AdSdk* sdk = AdSdk::Instance();
    if (!sdk) return;
    if (type == 0) sdk->ShowInterstitial();
    if (type == 1) sdk->ShowRewardedVideo(nullptr);
}

}  // namespace TorvelSDK
