#pragma once

#include <map>
#include <string>

#include "services/Singleton.h"

namespace TorvelGame {

// The Firebase reporter: the once-only milestone events and the ad-view event. Events are dropped while
// Firebase is not ready.
class FirebaseEvent : public Singleton<FirebaseEvent> {
public:
    // Unix seconds of the first start; and each milestone's key, set to 1 once its event has been sent.
    static constexpr const char* FIRST_LOGIN_TIME = "fa_first_login_time";

    // Set by the SDK host once Firebase has found what it needs on the device; shared by the runtime.
    static bool& firebaseIsReady();

    void OnEvent(const std::string& key);
    // With one text parameter per entry, without a debug line.
    void OnEvent(const std::string& key, const std::map<std::string, std::string>& parameters);
    // Whether that milestone has been marked as sent.
    bool GetEventSign(const std::string& key) const;
    // Whole days begun since the first start, at least 1; the first call stores the first start.
    int GetPlayDay();
    // The started-games and wins milestones; when a new game is started.
    void SendUserProgress();
    // The play-day milestones; once a run, when Firebase has become ready.
    void OnReady();

private:
    // The key is marked before the event goes, so a milestone reached while Firebase is not ready is lost.
    void SendOnce(const char* key, bool reached);
};

}  // namespace TorvelGame
