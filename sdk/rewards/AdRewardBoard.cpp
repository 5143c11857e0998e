/*
 * Keeps the list of promoted apps with their rewards in step with the save, the installed packages
 * and the catalogue. Awake loads the stored offers and tests them again; once SelfAd has read its
 * catalogue it calls InitAds, and BuildBoard merges the apps into the list over several fixed
 * steps. An offer's state moves from not installed to installed to rewarded, and the changes are
 * written back through Save. An unset adRewardSave means that nothing was loaded or built yet,
 * which differs from an empty list.
 */
#include "sdk/rewards/AdRewardBoard.h"

#include <nlohmann/json.hpp>

#include "analytics/GameSaveData.h"
#include "analytics/TorvelUtils.h"
#include "platform/Device.h"
#include "platform/Runtime.h"
#include "platform/UrlOpener.h"
#include "sdk/selfad/SelfAd.h"
#include "services/PubSub.h"

namespace TorvelSDK {
namespace {

using Json = nlohmann::json;

// The member names must match those FromJson reads, or stored offers no longer load.
Json ToJson(const AdRewardSave& offer) {
    return {{"appId", offer.appId}, {"state", offer.state}, {"version", offer.version}, {"title", offer.title},
            {"desc", offer.desc},   {"url", offer.url},     {"icon", offer.icon},       {"reward", offer.reward}};
}

// The stored shape is checked by the stored-value reader before this sees it.
AdRewardSave FromJson(const Json& value) {
    // `at` and `get` throw on a missing member or a wrong type, so this must see only values whose
    // shape has been checked.
    auto text = [&](const char* name) { return value.at(name).get<std::string>(); };
    return {text("appId"), value.at("state").get<int>(), text("version"), text("title"), text("desc"), text("url"),
            text("icon"),  value.at("reward").get<int>()};
}

int StateOf(const std::string& appId) {
    return TorvelUtils::IsPackageInstalled(appId) ? AdRewardSave::APP_STATE_INSTALLED
                                                  : AdRewardSave::APP_STATE_NOT_INTALL;
}

AdRewardSave NewOffer(const SelfAdUnitData& app, const SelfAdIconData* icon) {
    // Starts with "&", so the app's url must already have a query: one ending in "?id=x" becomes
    // "?id=x&utm_source=...&utm_campaign=more".
    const std::string campaign =
        "&utm_source=" + platform::Runtime::Current().device().appIdentifier() + "&utm_campaign=more";
    return {app.id,    StateOf(app.id), "1.0", app.title, app.desc, app.url + campaign, icon ? icon->iconUrl : "",
            app.reward};
}

}  // namespace

void AdRewardBoard::Awake() {
    if (std::optional<Json> stored = GameSaveData::Load(SAVE_KEY)) {
        // Set even when the stored list is empty, so BuildBoard treats it as a known board and not
        // a first build.
        adRewardSave.emplace();
        for (const Json& offer : *stored) adRewardSave->push_back(FromJson(offer));
        RetestInstalled();
        Save();
    } else if (GameSaveData::Exist(SAVE_KEY)) {
        // adRewardSave stays unset here, so the next BuildBoard starts afresh.
        TorvelUtils::Log("AdRewardBoard load data exp: the stored offers cannot be read");
    }
    PubSub::AddListener<const SelfAdIconData&>(SelfAd::AD_ICON_DOWNLOAD_COMPLETED,
                                               Callback<const SelfAdIconData&>(this, &AdRewardBoard::OnIconDownloaded));
}

void AdRewardBoard::OnDestroy() {
    PubSub::RemoveListener<const SelfAdIconData&>(
        SelfAd::AD_ICON_DOWNLOAD_COMPLETED, Callback<const SelfAdIconData&>(this, &AdRewardBoard::OnIconDownloaded));
}

void AdRewardBoard::InitAds() {
    SelfAd* selfAd = SelfAd::Instance();
    if (selfAd && selfAd->inited()) platform::Runtime::Current().routines().Start(BuildBoard(), &gameObject());
}

platform::Routine AdRewardBoard::BuildBoard() {
    // Has to be read before emplace, which makes the list count as present.
    const bool startedEmpty = !adRewardSave;
    if (startedEmpty) adRewardSave.emplace();
    const std::vector<std::shared_ptr<SelfAdUnitData>> apps = SelfAd::Instance()->GetAvailableInstallAds();
    TorvelUtils::Log("InitAds allAds: " + std::to_string(apps.size()));
    for (const auto& app : apps) {
        // Passing false accepts an icon even when none of the app's pictures has loaded.
        std::shared_ptr<SelfAdIconData> icon = SelfAd::Instance()->GetRandomIcon(app->id, false);
        co_await platform::FixedStep{};
        // Taken anew after each wait, because the list may change during it; between this search
        // and its use there is no further wait.
        std::vector<AdRewardSave>& offers = *adRewardSave;
        auto known =
            std::find_if(offers.begin(), offers.end(), [&](const auto& offer) { return offer.appId == app->id; });
        if (startedEmpty) {
            offers.push_back(NewOffer(*app, icon.get()));
        } else if (known == offers.end()) {
            // New apps go to the front of a stored board: with A, B stored and A, C, D, B
            // promoted, the result is D, C, A, B. A first build keeps the catalogue's order
            // instead.
            offers.insert(offers.begin(), NewOffer(*app, icon.get()));
        } else {
            // Only the icon is refreshed; title, url, reward and state stay as stored, so a paid
            // offer stays paid.
            known->icon = icon ? icon->iconUrl : "";
        }
        co_await platform::FixedStep{};
    }
    Save();
    inited_ = true;
}

std::vector<AdRewardSave> AdRewardBoard::GetAdRewardList() const {
    std::vector<AdRewardSave> open;
    SelfAd* selfAd = SelfAd::Instance();
    if (!inited_ || !selfAd || !selfAd->inited() || !adRewardSave) return open;
    // The caller gets copies, so changing them does not change the board; installed offers whose
    // reward is unpaid are included.
    for (const AdRewardSave& offer : *adRewardSave)
        if (offer.state != AdRewardSave::APP_STATE_REWARED) open.push_back(offer);
    return open;
}

void AdRewardBoard::OpenMarket(const std::string&, const std::string& url) {
    platform::Runtime::Current().urlOpener().Open(url);
}

void AdRewardBoard::SetRewardGot(const std::string& appId) {
    if (!adRewardSave) return;
    for (AdRewardSave& offer : *adRewardSave)
        if (offer.appId == appId) {
            offer.state = AdRewardSave::APP_STATE_REWARED;
            break;
        }
    Save();
}

void AdRewardBoard::RefreshAllState() {
    TorvelUtils::GetAllPackages();
    RetestInstalled();
    Save();
}

void AdRewardBoard::RetestInstalled() {
    if (!adRewardSave) return;
    // States only move forward: an installed app that is removed later keeps its state, and a
    // rewarded offer is not tested again.
    for (AdRewardSave& offer : *adRewardSave)
        if (offer.state == AdRewardSave::APP_STATE_NOT_INTALL) offer.state = StateOf(offer.appId);
}

void AdRewardBoard::OnIconDownloaded(const SelfAdIconData& icon) {
    if (!adRewardSave) return;
    for (AdRewardSave& offer : *adRewardSave)
        if (offer.appId == icon.id) {
            // iconUrl already holds the local path by now, since FetchIcon replaces it before
            // broadcasting.
            offer.icon = icon.iconUrl;
            Save();
            return;
        }
}

void AdRewardBoard::Save() {
    // With nothing loaded or built there is no write, so stored data that could not be read is not
    // replaced by an empty list.
    if (!adRewardSave) return;
    Json offers = Json::array();
    for (const AdRewardSave& offer : *adRewardSave) offers.push_back(ToJson(offer));
    GameSaveData::Save(SAVE_KEY, offers);
}

}  // namespace TorvelSDK
