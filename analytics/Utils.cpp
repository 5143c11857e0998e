/*
 * Mixes direct helpers (debug lines, time, parsing, country, random numbers) with two that finish
 * later. SetTexture and WaitPlay only start a routine on the runtime's scheduler and return at
 * once; the routine waits, does its work and then calls back. Whatever such a routine needs is
 * therefore copied or moved into it, and the image is held weakly.
 */
#include "analytics/Utils.h"

#include <ctime>

#include "analytics/TorvelUtils.h"
#include "platform/Log.h"
#include "platform/PictureDecoder.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "platform/phone/AndroidBridge.h"
#include "platform/ui/Image.h"
#include "player/LocalTime.h"

namespace TorvelGame {
namespace {

const char* DebugTypeName(DebugType type) {
    switch (type) {
        case DebugType::STAT_INFO:
            return "STAT_INFO";
    }
    // Reached only for a value outside the enum; it keeps DebugLog from being given no name at
    // all.
    return "STAT_INFO";
}

platform::Routine DoWaitPlay(double seconds, std::function<void()> callback) {
    co_await platform::WaitSeconds{seconds};
    // Calling an empty std::function throws, so a missing callback just ends the wait.
    if (callback) callback();
}

// Not owned by the image: a picture loads while its object is still hidden.
platform::Routine LoadTexture(platform::Weak<platform::Image> image, std::string localPath,
                              std::function<void()> callback) {
    const std::string url = localPath.find("file:///") == std::string::npos ? "file:///" + localPath : localPath;
    const std::string file = url.substr(url.find("file:///") + 7);
    platform::PictureDecoding decoding(file);
    // The reference stays valid across the wait because the decoding lives in the routine's own
    // frame.
    co_await platform::WaitUntil{[&decoding] { return decoding.ready(); }};
    const platform::DecodedPicture picture = decoding.Take();
    if (!picture.texture) platform::LogWarning("SetTexture: " + picture.error + " (" + url + ")");
    // Asked for only after the wait, since the image may have been destroyed while the file was
    // decoding; the picture is then dropped but the callback still runs.
    platform::Image* target = image.get();
    if (picture.texture && target) {
        const platform::Texture& texture = *picture.texture;
        const platform::Rect whole{0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())};
        target->SetSprite(std::make_shared<platform::Sprite>(platform::Sprite{file, picture.texture, whole}));
    }
    if (callback) callback();
}

}  // namespace

void Utils::DebugLog(DebugType type, std::string_view text) {
    platform::LogDebug(std::string("[TorvelGame] [debug:") + DebugTypeName(type) + "] " + std::string(text));
}

int64_t Utils::GetUnixTime() { return LocalTime::UnixNow(); }

std::chrono::local_seconds Utils::TimeStampToDateTime(int64_t seconds) {
    using namespace std::chrono;
    std::time_t moment = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&moment, &local);
    // tm_year counts from 1900 and tm_mon from 0, so the values 124, 2 and 5 become 5 March 2024.
    local_days day{year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday};
    return day + hours(local.tm_hour) + minutes(local.tm_min) + std::chrono::seconds(local.tm_sec);
}

int Utils::ParserInt(std::string_view text, int fallback) { return TorvelSDK::TorvelUtils::ParserInt(text, fallback); }

std::string Utils::GetCountry() {
    platform::phone::AndroidBridge* android = platform::phone::AndroidBridge::Current();
    return android ? android->GetLocaleCountry() : "";
}

void Utils::SetTexture(platform::Image* image, const std::string& localPath, std::function<void()> callback) {
    platform::Runtime::Current().routines().Start(LoadTexture(image, localPath, std::move(callback)));
}

void Utils::WaitPlay(double seconds, std::function<void()> callback) {
    platform::Runtime::Current().routines().Start(DoWaitPlay(seconds, std::move(callback)));
}

int Utils::GetRandomInt(int max) {
    // The distribution needs a range that is not reversed, and max 0 would ask for 0 to -1. The 0
    // returned here is no valid index into an empty list, so callers check for that themselves.
    if (max <= 0) return 0;
    // Both ends are included, hence the minus one: max 5 gives 0 to 4.
    return std::uniform_int_distribution<int>(0, max - 1)(platform::Runtime::Current().random());
}

}  // namespace TorvelGame
