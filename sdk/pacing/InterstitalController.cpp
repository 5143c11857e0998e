/*
 * Carries the game through one interstitial occasion, with or without an ad. The game calls the
 * installed SdkPacing, which starts WaitForInterstitial; that starts ShowInterstitial and polls
 * the shared finished flag until it may call the game back. ShowInterstitial asks the AdSdk, puts
 * up the waiting screen and waits in turn on isWaitingForAd. An ad's closing, a cancel message or
 * the app regaining focus releases that wait.
 */
#include "sdk/pacing/InterstitalController.h"

#include "analytics/TorvelUtils.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "player/InterstitialPacing.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/dialogs/UIDialog.h"
#include "services/PubSub.h"

namespace TorvelSDK {
namespace {

// Kept among the runtime's singletons, so the flag belongs to the runtime and not to one
// controller.
struct PacingShared {
    bool isFinished = false;
};

// The game's moments of play reach the controller through the game's pacing interface.
class SdkPacing : public TorvelGame::InterstitialPacing {
public:
    void WaitForInterstitial(std::function<void()> done) override {
        InterstitalController* controller = InterstitalController::Instance();
        // With no controller in the scene the game is called back at once, so its flow does not
        // hang on a missing SDK.
        if (!controller) {
            if (done) done();
            return;
        }
        platform::Runtime::Current().routines().Start(controller->WaitForInterstitial(std::move(done)),
                                                      &controller->gameObject());
    }
};

// Ends a request through the same cancel message as a refusal, so both pass through EndWait.
platform::Routine GiveUp() {
    co_await platform::WaitSeconds{InterstitalController::GIVE_UP_SECONDS};
    PubSub::Broadcast(AdSdk::MESSAGE_ADSDK_CANCEL_EVENT);
}

}  // namespace

bool& InterstitalController::isFinished() {
    return platform::Runtime::Current().singletons().GetOrCreate<PacingShared>().isFinished;
}

void InterstitalController::Init(platform::GameObject* parent) {
    // A second call would register the listeners twice, so it is ignored.
    if (isInited) return;
    isInited = true;
    isWaitingForAd = true;
    isFinished() = false;
    if (!uiLoadingAds) uiLoadingAds = UIDialog::Create(parent, "UILoadingAds");
    PubSub::AddListener<AdBase*, AdEvent>(AdSdk::MESSAGE_ADSDK_EVENT,
                                          Callback<AdBase*, AdEvent>(this, [this](AdBase*, AdEvent event) {
                                              if (event == AdEvent::ad_closed) {
                                                  TorvelUtils::Log("AdSdk AdEvent ad_closed");
                                                  EndWait();
                                              } else if (event == AdEvent::ad_will_open) {
                                                  TorvelUtils::Log("AdSdk AdEvent ad_will_open");
                                              }
                                          }));
    PubSub::AddListener(AdSdk::MESSAGE_ADSDK_CANCEL_EVENT, Callback<>(this, [this] { EndWait(); }));
    focusListener_ = platform::Runtime::Current().AddFocusListener([this](bool hasFocus) {
        // Only lets ShowInterstitial leave its loop; the finished flag follows from there a frame
        // later, and WaitForInterstitial then closes the screen.
        if (hasFocus) isWaitingForAd = false;
    });
    TorvelGame::InterstitialPacing::Install(std::make_unique<SdkPacing>());
}

void InterstitalController::OnDestroy() {
    // Only an initialised controller has registered a focus listener and installed the pacing, so
    // another has nothing to take back.
    if (!isInited) return;
    platform::Runtime& runtime = platform::Runtime::Current();
    runtime.RemoveFocusListener(focusListener_);
    if (!runtime.isQuitting()) TorvelGame::InterstitialPacing::Install(nullptr);
}

void InterstitalController::EndWait() {
    CloseWaitingScreen();
    isWaitingForAd = false;
    isFinished() = true;
}

void InterstitalController::CloseWaitingScreen() {
    if (uiLoadingAds) uiLoadingAds->Close();
}

platform::Routine InterstitalController::WaitForInterstitial(std::function<void()> callback) {
    TorvelUtils::Log("start interstitial");
    // The finished flag is cleared at the top of ShowInterstitial, and the loop below relies on
    // that having happened before its first check.
    platform::Runtime::Current().routines().Start(ShowInterstitial(), &gameObject());
    while (!isFinished()) co_await platform::WaitSeconds{0.1};
    CloseWaitingScreen();
    if (callback) callback();
}

platform::Routine InterstitalController::ShowInterstitial() {
    TorvelUtils::Log("request interstitial");
    isFinished() = false;
    isWaitingForAd = true;
    AdSdk* sdk = AdSdk::Instance();
    const float duration = sdk ? sdk->GetAdLoadingDuration() : 1;
    // Each request is judged by its own count, also when another request counts on during its wait.
    const int times = ++times_;
    TorvelUtils::Log(platform::Format("request interstitial times {0}", times));
    platform::Scheduler& routines = platform::Runtime::Current().routines();
    // Refused occasions still count in times_, since the number was raised before the question.
    if (!sdk || !sdk->CanShowInterstitial(times)) {
        PubSub::Broadcast(AdSdk::MESSAGE_ADSDK_CANCEL_EVENT);
        co_await platform::NextFrame{};
        isFinished() = true;
        routines.StopTag(CANCEL_ADS);
        co_return;
    }
    TorvelUtils::Log(platform::Format("show interstitial duration {0}", duration));
    if (uiLoadingAds) uiLoadingAds->Show();
    // May run only after the loading delay, so it carries its own number and looks the AdSdk up
    // again instead of keeping the pointer.
    auto showSmart = [times] {
        if (AdSdk* front = AdSdk::Instance()) front->ShowSmartInterstitial(times);
    };
    if (duration > 0) {
        routines.Start(DoWaitFor(duration,
                                 [showSmart] {
                                     TorvelUtils::Log("show smart interstitial");
                                     showSmart();
                                 }),
                       &gameObject());
    } else {
        showSmart();
    }
    // The 5 seconds run alongside the loading delay, not after it: with a delay of 2, the ad is
    // requested at about 2 s and has about 3 s left before the cancel message.
    routines.Start(GiveUp(), &gameObject(), CANCEL_ADS);
    while (isWaitingForAd) co_await platform::NextFrame{};
    co_await platform::NextFrame{};
    isFinished() = true;
    // Stops the give-up timer once the request has ended. Left running after an ad that closed at
    // 3 s, it would send its cancel 2 s later, possibly into the next request.
    routines.StopTag(CANCEL_ADS);
}

platform::Routine InterstitalController::DoWaitFor(double seconds, std::function<void()> callback) {
    co_await platform::WaitSeconds{seconds};
    if (callback) callback();
}

}  // namespace TorvelSDK
