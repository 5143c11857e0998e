/*
 * Sends milestone events to Firebase, each at most once per stored preference key.
 * SendUserProgress and OnReady turn counts and play days into yes-or-no conditions, SendOnce
 * filters out those not reached or already marked, and OnEvent makes the final check of the shared
 * ready flag before reporting. The marks outlive the run, while the ready flag lives in the
 * runtime and starts out false.
 */
#include "analytics/FirebaseEvent.h"

#include <algorithm>

#include "analytics/Utils.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/analytics/AnalyticsClient.h"
#include "player/PlayerManager.h"
#include "services/PlayerPrefsHelper.h"

namespace TorvelGame {
namespace {

constexpr int64_t kDaySeconds = 86400;

struct Readiness {
    bool ready = false;
};

}  // namespace

// Returns a reference into the runtime's singletons, so assigning to the result changes the flag
// for every later event.
bool& FirebaseEvent::firebaseIsReady() {
    return platform::Runtime::Current().singletons().GetOrCreate<Readiness>().ready;
}

void FirebaseEvent::OnEvent(const std::string& key) {
    // Written before the readiness check, so this line in the log does not prove that the event
    // was sent.
    platform::LogDebug("FirebaseEvent nevent: " + key);
    if (firebaseIsReady())
        platform::AnalyticsClient::Of(platform::AnalyticsService::Firebase).Report(key);
}

void FirebaseEvent::OnEvent(const std::string& key, const std::map<std::string, std::string>& parameters) {
    if (firebaseIsReady())
        platform::AnalyticsClient::Of(platform::AnalyticsService::Firebase).Report(key, parameters);
}

bool FirebaseEvent::GetEventSign(const std::string& key) const { return PlayerPrefsHelper::GetInt(key) == 1; }

int FirebaseEvent::GetPlayDay() {
    const int64_t now = Utils::GetUnixTime();
    int64_t first = PlayerPrefsHelper::GetInt(FIRST_LOGIN_TIME);
    // 0 stands for no stored start; the present moment then becomes the first start, which makes
    // this day 1.
    if (first == 0) {
        first = now;
        PlayerPrefsHelper::SaveInt(FIRST_LOGIN_TIME, static_cast<int>(now));
    }
    // A device clock set back before the first start would give a negative span, so it counts as
    // 0.
    const int64_t elapsed = std::max<int64_t>(now - first, 0);
    // Rounds up to whole days, with 1 as the floor: 0 seconds gives 1, 86400 still gives 1, and
    // 86401 gives 2.
    return static_cast<int>(std::max<int64_t>((elapsed + kDaySeconds - 1) / kDaySeconds, 1));
}

void FirebaseEvent::SendOnce(const char* key, bool reached) {
    if (!reached || PlayerPrefsHelper::GetInt(key) == 1) return;
    PlayerPrefsHelper::SaveInt(key, 1);
    OnEvent(key);
}

void FirebaseEvent::SendUserProgress() {
    PlayerManager& player = PlayerManager::Instance();
    const int started = player.PlayTime();
    const int wins = player.GetStatistics().GetTotalWin();
    // These are thresholds, not exact matches: if the first call already finds a count of 20, both
    // fa_play_3 and fa_play_15 go out in that one call.
    SendOnce("fa_play_3", started > 2);
    SendOnce("fa_play_15", started > 14);
    SendOnce("fa_play_45", started > 44);
    SendOnce("fa_success_1", wins > 0);
    SendOnce("fa_success_5", wins > 4);
    SendOnce("fa_success_10", wins > 9);
}

void FirebaseEvent::OnReady() {
    const int day = GetPlayDay();
    SendOnce("fa_day_5_user", day > 4);
    SendOnce("fa_day_2_user", day > 1);
    SendOnce("fa_play_2_day_3", PlayerManager::Instance().PlayTime() > 5 && day > 2);
}

}  // namespace TorvelGame
