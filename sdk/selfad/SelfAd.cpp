/*
 * Runs the cross-promotion catalogue from download to the choice of an ad. Init resolves the
 * addresses and downloads the JSON; ParseCatalogue turns it into plain entries, and ReadCatalogue
 * makes them into shared icon and app records, starting a fetch for each picture. A record becomes
 * eligible when its picture is on the device: its address is then replaced by the local path and
 * isLoaded is set. The Get methods gather the loaded records and draw among them by priority. The
 * rewards board is started last, once inited_ is set.
 */
#include "sdk/selfad/SelfAd.h"

#include <nlohmann/json.hpp>

#include "analytics/TorvelUtils.h"
#include "platform/Device.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/AssetDownloader.h"
#include "sdk/config/Config.h"
#include "sdk/rewards/AdRewardBoard.h"
#include "services/PubSub.h"

namespace TorvelSDK {
namespace {

using Json = nlohmann::json;

const char* Flag(bool on) { return on ? "True" : "False"; }

std::string OrDefault(const std::string& value, const char* fallback) { return value.empty() ? fallback : value; }

// An address without a scheme is a path on the maker's asset host; with no host there is no address.
std::string OnAssetHost(const std::string& address) {
    if (address.find("://") != std::string::npos) return address;
    const std::string& host = platform::Runtime::Current().options().services.assetHost;
    if (host.empty()) return "";
    // Adds the slash only when the host lacks one, so the path itself should not begin with one.
    return (host.back() == '/' ? host : host + "/") + address;
}

// A catalogue entry: a name, then optionally a priority (default 1) and an app id. A priority that is not a
// number makes the entry unreadable.
struct Entry {
    std::string name;
    int priority = 1;
    std::string id;
};

// "a.png,3,app1" gives the name a.png, priority 3 and id app1; "a.png" alone gives priority 1 and
// an empty id, which ties it to no app. Only the priority is trimmed before use.
std::optional<Entry> ParseEntry(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::vector<std::string> parts = platform::Split(value.get<std::string>(), ',');
    Entry entry;
    entry.name = parts.empty() ? "" : parts[0];
    if (parts.size() > 1) {
        std::optional<int> priority = platform::ParseInt(platform::Trim(parts[1]));
        if (!priority) return std::nullopt;
        entry.priority = *priority;
    }
    if (parts.size() > 2) entry.id = parts[2];
    return entry;
}

// Reads an optional member of the object into `into`; false when it is there with another type.
bool Read(const Json& object, const char* name, std::string& into) {
    // A missing or null member counts as success and leaves `into` alone, so the default already
    // there stands.
    auto found = object.find(name);
    if (found == object.end() || found->is_null()) return true;
    if (!found->is_string()) return false;
    into = found->get<std::string>();
    return true;
}

bool Read(const Json& object, const char* name, int& into) {
    auto found = object.find(name);
    if (found == object.end() || found->is_null()) return true;
    // The range is checked before the conversion, so 2147483648 is refused instead of being cut
    // down to an int; 3.0 is refused too, as it is no JSON integer.
    if (!found->is_number_integer() || *found < INT_MIN || *found > INT_MAX) return false;
    into = found->get<int>();
    return true;
}

// The optional list member; null when it is there but no list.
const Json* List(const Json& object, const char* name) {
    // Static, so the pointer returned for a missing list stays valid. Otherwise the pointer leads
    // into the object passed in and lasts only as long as that does.
    static const Json kEmpty = Json::array();
    auto found = object.find(name);
    if (found == object.end() || found->is_null()) return &kEmpty;
    return found->is_array() ? &*found : nullptr;
}

// A promoted app's members, its pictures still as entries.
struct App {
    SelfAdUnitData data;
    std::vector<Entry> pictures;
};

std::optional<App> ParseApp(const Json& value, const char* pictureList) {
    if (!value.is_object()) return std::nullopt;
    App app;
    SelfAdUnitData& data = app.data;
    // One member of the wrong type makes the whole app unreadable, and with it the rest of the
    // catalogue.
    if (!Read(value, "url", data.url) || !Read(value, "priority", data.priority) || !Read(value, "id", data.id) ||
        !Read(value, "title", data.title) || !Read(value, "desc", data.desc) || !Read(value, "reward", data.reward))
        return std::nullopt;
    const Json* pictures = List(value, pictureList);
    if (!pictures) return std::nullopt;
    for (const Json& picture : *pictures) {
        std::optional<Entry> entry = ParseEntry(picture);
        if (!entry) return std::nullopt;
        app.pictures.push_back(std::move(*entry));
    }
    return app;
}

// The catalogue as far as it could be read; `whole` is false when it stopped at an unreadable part.
struct Catalogue {
    std::string show;
    std::vector<Entry> icons;
    std::vector<App> apps;
    bool whole = false;
};

std::optional<Catalogue> ParseCatalogue(const std::string& text) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which is no
    // object and so ends in nullopt on the next line.
    const Json document = Json::parse(text, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    Catalogue catalogue;
    const Json* icons = List(document, "icon");
    const Json* apps = List(document, "app");
    if (!Read(document, "show", catalogue.show) || !icons || !apps) return catalogue;
    for (const Json& icon : *icons) {
        std::optional<Entry> entry = ParseEntry(icon);
        if (!entry) return catalogue;
        catalogue.icons.push_back(std::move(*entry));
    }
    // Only the list for the configured orientation is read. An app without it is still readable
    // and simply has no pictures.
    const char* pictureList = Config::Current().AD_ORIENTATION == 1 ? "lanscape_pic" : "portrait_pic";
    for (const Json& value : *apps) {
        std::optional<App> app = ParseApp(value, pictureList);
        // Reading stops at the first bad app but keeps those before it: with the second of three
        // unreadable, one app is returned and `whole` stays false.
        if (!app) return catalogue;
        catalogue.apps.push_back(std::move(*app));
    }
    catalogue.whole = true;
    return catalogue;
}

// The weighted draw of the front controller over the candidates' priorities.
template <class T>
std::shared_ptr<T> Draw(const std::vector<std::shared_ptr<T>>& candidates, const std::vector<int>& priorities) {
    // The draw returns an index, so both vectors must be filled in step; a negative index means no
    // winner and becomes null.
    const int winner = AdSdk::DrawWeighted(priorities, platform::Runtime::Current().random());
    return winner < 0 ? nullptr : candidates[winner];
}

}  // namespace

void SelfAd::Init(const std::string& confUrl, const std::string& iconUrl, const std::string& picUrl) {
    mConfUrl = OnAssetHost(OrDefault(confUrl, DEFAULT_CONF_URL));
    mIconUrl = OnAssetHost(OrDefault(iconUrl, DEFAULT_ICON_URL));
    mPicUrl = OnAssetHost(OrDefault(picUrl, DEFAULT_PIC_URL));
    TorvelUtils::Log("SelfAd Init, this.mConfUrl: " + mConfUrl);
    TorvelUtils::Log("SelfAd Init, this.mIconUrl: " + mIconUrl);
    TorvelUtils::Log("SelfAd Init, this.mPicUrl: " + mPicUrl);
    // Without a catalogue address there is nothing to download, so the catalogue is not read.
    if (mConfUrl.empty()) return;
    // The download can finish after this object is gone, so the callback holds it weakly.
    platform::Weak<SelfAd> self = this;
    AssetDownloader::Instance().DownloadContent(mConfUrl, 0, 3, [self](const std::string& text) {
        SelfAd* alive = self.get();
        if (!alive) return;
        TorvelUtils::Log("AdSdk selfad DownloadContent content: " + text);
        platform::Runtime::Current().routines().Start(alive->ReadCatalogue(text), &alive->gameObject());
    });
}

// Takes the text by value because the routine outlives the download callback that supplied it. It
// handles one icon or app per fixed step, which spreads the work out.
platform::Routine SelfAd::ReadCatalogue(std::string text) {
    std::optional<Catalogue> catalogue = ParseCatalogue(text);
    if (!catalogue) {
        TorvelUtils::Log("SelfAd the catalogue is no JSON object");
        co_return;
    }
    selfAdIconList.clear();
    for (const Entry& entry : catalogue->icons) {
        // Until the fetch succeeds the record holds the remote address and counts as not loaded.
        // The name is appended directly, so mIconUrl must end in its separator.
        auto icon = std::make_shared<SelfAdIconData>(
            SelfAdIconData{entry.name, mIconUrl + entry.name, entry.priority, entry.id, false});
        FetchIcon(icon);
        selfAdIconList.push_back(icon);
        co_await platform::FixedStep{};
    }
    for (App& app : catalogue->apps) {
        // Only the data is moved out; the picture entries are still needed in the loop below.
        auto unit = std::make_shared<SelfAdUnitData>(std::move(app.data));
        for (const Entry& entry : app.pictures) {
            auto asset = std::make_shared<SelfAdUnitAsset>(
                SelfAdUnitAsset{entry.name, mPicUrl + entry.name, entry.priority, false});
            FetchAsset(asset);
            // Despite its name, this list also takes the landscape pictures when that orientation
            // is configured.
            unit->assetsPortrait.push_back(asset);
        }
        selfAdUnitList.push_back(unit);
        co_await platform::FixedStep{};
    }
    // The records read so far stay listed and their downloads go on, but inited_ is not set and
    // the board is not built.
    if (!catalogue->whole) {
        TorvelUtils::Log("SelfAd the catalogue stops at an entry that cannot be read");
        co_return;
    }
    // Only the exact text "true" switches promotion on. A JSON boolean fails the string read in
    // ParseCatalogue and leaves the catalogue incomplete, so it does not get this far.
    inited_ = catalogue->show == "true";
    // Must follow the line above, since InitAds returns without building unless inited() is true.
    if (AdRewardBoard* board = AdRewardBoard::Instance()) board->InitAds();
}

void SelfAd::FetchPicture(const std::string& address, float delay,
                          std::function<void(const std::string& path, bool downloaded)> loaded) {
    AssetDownloader& downloader = AssetDownloader::Instance();
    // A cached file is reported before this call returns, with `downloaded` false; otherwise
    // `loaded` runs later from the downloader, with true.
    if (std::string cached = downloader.GetCachedAssetFilePath(address); !cached.empty()) {
        loaded(cached, false);
        return;
    }
    downloader.DownloadFile(address, delay, 1,
                            [loaded = std::move(loaded)](const std::string& path) { loaded(path, true); });
}

void SelfAd::FetchIcon(const std::shared_ptr<SelfAdIconData>& icon) {
    // Copied because iconUrl is overwritten with the local path, while the log line still needs
    // the original address.
    const std::string address = icon->iconUrl;
    // The weak pointer keeps a pending download from holding an icon that the list has dropped.
    FetchPicture(address, 0.2f, [weak = std::weak_ptr(icon), address](const std::string& path, bool downloaded) {
        std::shared_ptr<SelfAdIconData> loaded = weak.lock();
        if (!loaded) return;
        loaded->iconUrl = path;
        loaded->isLoaded = true;
        // Cached icons are not announced: they are ready before ReadCatalogue starts the board,
        // which asks for them itself. Only a late download needs the message to update an offer.
        if (!downloaded) return;
        TorvelUtils::Log("FetchPicture _picture = " + address + ", localSavePath = " + path);
        PubSub::Broadcast<const SelfAdIconData&>(AD_ICON_DOWNLOAD_COMPLETED, *loaded);
    });
}

void SelfAd::FetchAsset(const std::shared_ptr<SelfAdUnitAsset>& asset) {
    FetchPicture(asset->assetUrl, 2.5f, [weak = std::weak_ptr(asset)](const std::string& path, bool) {
        std::shared_ptr<SelfAdUnitAsset> loaded = weak.lock();
        if (!loaded) return;
        loaded->assetUrl = path;
        loaded->isLoaded = true;
    });
}

bool SelfAd::IsShowAd() {
    if (!inited_) return false;
    // One loaded icon and one loaded app are enough; they need not belong together.
    const bool iconReady =
        std::any_of(selfAdIconList.begin(), selfAdIconList.end(), [](const auto& icon) { return icon->isLoaded; });
    const bool adReady =
        std::any_of(selfAdUnitList.begin(), selfAdUnitList.end(), [](const auto& app) { return app->IsLoaded(); });
    TorvelUtils::Log(std::string("selfAd IsShowAd iconReady = ") + Flag(iconReady) + ", adReady = " + Flag(adReady));
    return iconReady && adReady;
}

std::shared_ptr<SelfAdIconData> SelfAd::GetRandomIcon(const std::string& appId, bool needAdUnit) {
    std::vector<std::shared_ptr<SelfAdIconData>> candidates;
    std::vector<int> priorities;
    for (const auto& icon : selfAdIconList) {
        // An empty appId accepts icons of every app; otherwise the id must match exactly.
        if (!icon->isLoaded || (!appId.empty() && icon->id != appId)) continue;
        // With needAdUnit, an icon tied to an app counts only if that app has loaded too, so a
        // click on it can lead to an ad. An icon without an id belongs to no single app and
        // passes.
        const bool qualifies = icon->id.empty() || !needAdUnit ||
                               std::any_of(selfAdUnitList.begin(), selfAdUnitList.end(),
                                           [&](const auto& app) { return app->id == icon->id && app->IsLoaded(); });
        if (!qualifies) continue;
        candidates.push_back(icon);
        priorities.push_back(icon->priority);
    }
    std::shared_ptr<SelfAdIconData> chosen = Draw(candidates, priorities);
    // Every successful pick is announced as shown, including those BuildBoard makes for its
    // offers.
    if (chosen) PubSub::Broadcast<const SelfAdIconData&>(SELF_AD_ICON_SHOW, *chosen);
    return chosen;
}

std::shared_ptr<SelfAdUnitData> SelfAd::GetRandomAdUnit() {
    std::vector<std::shared_ptr<SelfAdUnitData>> candidates;
    std::vector<int> priorities;
    int total = 0;
    for (const auto& app : selfAdUnitList) {
        const bool loaded = app->IsLoaded();
        if (loaded) {
            candidates.push_back(app);
            priorities.push_back(app->priority);
            // The total serves the log only and counts negative priorities as 0: 3, -1 and 2 give
            // 5. The draw gets the priorities unchanged.
            total += std::max(app->priority, 0);
        }
        TorvelUtils::Log(std::string("SelfAd GetRandomAdUnit SelfAdUnitData.IsLoaded() = ") + Flag(loaded) +
                         ", total = " + std::to_string(total));
    }
    return Draw(candidates, priorities);
}

std::optional<SelfAdUnit> SelfAd::GetAdAsset(const SelfAdUnitData& app, const std::string& fromAd) {
    std::vector<std::shared_ptr<SelfAdUnitAsset>> candidates;
    std::vector<int> priorities;
    for (const auto& asset : app.assetsPortrait) {
        if (!asset->isLoaded) continue;
        candidates.push_back(asset);
        priorities.push_back(asset->priority);
    }
    std::shared_ptr<SelfAdUnitAsset> chosen = Draw(candidates, priorities);
    // Nothing was drawn, for instance because no picture of the app has loaded yet.
    if (!chosen) return std::nullopt;
    const std::string campaign = "utm_source=" + platform::Runtime::Current().device().appIdentifier() +
                                 "&utm_campaign=" + chosen->assetName + "," + fromAd;
    // The campaign is escaped because it travels as the value of one parameter: its own "&" and
    // "=" become "%26" and "%3D" and do not split the outer address. The app's url must already
    // have a query for "&referrer=" to join. The picture's address is its local path by now.
    return SelfAdUnit{chosen->assetName, app.url + "&referrer=" + platform::EscapeUriData(campaign), chosen->assetUrl};
}

std::optional<SelfAdUnit> SelfAd::GetAvaiableAd(const std::string& placement, bool) {
    // Two draws follow each other: first among the loaded apps, then among the pictures of the
    // chosen one.
    std::shared_ptr<SelfAdUnitData> app = GetRandomAdUnit();
    return app ? GetAdAsset(*app, placement) : std::nullopt;
}

std::optional<SelfAdUnit> SelfAd::GetAvaiableAd(const SelfAdIconData& icon, bool) {
    std::shared_ptr<SelfAdUnitData> app;
    if (icon.id.empty()) {
        app = GetRandomAdUnit();
    } else {
        for (const auto& candidate : selfAdUnitList)
            if (candidate->IsLoaded() && candidate->id == icon.id) {
                app = candidate;
                break;
            }
    }
    // The icon's name takes the place of the placement in the campaign, so the store link tells
    // which icon was used.
    return app ? GetAdAsset(*app, icon.icon) : std::nullopt;
}

}  // namespace TorvelSDK
