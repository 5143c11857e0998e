#pragma once

#include "services/Singleton.h"

namespace TorvelGame {

// Schedules the game's local notifications through the phone's notification manager, and has it schedule the
// daily bonus each time the app goes to the background.
class NotificationSender : public Singleton<NotificationSender> {
public:
    static constexpr int DAILY_BONUS = 10001;

    // Initialises the manager with the game's one channel.
    void Init();
    // Schedules the notification of that id; before the manager is initialised it only initialises it.
    void Send(int id);
    // Cancel one waiting notification or all of them, or take away those on show; before the manager is
    // initialised nothing.
    void Cancel(int id);
    void CancelAll();
    void DismissAll();
};

}  // namespace TorvelGame
