/*
 * Adapts the SelfAd catalogue to the common ad interface. Init hands the configured addresses to
 * SelfAd, which does the loading; IsInterstitalLoaded asks it for readiness, and ShowInterstitial
 * draws a unit and shows it in a dialog. The dialog's closing comes back through PubSub as
 * ad_closed.
 */
#include "sdk/selfad/SelfAdWrapper.h"

#include "analytics/TorvelUtils.h"
#include "sdk/config/AdConfig.h"
#include "sdk/dialogs/UIDialog.h"
#include "sdk/selfad/SelfAd.h"
#include "sdk/selfad/SelfAdInterstitial.h"
#include "services/PubSub.h"

namespace TorvelSDK {

void SelfAdWrapper::Init(platform::GameObject* parent, AdConfig* config, bool gdprConsent, AdEventCallback callback) {
    PubSub::AddListener(SelfAd::SELFAD_CLOSED, Callback<>(this, [this] { SafeCallback(AdEvent::ad_closed); }));
    canvasGo = parent;
    AdBase::Init(parent, config, gdprConsent, std::move(callback));
    std::string conf, iconUrl, picUrl;
    // An address missing from the options stays empty, which SelfAd::Init replaces with its
    // default.
    for (const auto& [key, value] : config->GetOwnOpts()) {
        if (key == "conf") conf = value;
        if (key == "icon_url") iconUrl = value;
        if (key == "pic_url") picUrl = value;
    }
    TorvelUtils::Log("AdSdk selfad wrapper Init confUrl: " + conf);
    TorvelUtils::Log("AdSdk selfad wrapper Init iconUrl: " + iconUrl);
    TorvelUtils::Log("AdSdk selfad wrapper Init picUrl: " + picUrl);
    selfAd = SelfAd::Instance();
    if (selfAd) selfAd->Init(conf, iconUrl, picUrl);
}

void SelfAdWrapper::ChangeParent(platform::GameObject* parent) {
    AdBase::ChangeParent(parent);
    canvasGo = parent;
}

bool SelfAdWrapper::IsInterstitalLoaded() { return selfAd && selfAd->IsShowAd(); }

void SelfAdWrapper::ShowInterstitial() {
    TorvelUtils::Log("SelfAdWrapper ShowInterstitial");
    ShowInterstitial(selfAd ? selfAd->GetAvaiableAd("interstitial", true) : std::nullopt);
}

void SelfAdWrapper::ShowInterstitial(const std::optional<SelfAdUnit>& adUnit) {
    // The weak handle empties when a closed dialog is destroyed, so the next showing makes a new
    // one. The cast is unchecked: the template has to carry a SelfAdInterstitial.
    if (!uiInterstitial.get())
        uiInterstitial = static_cast<SelfAdInterstitial*>(UIDialog::Create(canvasGo, SelfAdInterstitial::TEMPLATE));
    SelfAdInterstitial* dialog = uiInterstitial.get();
    if (!adUnit || !dialog) return;
    dialog->SetAd(*adUnit);
    // Goes out before Display, so it does not wait for the picture to load.
    SafeCallback(AdEvent::ad_will_open);
    dialog->Display();
}

}  // namespace TorvelSDK
