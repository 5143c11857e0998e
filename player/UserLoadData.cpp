/*
 * Tracks streaks of visits and wins over days and sends an event when one reaches a milestone.
 * Init must run first: it loads the record and takes the day stamp that the win methods compare
 * with. Each streak method changes the record and then saves it whole, including the flags that
 * keep a milestone from being sent twice.
 */
#include "player/UserLoadData.h"

#include "platform/Math.h"
#include "player/AnalyticsSink.h"
#include "player/LocalTime.h"
#include "player/PlayerManager.h"
#include "services/PlayerPrefsHelper.h"

namespace TorvelGame {

namespace {

void Attribute(const char* eventName, const char* key, const char* value) {
    AnalyticsSink::Current().SendAttribution(eventName, key, value);
}

// The counters come from storage and may stand at their limit.
int Increment(int& counter) { return counter = platform::SaturatingAdd(counter, 1); }

}  // namespace

void UserLoadData::Init() {
    // The reading accepts only a whole record; a damaged one is replaced at the next streak change, not now.
    std::optional<nlohmann::json> stored = PlayerPrefsHelper::GetJson(USER_LOGIN_DATA);
    dataSave = stored ? stored->get<UserLoadSave>() : UserLoadSave{};
    if (PlayerPrefsHelper::IsBlank(USER_LOGIN_DATA)) Save();
    todayTimestamp = LocalTime::TodayStamp();
}

void UserLoadData::Save() const {
    PlayerPrefsHelper::SaveString(USER_LOGIN_DATA, nlohmann::ordered_json(dataSave).dump());
}

void UserLoadData::SetSignStreak() {
    const int64_t today = LocalTime::TodayStamp();
    // With no earlier visit the difference becomes 0, so neither branch below runs.
    if (dataSave.lastSignTimestamp == 0) dataSave.lastSignTimestamp = today;
    const int64_t diff = today - dataSave.lastSignTimestamp;
    if (diff == ONE_DAY) {
        // Increment returns the new value, so this holds on the step from 2 to 3. The stored flag
        // stops a later streak from sending the event again.
        if (Increment(dataSave.signStreak) == 3 && !dataSave.recordSignStreak) {
            Attribute("af_daily_play_3", "af_daily_signin_streak_days", "3");
            dataSave.recordSignStreak = true;
            if (PlayerManager::Instance().PlayTime() > 5) Attribute("af_game_start_3_2", "af_game_start", "6");
        }
    } else if (diff > ONE_DAY) {
        // After a gap, today's visit counts as the first, and the daily-win streak ends too.
        dataSave.signStreak = 1;
        dataSave.signAndWinStreak = 0;
    }
    // Must follow the comparison, or the difference would be 0 each time.
    dataSave.lastSignTimestamp = today;
    Save();
}

void UserLoadData::SetWinResult(GameType gameType) {
    // Makes the very first win count as the same day, so RecordOrdinaryWin does not take it for a
    // change of day.
    if (dataSave.lastPlayTimestamp == 0) dataSave.lastPlayTimestamp = todayTimestamp;
    if (gameType == GameType::Daily)
        RecordDailyWin();
    else
        RecordOrdinaryWin();
    Save();
}

void UserLoadData::RecordDailyWin() {
    Increment(dataSave.winOneDay);
    if (dataSave.signAndWinTimestamp != 0) {
        const int64_t diff = todayTimestamp - dataSave.signAndWinTimestamp;
        // A second daily win on the same day gives 0 and leaves the streak alone.
        if (diff == ONE_DAY) {
            if (Increment(dataSave.signAndWinStreak) == 3 && !dataSave.recordSignAndWinStreak) {
                Attribute("af_daily_success_3", "af_daily_win_streak", "3");
                dataSave.recordSignAndWinStreak = true;
            }
        } else if (diff > ONE_DAY) {
            dataSave.signAndWinStreak = 1;
        }
    } else {
        Attribute("af_daily_success_1", "af_daily_win_first", "1");
        dataSave.signAndWinStreak = 1;
    }
    dataSave.signAndWinTimestamp = todayTimestamp;
}

void UserLoadData::RecordOrdinaryWin() {
    if (todayTimestamp != dataSave.lastPlayTimestamp) {
        dataSave.lastPlayTimestamp = todayTimestamp;
        // The counter still holds the earlier day's wins here, so it has to be read before it is
        // cleared.
        if (dataSave.winOneDay <= 1) dataSave.win2TimesStreak = 0;
        dataSave.winOneDay = 0;
        return;
    }
    // Only the win that brings the count to 2 goes on. A third one returns here, so a day adds at
    // most 1 to the streak.
    if (Increment(dataSave.winOneDay) != 2) return;
    Increment(dataSave.win2TimesStreak);
    if (dataSave.win2TimesStreak == 5 && !dataSave.recordWin6TimesStreak5) {
        Attribute("af_game_success_5_2", "af_success_streak_days", "5");
        dataSave.recordWin6TimesStreak5 = true;
    }
    if (dataSave.win2TimesStreak == 3 && !dataSave.recordWin6TimesStreak3) {
        Attribute("af_game_success_3_2", "af_success_streak_days", "3");
        dataSave.recordWin6TimesStreak3 = true;
    }
}

}  // namespace TorvelGame
