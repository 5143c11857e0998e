#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Routine.h"
#include "sdk/Singleton.h"
#include "sdk/selfad/SelfAdData.h"

namespace TorvelSDK {

// The maker's own cross-promotion: the catalogue of promoted apps with their icons and pictures, downloaded
// once into the cache, and the weighted draws of what to show (icon, app, picture).
class SelfAd : public Singleton<SelfAd> {
public:
    static constexpr const char* SELF_AD_ICON_SHOW = "selfAdIconShow";
    static constexpr const char* SELF_AD_ICON_CLICK = "selfAdIconClick";
    static constexpr const char* AD_ICON_DOWNLOAD_COMPLETED = "AD_ICON_DOWNLOAD_COMPLETED";
    static constexpr const char* SELFAD_CLOSED = "SELFAD_CLOSED";
    // On the maker's asset host, when the remote document names no other address.
    static constexpr const char* DEFAULT_CONF_URL = "remote_config/conf/normal.conf";
    static constexpr const char* DEFAULT_ICON_URL = "remote_config/icon/";
    static constexpr const char* DEFAULT_PIC_URL = "remote_config/pic/";

    std::vector<std::shared_ptr<SelfAdIconData>> selfAdIconList;
    std::vector<std::shared_ptr<SelfAdUnitData>> selfAdUnitList;
    std::string mConfUrl, mIconUrl, mPicUrl;

    // True once a catalogue that says "show" has been read whole.
    bool inited() const { return inited_; }
    // Empty addresses take the defaults; an address without a scheme lies on the asset host. Downloads the
    // catalogue, then reads it over the next fixed steps and starts the rewards board.
    void Init(const std::string& confUrl, const std::string& iconUrl, const std::string& picUrl);
    // Inited, some icon loaded and some app with a loaded picture.
    bool IsShowAd();
    // A loaded icon drawn by priority, announced as "selfAdIconShow"; only the app's icons when appId is not
    // empty, and an icon of an app only when that app can be shown or needAdUnit is false. Null for none.
    std::shared_ptr<SelfAdIconData> GetRandomIcon(const std::string& appId, bool needAdUnit);
    // An app drawn by priority, then one of its pictures, for the placement ("interstitial", "quit").
    std::optional<SelfAdUnit> GetAvaiableAd(const std::string& placement, bool portrait);
    // The icon's app (an app drawn by priority for an icon of no app), then one of its pictures.
    std::optional<SelfAdUnit> GetAvaiableAd(const SelfAdIconData& icon, bool portrait);
    std::vector<std::shared_ptr<SelfAdUnitData>> GetAvailableInstallAds() const { return selfAdUnitList; }

private:
    platform::Routine ReadCatalogue(std::string text);
    // From the cache when there (at once), else downloaded with one retry.
    static void FetchPicture(const std::string& address, float delay,
                             std::function<void(const std::string& path, bool downloaded)> loaded);
    // A downloaded icon is announced.
    void FetchIcon(const std::shared_ptr<SelfAdIconData>& icon);
    void FetchAsset(const std::shared_ptr<SelfAdUnitAsset>& asset);
    std::shared_ptr<SelfAdUnitData> GetRandomAdUnit();
    std::optional<SelfAdUnit> GetAdAsset(const SelfAdUnitData& app, const std::string& fromAd);

    bool inited_ = false;
};

}  // namespace TorvelSDK
