#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/phone/AdOverlay.h"

namespace platform {
class GameObject;
}

// A stand-in for the Facebook Audience Network client library on the simulated phone: ad objects made per
// placement, loaded from the runtime's ad server, drawn as overlays, with every callback on the main thread.
namespace platform::phone::audience {

class AdSettings {
public:
    static void AddTestDevice(const std::string& deviceHash);
    static const std::vector<std::string>& testDevices();
};

enum class AdSize { BANNER_HEIGHT_50 };
enum class AdPosition { TOP, BOTTOM };

// What every ad object has: a placement, a parent it is attached to, a valid flag and disposal.
class AdObject {
public:
    virtual ~AdObject();
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    void Register(GameObject* root) { root_ = root; }
    bool IsValid() const { return !disposed_; }
    virtual void Dispose();
    const std::string& placementId() const { return placementId_; }

protected:
    explicit AdObject(std::string placementId) : placementId_(std::move(placementId)) {}
    // Asks the server; `loaded` gets the creative, the failure callback the error. A disposed object hears nothing.
    void Load(const char* format, std::function<void(const AdCreative&)> loaded,
              std::function<void(const std::string&)> failed);

    std::string placementId_;
    Weak<GameObject> root_;
    bool disposed_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>();
};

class AdView : public AdObject {
public:
    AdView(std::string placementId, AdSize size) : AdObject(std::move(placementId)), size_(size) {}
    ~AdView() override;
    std::function<void()> AdViewDidLoad;
    std::function<void(const std::string& error)> AdViewDidFailWithError;

    void LoadAd();
    bool Show(AdPosition position);
    void Dispose() override;

private:
    AdSize size_;
    std::optional<AdCreative> loaded_;
    Weak<GameObject> view_;
};

class InterstitialAd : public AdObject {
public:
    explicit InterstitialAd(std::string placementId) : AdObject(std::move(placementId)) {}
    std::function<void()> InterstitialAdDidLoad, InterstitialAdDidClick, InterstitialAdDidClose;
    std::function<void(const std::string& error)> InterstitialAdDidFailWithError;

    void LoadAd();
    bool Show();

private:
    std::optional<AdCreative> loaded_;
};

class RewardedVideoAd : public AdObject {
public:
    explicit RewardedVideoAd(std::string placementId) : AdObject(std::move(placementId)) {}
    std::function<void()> RewardedVideoAdDidLoad, RewardedVideoAdWillLogImpression, RewardedVideoAdDidClick,
        RewardedVideoAdComplete, RewardedVideoAdDidClose;
    std::function<void(const std::string& error)> RewardedVideoAdDidFailWithError;

    void LoadAd();
    bool Show();

private:
    std::optional<AdCreative> loaded_;
};

}  // namespace platform::phone::audience
