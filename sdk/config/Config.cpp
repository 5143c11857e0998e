/*
 * Loads the build-time settings from a JSON resource into the runtime's one Config object. Init
 * reads and checks the text, Member picks out each number, and UpdateConfig writes them through
 * Current.
 */
#include "sdk/config/Config.h"

#include <nlohmann/json.hpp>

#include "analytics/TorvelUtils.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"

namespace TorvelSDK {
namespace {

// A missing member reads 0, as the deserialiser leaves it; a member that is not a whole number too.
int Member(const nlohmann::json& object, const char* name) {
    // A number written as 2.0 is parsed as floating point, so it reads 0 as well.
    auto it = object.find(name);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : 0;
}

}  // namespace

Config& Config::Current() { return platform::Runtime::Current().singletons().GetOrCreate<Config>(); }

void Config::Init() {
    TorvelUtils::Log(std::string("TorvelSDK Version:") + VERSION);
    std::optional<std::string> text = platform::Runtime::Current().resources().LoadText(RESOURCE);
    // With exceptions switched off, malformed text gives a discarded value, which fails the
    // is_object check just as the null of a missing resource does.
    nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_object()) {
        platform::LogError(std::string("TorvelSDK: the settings resource ") + RESOURCE +
                           (text ? " is not a JSON object" : " is missing") + "; the built-in settings hold");
        return;
    }
    ConfigObject object{Member(json, "BannerPosition"), Member(json, "AdOrientation"), Member(json, "BiddingTimeout")};
    TorvelUtils::Log("TorvelSDK configObject:" + std::to_string(object.BannerPosition) + "..." +
                     std::to_string(object.AdOrientation));
    // All three settings are replaced together, so an object without "BiddingTimeout" sets that
    // timeout to 0; the built-in 10 holds only when Init returns early.
    UpdateConfig(object);
}

void Config::UpdateConfig(const ConfigObject& object) {
    Config& config = Current();
    config.BANNER_POSITION = object.BannerPosition;
    config.AD_ORIENTATION = object.AdOrientation;
    config.BIDDING_TIMEOUT = object.BiddingTimeout;
}

}  // namespace TorvelSDK
