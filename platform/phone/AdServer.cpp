/*
 * Requests one ad and turns the JSON answer into a creative. The answer passes the guard, the
 * transport check and the parsing in that order, and `done` then gets either a creative or an
 * error text. The AdMob side picks its error codes by comparing the texts "No fill" and "Invalid
 * response", so they must change together with that code.
 */
#include "platform/phone/AdServer.h"

#include <optional>
#include <stdexcept>

#include "platform/Runtime.h"

namespace platform::phone {
namespace {

// The creative of a fill; none for a no-fill. Throws nlohmann::json::exception on members of the wrong type.
std::optional<AdCreative> ReadCreative(const std::string& network, const nlohmann::json& ad) {
    // A missing "fill" counts as a no-fill, and the other members fall back to defaults when
    // missing.
    if (!ad.value("fill", false)) return std::nullopt;
    AdCreative creative;
    creative.network = network;
    creative.title = ad.value("title", std::string("An ad"));
    if (auto color = Color::FromHex(ad.value("color", std::string()))) creative.color = *color;
    creative.seconds = ad.value("seconds", 5.0);
    creative.rewardAmount = ad.value("reward", 1);
    creative.rewardAfterClose = ad.value("rewardAfterClose", false);
    return creative;
}

}  // namespace

void LoadAdFromServer(const std::string& network, const std::string& format, const std::string& unit,
                      const Query& extras, std::weak_ptr<void> guard,
                      std::function<void(const AdCreative* creative, const std::string& error)> done) {
    Query query{{"network", network}, {"format", format}, {"unit", unit}};
    query.insert(query.end(), extras.begin(), extras.end());
    CallService(Runtime::Current().options().services.adServer, "/ad", query,
                [network, guard = std::move(guard), done = std::move(done)](const ServiceAnswer& answer) {
                    // This comes first because `done` may refer to an object that went away with
                    // its guard.
                    if (guard.expired()) return;
                    if (!answer.ok()) {
                        done(nullptr, "Network error: " + answer.error);
                        return;
                    }
                    // Parsing happens inside the try, but `done` gets the creative after it, so an
                    // exception from a receiver is not taken for a bad answer.
                    std::optional<AdCreative> creative;
                    try {
                        if (!answer.json.is_object()) throw std::invalid_argument("not an object");
                        creative = ReadCreative(network, answer.json);
                    } catch (const std::exception&) {
                        done(nullptr, "Invalid response");
                        return;
                    }
                    if (creative) {
                        // The pointer is to a local and holds only during the call; a receiver
                        // that keeps the creative must copy it.
                        done(&*creative, "");
                    } else {
                        done(nullptr, "No fill");
                    }
                });
}

}  // namespace platform::phone
