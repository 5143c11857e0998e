#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Routine.h"
#include "sdk/Singleton.h"

namespace TorvelSDK {

struct SelfAdIconData;

// One promoted app a player could install for a reward.
struct AdRewardSave {
    static constexpr int APP_STATE_NOT_INTALL = 1;
    static constexpr int APP_STATE_INSTALLED = 2;
    static constexpr int APP_STATE_REWARED = 3;

    std::string appId;
    int state = APP_STATE_NOT_INTALL;
    std::string version = "1.0";
    std::string title;
    std::string desc;
    std::string url;   // the store address with this app's campaign
    std::string icon;  // the icon's address or local file; empty when no icon matched
    int reward = 0;
};

// The rewards board: an offer for every app the catalogue has ever promoted, with its install state and
// whether its reward was paid, built afresh at every start and kept under "AdRewardSave".
class AdRewardBoard : public Singleton<AdRewardBoard> {
public:
    static constexpr const char* SAVE_KEY = "AdRewardSave";

    std::optional<std::vector<AdRewardSave>> adRewardSave;

    bool inited() const { return inited_; }
    // The catalogue has been read: builds the board when cross-promotion is on.
    void InitAds();
    // The offers not yet paid; empty until both the board and the catalogue are ready.
    std::vector<AdRewardSave> GetAdRewardList() const;
    void OpenMarket(const std::string& appId, const std::string& url);
    void SetRewardGot(const std::string& appId);
    // Asks for the installed packages again and marks the offers whose app is now installed.
    void RefreshAllState();
    void Save();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine BuildBoard();
    // Offers not installed yet that now are become installed.
    void RetestInstalled();
    void OnIconDownloaded(const SelfAdIconData& icon);

    bool inited_ = false;
};

}  // namespace TorvelSDK
