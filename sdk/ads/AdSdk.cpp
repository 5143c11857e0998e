/*
 * Controls advertising for the whole game: it loads the configuration, brings up the providers one
 * by one, and chooses which adapter shows each ad. InitAds starts a routine that waits for the
 * configuration and then starts DoInitAds, which fills adList. Show requests pass the
 * configuration, rating and WatchDog checks before an adapter is picked, banners by highest
 * priority and full-screen ads by weighted draw. Adapter events come back through OnAdEvent and
 * are broadcast a frame later. Most option readers fall back to a default while there is no
 * configuration.
 */
#include "sdk/ads/AdSdk.h"

#include <algorithm>
#include <cstdio>

#include "analytics/GameSaveData.h"
#include "analytics/TorvelUtils.h"
#include "platform/Device.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "platform/UrlOpener.h"
#include "platform/phone/AndroidBridge.h"
#include "player/LocalTime.h"
#include "sdk/config/AdConfig.h"
#include "sdk/config/Config.h"
#include "sdk/config/WatchDog.h"
#include "sdk/dialogs/RateController.h"
#include "sdk/dialogs/UIDialog.h"
#include "sdk/rewards/AdRewardBoard.h"
#include "sdk/selfad/SelfAd.h"
#include "sdk/selfad/SelfAdQuitDialog.h"
#include "sdk/selfad/SelfAdWrapper.h"
#include "sdk/startup/AdInitObject.h"
#include "sdk/startup/DataGDPRConfirm.h"
#include "services/PubSub.h"

namespace TorvelSDK {
namespace {

const char* Flag(bool on) { return on ? "True" : "False"; }

bool OnPhone() { return platform::Runtime::Current().options().platform == platform::EnginePlatform::Android; }

// Tells listeners that the requested ad will not be shown, so that a game waiting for one can
// carry on.
void Cancel() { PubSub::Broadcast(AdSdk::MESSAGE_ADSDK_CANCEL_EVENT); }

// "yyyy-MM-dd HH:mm:ss" of the local clock.
std::string MomentText(AdSdk::Moment moment) {
    using namespace std::chrono;
    // Splits the moment into a calendar day and the time since midnight. Fractions of a second are
    // not written, so a saved moment reads back in whole seconds.
    const auto day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss time{moment - day};
    return platform::Format("{0}-{1}-{2} {3}:{4}:{5}", static_cast<int>(date.year()),
                            platform::PadNumber(static_cast<unsigned>(date.month()), 2),
                            platform::PadNumber(static_cast<unsigned>(date.day()), 2),
                            platform::PadNumber(time.hours().count(), 2), platform::PadNumber(time.minutes().count(), 2),
                            platform::PadNumber(time.seconds().count(), 2));
}

// Reads back what MomentText writes. All six numbers must be found and the date must exist, so
// month 13 or text with no time part gives nullopt.
std::optional<AdSdk::Moment> ParseMoment(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6) return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    if (!date.ok()) return std::nullopt;
    return local_days(date) + hours(h) + minutes(mi) + seconds(s);
}

// Keeps the fraction, so 90 seconds is 1.5; a moment in the future gives a negative number.
double MinutesSince(AdSdk::Moment then) {
    return std::chrono::duration<double, std::ratio<60>>(AdSdk::Now() - then).count();
}

}  // namespace

AdSdk::AdSdk() = default;
AdSdk::~AdSdk() = default;

AdSdk::Moment AdSdk::Now() { return TorvelGame::LocalTime::Now(); }

void AdSdk::InitAds(platform::GameObject* root) {
    // A second call, for instance with a new canvas, only moves the existing adapters to the new
    // parent; configuration and providers are not started twice.
    if (isAdInited) {
        TorvelUtils::Log("AdSdk Already init ads!");
        for (auto& adapter : adList) adapter->ChangeParent(root);
        return;
    }
    isAdInited = true;
    canvasGo = root;
    pauseDT = lastDT = Now();
    // Off Android adConfig stays null, so IsAdConfInited is false and the show methods stop at
    // that check.
    if (!OnPhone()) return;
    adConfig = std::make_unique<AdConfig>();
    adConfig->Init();
    TorvelUtils::Log("AdSdk begin init config");
    platform::Runtime::Current().routines().Start(DelayInitAdConf(), &gameObject());
}

void AdSdk::InitWidgets(platform::GameObject* root) {
    canvasGo = root;
    TorvelUtils::GetAllPackages();
}

// Polls every 0.1 seconds until the configuration is loaded and its consent flag cmpReady is set.
// A forced redirect is opened before the ads start and does not stop them. App options are read
// last, even when ads are skipped for this app version.
platform::Routine AdSdk::DelayInitAdConf() {
    while (!adConfig->isInit || !adConfig->cmpReady) co_await platform::WaitSeconds{0.1};
    TorvelUtils::Log("AdSdk config ready");
    if (IsForceRedirect() && !GetRedirectUrl().empty())
        platform::Runtime::Current().urlOpener().Open(platform::UnescapeUri(GetRedirectUrl()));
    if (!IsSkipAd()) {
        if (AdConfig::hasAdmobBidding()) {
            double waited = 0;
            // Counts the waiting in 0.1 second steps and starts the providers anyway once
            // BIDDING_TIMEOUT is reached, so slow bidding only delays the ads.
            while (!AdConfig::admobBiddingReady() && waited < Config::Current().BIDDING_TIMEOUT) {
                co_await platform::WaitSeconds{0.1};
                waited += 0.1;
            }
        }
        platform::Runtime::Current().routines().Start(DoInitAds(), &gameObject());
    }
    for (const auto& [key, value] : adConfig->GetAppOpts()) {
        if (key == "switch_menu") switchMenu = TorvelUtils::ParserInt(value, switchMenu);
        if (key == "ad_after_rate") adAfterRate = TorvelUtils::ParserInt(value, adAfterRate);
        if (key == "contact_email") email = value;
    }
}

platform::Routine AdSdk::DoInitAds() {
    const bool agreement = DataGDPRConfirm::Instance().GetGDPRAgreeState();
    // A copy, because the routine is suspended between providers and must not iterate over a list
    // that could change meanwhile.
    const std::vector<std::string> names = adConfig->providers;
    for (const std::string& name : names) {
        TorvelUtils::Log("AdSdk InitAds ad = " + name);
        AdInitObject init{name, canvasGo, adConfig.get(), agreement,
                          [this](AdBase* adapter, AdEvent event) { OnAdEvent(adapter, event); }};
        // Announces each provider by name, and AddAdapter is the way for an adapter built
        // elsewhere to join adList. Only "own" is built right here. The object lives for this pass
        // of the loop, so a listener that keeps the reference would hold a dangling one.
        PubSub::Broadcast<const AdInitObject&>(MESSAGE_ADSDK_INIT, init);
        if (name == "own") {
            showSelfAd = true;
            auto selfAd = std::make_unique<SelfAdWrapper>();
            selfAd->Init(init.canvasGo, init.adConfig, init.gdprConsent, init.OnAdEvent);
            adList.push_back(std::move(selfAd));
        }
        // One provider per frame spreads the start-up cost.
        co_await platform::NextFrame{};
    }
    co_await platform::NextFrame{};
}

void AdSdk::AddAdapter(std::unique_ptr<AdBase> adapter) { adList.push_back(std::move(adapter)); }

// Starts a routine instead of broadcasting directly, so listeners run a frame later and not inside
// the network's own callback.
void AdSdk::OnAdEvent(AdBase* adapter, AdEvent event) {
    platform::Runtime::Current().routines().Start(RelayEvent(adapter, event), &gameObject());
}

platform::Routine AdSdk::RelayEvent(AdBase* adapter, AdEvent event) {
    co_await platform::NextFrame{};
    PubSub::Broadcast<AdBase*, AdEvent>(MESSAGE_ADSDK_EVENT, adapter, event);
    if (event != AdEvent::rewardvideo_finished) co_return;
    // The exchange empties the stored callback before calling it, so it pays once and may itself
    // request another video. Without a callback, as from ShowSwitchMenuVideo, the completion is
    // broadcast instead.
    if (std::function<void()> rewarded = std::exchange(rewardedVideoFinishCallback, nullptr)) {
        rewarded();
    } else {
        PubSub::Broadcast(MESSAGE_REWARDED_VIDEO_COMPLETE);
    }
}

// Holds ads back only while the option ad_after_rate is 1 and the player has not rated yet.
bool AdSdk::HeldBackUntilRated() const { return adAfterRate == 1 && !RateController::Instance()->rated(); }

// showBanner records what the game wants. OnPause hides the banner without touching it, so
// OnResume can bring the banner back.
void AdSdk::ShowBanner() {
    showBanner = true;
    DoShowBanner();
}

void AdSdk::HideBanner() {
    showBanner = false;
    DoHideBanner();
}

void AdSdk::DoHideBanner() {
    if (currentBanner) currentBanner->HideBanner();
    currentBanner = nullptr;
}

void AdSdk::DoShowBanner() {
    if (WatchDog::Vetoes()) return;
    if (!IsAdConfInited() || !adConfig->showBanner || HeldBackUntilRated() || !showBanner) return;
    AdBase* best = nullptr;
    for (auto& adapter : adList) {
        const bool loaded = adapter->IsBannerLoaded();
        if (!loaded) {
            TorvelUtils::Log("AdSdk ad = " + adapter->ToString() + ", IsBannerLoaded = " + Flag(loaded) +
                             ", LoadBannerAgain!");
            continue;
        }
        TorvelUtils::Log("AdSdk ad = " + adapter->ToString() + ", IsBannerLoaded = " + Flag(loaded) +
                         ", priority = " + std::to_string(adapter->priorityBanner));
        // The strict comparison lets the earlier adapter in adList win a tie.
        if (!best || adapter->priorityBanner > best->priorityBanner) best = adapter.get();
    }
    if (!best) return;
    TorvelUtils::Log("AdSdk Refresh banner!");
    // Hides the old banner only when another network takes over. For the same network ShowBanner
    // is simply called again, since hiding could throw its loaded banner away.
    if (currentBanner && currentBanner->ToString() != best->ToString()) {
        TorvelUtils::Log("AdSdk Hide Current banner!");
        currentBanner->HideBanner();
    }
    currentBanner = best;
    best->ShowBanner();
}

bool AdSdk::InterstitialsAllowed() {
    if (!IsAdConfInited() || !adConfig->showInterstitial) {
        TorvelUtils::Log("AdSdk IsAdConfInited false");
        Cancel();
        return false;
    }
    return true;
}

bool AdSdk::CanShowInterstitial(int times) {
    if (!InterstitialsAllowed()) return false;
    // With showInterval 3 the counts 3 and 6 pass and 4 does not; 0 passes too. An interval of
    // zero or less turns these ads off, and testing it first prevents a division by zero.
    if (adConfig->showInterval <= 0 || times % adConfig->showInterval != 0) {
        TorvelUtils::Log("AdSdk times not match");
        return false;
    }
    if (HeldBackUntilRated()) {
        TorvelUtils::Log("AdSdk RateController false");
        Cancel();
        return false;
    }
    if (adList.empty()) {
        TorvelUtils::Log("AdSdk adList.Count is zero");
        Cancel();
        return false;
    }
    return true;
}

void AdSdk::ShowSmartInterstitial(int times) {
    TorvelUtils::Log("AdSdk ShowSmartInterstitial");
    if (!CanShowInterstitial(times)) {
        Cancel();
        return;
    }
    TorvelUtils::Log("AdSdk CanShowInterstitial");
    ShowInterstitial();
}

// Picks an index with a chance proportional to its weight, using running totals. Weights 3, 0, 5
// give totals 3, 3, 8 and r from 0 to 7; r = 2 yields index 0 and r = 3 yields index 2. Negative
// weights count as 0. An empty list or one without a positive weight returns -1.
int AdSdk::DrawWeighted(const std::vector<int>& weights, std::mt19937_64& random) {
    std::vector<int> totals;
    int total = 0;
    for (int weight : weights) totals.push_back(total += std::max(weight, 0));
    const int r = total > 0 ? std::uniform_int_distribution<int>(0, total - 1)(random) : 0;
    int winner = -1;
    // Walks back while the totals still exceed r, so the winner ends as the first such index. An
    // entry of weight 0 has the same total as its predecessor and is never chosen.
    for (int k = static_cast<int>(totals.size()) - 1; k >= 0 && totals[k] > r; --k) winner = k;
    return winner;
}

void AdSdk::ShowInterstitial() {
    if (WatchDog::Vetoes()) {
        TorvelUtils::Log("AdSdk WatchDog is bad");
        Cancel();
        return;
    }
    if (!InterstitialsAllowed()) return;
    if (HeldBackUntilRated()) {
        TorvelUtils::Log("AdSdk RateController false");
        Cancel();
        return;
    }
    if (adList.empty()) {
        TorvelUtils::Log("AdSdk adList.Count is zero");
        Cancel();
    }
    AdBase* winner = DrawLoaded(
        [](AdBase& adapter) { return adapter.IsInterstitalLoaded(); }, &AdBase::priorityInterstitial,
        [](AdBase& adapter, bool ready, int total) {
            return "AdSdk ad = " + adapter.ToString() + ", IsInterstitalLoaded = " + Flag(ready) +
                   ", InterstitalPriority = " + std::to_string(adapter.priorityInterstitial) +
                   ", total = " + std::to_string(total);
        });
    if (!winner) {
        Cancel();
        return;
    }
    TorvelUtils::Log("AdSdk ShowInterstitial");
    platform::Runtime::Current().routines().Start(DelayShowInterstitial(winner), &gameObject());
}

// Waits one frame, or a random time between 0 and the configured delay in seconds. Muting and the
// opened event come before the ad itself, so listeners can prepare before it covers the screen.
platform::Routine AdSdk::DelayShowInterstitial(AdBase* winner) {
    const int delay = adConfig->delay;
    if (delay <= 0) {
        co_await platform::NextFrame{};
    } else {
        co_await platform::WaitSeconds{
            std::uniform_real_distribution<double>(0, delay)(platform::Runtime::Current().random())};
    }
    if (mute) winner->SetMute();
    PubSub::Broadcast<AdBase*, AdEvent>(MESSAGE_ADSDK_EVENT, winner, AdEvent::interstitial_opened);
    winner->ShowInterstitial();
}

// Draws among the adapters that are loaded right now, using the weight field named by the member
// pointer. The two vectors grow together, so the index drawn from weights also fits loaded.
// Returns null when nothing is loaded or no loaded adapter has a positive weight. The total only
// feeds the log line.
AdBase* AdSdk::DrawLoaded(const std::function<bool(AdBase&)>& isLoaded, int AdBase::*weight,
                          const std::function<std::string(AdBase&, bool, int)>& logLine) {
    std::vector<AdBase*> loaded;
    std::vector<int> weights;
    int total = 0;
    for (auto& adapter : adList) {
        const bool ready = isLoaded(*adapter);
        if (ready) {
            loaded.push_back(adapter.get());
            weights.push_back((*adapter).*weight);
            total += std::max((*adapter).*weight, 0);
        }
        TorvelUtils::Log(logLine(*adapter, ready, total));
    }
    const int winner = DrawWeighted(weights, platform::Runtime::Current().random());
    return winner < 0 ? nullptr : loaded[winner];
}

bool AdSdk::IsVideoReady() {
    for (auto& adapter : adList)
        if (adapter->IsVideoLoaded()) return true;
    return false;
}

// Applies the limits that ShowRewardedVideo checks, but not the WatchDog veto. The limit is
// inclusive: with showVideoTimes 5, a count of 5 passes and 6 does not.
bool AdSdk::canWatchVideo() {
    return IsAdConfInited() && adConfig->showRewardedVideo && PopVideoTimes <= adConfig->showVideoTimes &&
           IsVideoReady();
}

void AdSdk::ShowRewardedVideo(std::function<void()> rewarded) {
    if (WatchDog::Vetoes()) {
        Cancel();
        return;
    }
    if (!IsAdConfInited() || !adConfig->showRewardedVideo || PopVideoTimes > adConfig->showVideoTimes) {
        Cancel();
        return;
    }
    if (adList.empty()) Cancel();
    AdBase* chosen = DrawLoaded(
        [](AdBase& adapter) { return adapter.IsVideoLoaded(); }, &AdBase::priorityVideo,
        [](AdBase& adapter, bool ready, int total) {
            return "AdSdk ad = " + adapter.ToString() + ", IsVideoLoaded = " + Flag(ready) +
                   ", priority = " + std::to_string(adapter.priorityVideo) + ", total = " + std::to_string(total);
        });
    if (!chosen) {
        Cancel();
        return;
    }
    if (mute) chosen->SetMute();
    // Stored before the video starts, so it is in place when the finished event arrives. It
    // replaces a callback left from an earlier video that never finished.
    rewardedVideoFinishCallback = std::move(rewarded);
    chosen->ShowRewardedVideo();
    PopVideoTimes += 1;
    PubSub::Broadcast<AdBase*, AdEvent>(MESSAGE_ADSDK_EVENT, chosen, AdEvent::rewardvideo_opened);
}

void AdSdk::ShowSwitchMenuVideo() {
    if (!IsAdConfInited() || !adConfig->showRewardedVideo || HeldBackUntilRated()) return;
    // Loads the saved time first, so the interval between menu videos also holds across restarts.
    LoadLastDT();
    if (MinutesSince(lastDT) > adConfig->menuVideoInterval && IsVideoReady()) {
        // The new time is saved before the video is requested, so the interval starts again even
        // if the request is then cancelled.
        lastDT = Now();
        SaveLastDT();
        ShowRewardedVideo(nullptr);
    }
}

void AdSdk::OnPause() {
    pauseDT = Now();
    DoHideBanner();
}

// Restores the banner, then announces an opening ad if the game was away for at least
// menuVideoInterval minutes. With 5, a break of 4.9 minutes announces nothing.
void AdSdk::OnResume() {
    DoShowBanner();
    if (!adConfig) return;
    const double minutes = MinutesSince(pauseDT);
    if (minutes < adConfig->menuVideoInterval) return;
    TorvelUtils::Log("AdSdk OnResume ts.TotalMinutes: " + platform::Format("{0}", minutes) + ", ready to play video!");
    // Resets the menu video's interval too, so that a video on resume is not soon followed by one
    // from the menu.
    if (adConfig->resumeVideo == 1 && IsVideoReady()) {
        lastDT = Now();
        SaveLastDT();
    }
    PubSub::Broadcast<int>(MESSAGE_ADSDK_OPEN_ADS_LOADED, adConfig->resumeVideo);
}

void AdSdk::SaveLastDT() { GameSaveData::Save(LAST_DT, MomentText(lastDT)); }

// With nothing stored, or text that does not parse, lastDT keeps its value; on a first run that is
// the moment of InitAds.
void AdSdk::LoadLastDT() {
    std::optional<nlohmann::json> stored = GameSaveData::Load(LAST_DT);
    if (!stored) return;
    if (std::optional<Moment> moment = ParseMoment(stored->get<std::string>())) lastDT = *moment;
}

void AdSdk::ShowSelfAd(const SelfAdIconData& icon, bool portrait) {
    if (WatchDog::Vetoes()) return;
    SelfAd* selfAd = SelfAd::Instance();
    std::optional<SelfAdUnit> unit = selfAd ? selfAd->GetAvaiableAd(icon, portrait) : std::nullopt;
    if (!unit) return;
    for (auto& adapter : adList)
        if (adapter->ToString() == "own") {
            // The cast is unchecked, so no adapter but a SelfAdWrapper may return the name "own".
            static_cast<SelfAdWrapper&>(*adapter).ShowInterstitial(unit);
            return;
        }
}

// Tries three ways in turn: a quit dialog with a self ad, then the plain quit window, and if
// neither can be created the app goes to the background.
void AdSdk::ShowQuit() {
    if (WatchDog::Vetoes()) return;
    SelfAd* selfAd = showSelfAd ? SelfAd::Instance() : nullptr;
    if (std::optional<SelfAdUnit> unit = selfAd ? selfAd->GetAvaiableAd("quit", true) : std::nullopt) {
        if (auto* quit = static_cast<SelfAdQuitDialog*>(UIDialog::Create(canvasGo, SelfAdQuitDialog::TEMPLATE))) {
            uiQuitDialog = quit;
            quit->adUnit = unit;
            quit->ShowQuitDialog();
            return;
        }
    }
    if (UIDialog* quit = UIDialog::Create(canvasGo, "UIQuitWindow")) {
        quit->Show();
        return;
    }
    SentToBack();
}

// Covers only the dialog with the self ad; the plain quit window is not tracked.
bool AdSdk::IsShowingQuitDialog() const {
    const SelfAdQuitDialog* quit = uiQuitDialog.get();
    return quit && quit->GetDialogActiveSelf();
}

bool AdSdk::IsShowRewardBoard() const {
    const AdRewardBoard* board = AdRewardBoard::Instance();
    return board && board->inited();
}

void AdSdk::SentToBack() {
    if (platform::phone::AndroidBridge* android = platform::phone::AndroidBridge::Current()) android->MoveTaskToBack(true);
}

void AdSdk::ShowRate() {
    platform::Runtime& runtime = platform::Runtime::Current();
    runtime.urlOpener().Open("market://details?id=" + runtime.device().appIdentifier());
}

void AdSdk::DebugFunction() {
    for (auto& adapter : adList)
        TorvelUtils::Log("AdSdk ad = " + adapter->ToString() + ", IsInterstitalLoaded = " +
                         Flag(adapter->IsInterstitalLoaded()) + ", IsVideoLoaded = " + Flag(adapter->IsVideoLoaded()) +
                         ", IsBannerLoaded = " + Flag(adapter->IsBannerLoaded()));
}

// Looks at isInit alone and not at cmpReady, so it can turn true before any provider has been
// started.
bool AdSdk::IsAdConfInited() const { return adConfig && adConfig->isInit; }

bool AdSdk::IsShowProvider(const std::string& name) const {
    return IsAdConfInited() && std::find(adConfig->providers.begin(), adConfig->providers.end(), name) !=
                                   adConfig->providers.end();
}

std::string AdSdk::GetOnlineParam(const std::string& key) { return IsAdConfInited() ? adConfig->GetValue(key) : ""; }

OptionList AdSdk::GetRemoteConfig(const std::string& key) { return AdConfig::ParserParams(GetOnlineParam(key)); }

// Returns the first match, and an empty string both for a missing option and before the
// configuration exists.
std::string AdSdk::AppOpt(const std::string& key) {
    if (!adConfig) return "";
    for (const auto& [option, value] : adConfig->GetAppOpts())
        if (option == key) return value;
    return "";
}

// Unlike AppOpt, passes over an empty value and goes on to a later entry with the same key.
int AdSdk::GetCmpConfig() {
    if (!adConfig) return 0;
    for (const auto& [option, value] : adConfig->GetAppOpts())
        if (option == "show_cmp" && !value.empty()) return TorvelUtils::ParserInt(value, 0);
    return 0;
}

// Also refreshes redirectType, which is why GetRedirectType calls it and ignores the result.
bool AdSdk::IsForceRedirect() {
    redirectType = TorvelUtils::ParserInt(AppOpt("force_redirect"), 0);
    return redirectType > 0;
}

int AdSdk::GetRedirectType() {
    IsForceRedirect();
    return redirectType;
}

std::string AdSdk::GetRedirectUrl() { return AppOpt("redirect_url"); }

// Compares the whole version text, so skip_ad switches ads off for exactly one app version.
bool AdSdk::IsSkipAd() {
    const std::string& version = platform::Runtime::Current().device().appVersion();
    const std::string skip = AppOpt("skip_ad");
    TorvelUtils::Log("AdSdk Application.version = " + version + ", skip_ad version = " + skip);
    return skip == version;
}

float AdSdk::GetAdLoadingDuration() {
    if (!adConfig) return 1;
    const int seconds = TorvelUtils::ParserInt(AppOpt("ad_loading"), 1);
    TorvelUtils::Log("AdSdk ad_loading duration = " + std::to_string(seconds));
    return static_cast<float>(seconds);
}

int AdSdk::GetRatePopTimes() { return TorvelUtils::ParserInt(AppOpt("rate_pop"), 0); }

// Entries are read in order, so "exe" with value "1" has to come before "timespan" for the hours
// to be replaced. A timespan of "12, 36" then gives 12 and 36; parts that do not parse are
// dropped. Otherwise the six defaults stay.
std::vector<int> AdSdk::GetNotificationContent() {
    std::vector<int> hours{24, 72, 120, 360, 480, 600};
    if (!adConfig) return hours;
    bool enabled = false;
    for (const auto& [option, value] : adConfig->GetNotification()) {
        if (option == "exe") enabled = value == "1";
        if (option != "timespan" || !enabled) continue;
        std::vector<int> parsed;
        for (const std::string& part : platform::Split(value, ','))
            if (std::optional<int> number = platform::ParseInt(platform::Trim(part))) parsed.push_back(*number);
        hours = parsed;
    }
    return hours;
}

std::string AdSdk::GetFbShareUrl() {
    std::string url;
    if (!adConfig) return url;
    // Has no early return, so the last "url" entry wins.
    for (const auto& [option, value] : adConfig->GetFBShareOpts())
        if (option == "url") url = value;
    return url;
}

// The filter counts as on unless the first "exe" entry holds something other than "1"; a missing
// configuration or entry also means on.
bool AdSdk::IsFilterIp() {
    if (!adConfig) return true;
    for (const auto& [option, value] : adConfig->GetIpFilterOpts())
        if (option == "exe") return value == "1";
    return true;
}

std::string AdSdk::GetCheckUrl() {
    if (!adConfig) return "";
    for (const auto& [option, value] : adConfig->GetIpFilterOpts())
        if (option == "check") return value;
    return "";
}

}  // namespace TorvelSDK
