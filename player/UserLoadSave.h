#pragma once

#include <cstdint>

#include "player/OrderedJson.h"

namespace TorvelGame {

// The sign-in and win streaks that feed the attribution service. Timestamps are local day stamps; 0 = never.
struct UserLoadSave {
    int64_t lastPlayTimestamp = 0;
    int64_t lastSignTimestamp = 0;
    int winOneDay = 0;
    int win2TimesStreak = 0;
    int signStreak = 0;
    int signAndWinStreak = 0;
    int64_t signAndWinTimestamp = 0;
    bool recordWin6TimesStreak3 = false;
    bool recordWin6TimesStreak5 = false;
    bool recordSignStreak = false;
    bool recordSignAndWinStreak = false;

    friend bool operator==(const UserLoadSave&, const UserLoadSave&) = default;
};

TORVEL_ORDERED_JSON(UserLoadSave, lastPlayTimestamp, lastSignTimestamp, winOneDay, win2TimesStreak, signStreak,
                    signAndWinStreak, signAndWinTimestamp, recordWin6TimesStreak3, recordWin6TimesStreak5,
                    recordSignStreak, recordSignAndWinStreak)

}  // namespace TorvelGame
