#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Runtime.h"

namespace platform {
class Image;
}

namespace TorvelGame {

// Kinds of the game's debug lines.
enum class DebugType { STAT_INFO };

// The game's small utilities.
class Utils {
public:
    // "[TorvelGame] [debug:" + the type's name + "] " + text.
    static void DebugLog(DebugType type, std::string_view text);
    // Whole seconds of universal time since 1970-01-01.
    static int64_t GetUnixTime();
    static int64_t GetTimeStamp() { return GetUnixTime(); }
    // The epoch plus the seconds, in the device's time zone.
    static std::chrono::local_seconds TimeStampToDateTime(int64_t seconds);
    static int ParserInt(std::string_view text, int fallback);
    // On the phone, the country of the current locale; "" elsewhere.
    static std::string GetCountry();
    // Sets the image's picture from a file ("file:///" is added in front when missing), decoded off the main
    // thread; the callback runs a frame or more later, whether or not the picture could be read.
    static void SetTexture(platform::Image* image, const std::string& localPath, std::function<void()> callback);
    // Calls back after the seconds, from the frame scheduler.
    static void WaitPlay(double seconds, std::function<void()> callback);
    // 0 to max - 1.
    static int GetRandomInt(int max);

    // Fisher-Yates from the end: for n = count down to 2, element n - 1 swaps with one of the first n.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (size_t n = list.size(); n >= 2; --n) std::swap(list[GetRandomInt(static_cast<int>(n))], list[n - 1]);
    }
};

}  // namespace TorvelGame
