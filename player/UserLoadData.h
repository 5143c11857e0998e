#pragma once

#include <cstdint>

#include "player/GameType.h"
#include "player/UserLoadSave.h"
#include "services/Singleton.h"

namespace TorvelGame {

// Keeps the sign-in and win streak record and sends the attribution events its milestones earn.
class UserLoadData : public Singleton<UserLoadData> {
public:
    static constexpr const char* USER_LOGIN_DATA = "user_login_data";

    // Loads the record (a fresh one, saved, when it is absent or unreadable) and takes today's day stamp.
    void Init();
    void Save() const;
    // Opening the daily challenge screen.
    void SetSignStreak();
    void SetWinResult(GameType gameType);

    const UserLoadSave& data() const { return dataSave; }

private:
    static constexpr int64_t ONE_DAY = 86400;

    void RecordDailyWin();
    void RecordOrdinaryWin();

    UserLoadSave dataSave;
    int64_t todayTimestamp = 0;
};

}  // namespace TorvelGame
