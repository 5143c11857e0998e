/*
 * Runs one showing of the full-screen promotion. SetAd must come before Display, which keeps the
 * close button hidden until the picture load has ended and only then shows the dialog. A tap
 * broadcasts the click and opens the store; the close button or the Android back key closes the
 * dialog, and AfterClose announces that and destroys the object.
 */
#include "sdk/selfad/SelfAdInterstitial.h"

#include "analytics/TorvelUtils.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "sdk/selfad/SelfAd.h"
#include "services/PubSub.h"

namespace TorvelSDK {
namespace {

// Room kept free around the picture: its close button sits on its corner.
constexpr platform::Vec2 kMargin{80, 200};

}  // namespace

void SelfAdInterstitial::Awake() {
    SelfAdDialog::Awake();
    tag = gameObject().FindDeep("Tag");
    closeButton = gameObject().FindDeep("CloseButton");
    if (closeButton) closeButton->GetComponent<platform::Button>()->onClick().Add([this] { Close(); });
    platform::Runtime& runtime = platform::Runtime::Current();
    // The listener lives as long as the object, so the check on activeInHierarchy keeps a back
    // press from closing a dialog that is not on screen.
    if (runtime.options().platform == platform::EnginePlatform::Android)
        backKeyListener = runtime.input().onBackKey().Add([this] {
            if (gameObject().activeInHierarchy()) Close();
        });
}

void SelfAdInterstitial::OnDestroy() {
    SelfAdDialog::OnDestroy();
    // Zero means that no listener was added, as on platforms other than Android.
    if (backKeyListener) platform::Runtime::Current().input().onBackKey().Remove(backKeyListener);
}

void SelfAdInterstitial::SetAd(const SelfAdUnit& unit) {
    TorvelUtils::Log("SetAd adUnit = " + unit.assetName);
    adUnit = unit;
}

void SelfAdInterstitial::Display() {
    if (tag) tag->SetActive(false);
    if (closeButton) closeButton->SetActive(false);
    if (!adUnit) {
        Show();
        return;
    }
    platform::Weak<SelfAdInterstitial> self = this;
    LoadPicture([self] {
        SelfAdInterstitial* alive = self.get();
        if (!alive) return;
        if (alive->picture) alive->picture->gameObject().SetActive(true);
        if (alive->closeButton) alive->closeButton->SetActive(true);
        alive->Show();
    });
}

// A 1080x1920 screen leaves 1000x1720 for the picture.
platform::Vec2 SelfAdInterstitial::Layout(platform::Vec2 screen) { return screen - kMargin; }

void SelfAdInterstitial::OnPictureTap() {
    if (!adUnit) return;
    TorvelUtils::Log("Adsdk adUnitUrl" + adUnit->url);
    PubSub::Broadcast<const SelfAdUnit&>(SelfAd::SELF_AD_ICON_CLICK, *adUnit);
    TorvelUtils::Log("adUnit not is null");
    OpenStore();
}

// SelfAdWrapper listens for this broadcast and passes it on as ad_closed.
void SelfAdInterstitial::AfterClose() {
    PubSub::Broadcast(SelfAd::SELFAD_CLOSED);
    platform::GameObject::Destroy(&gameObject());
}

}  // namespace TorvelSDK
