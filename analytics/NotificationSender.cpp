/*
 * Keeps a table of notifications and schedules one by its id for a local time worked out from now.
 * Init must come before anything else has an effect: it sets up the manager and installs the
 * background hook, which sends the daily bonus. The other methods ask the manager itself whether
 * it is initialised, so no flag is kept here.
 */
#include "analytics/NotificationSender.h"

#include "analytics/Utils.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Runtime.h"
#include "platform/notifications/NotificationManager.h"

namespace TorvelGame {
namespace {

struct Notification {
    int id;
    int64_t delaySeconds;
    const char* body;
};

// The delay of 82800 seconds is 23 hours, so a bonus scheduled at 20:00 falls due at 19:00 the
// next day, barring a clock change.
constexpr Notification kNotifications[] = {
    {NotificationSender::DAILY_BONUS, 82800,
     " \U0001F381\U0001F381 Your daily bonus awaits! Collect it and play a round of Solitaire. \U0001F60D "},
};

}  // namespace

void NotificationSender::Init() {
    platform::NotificationManager& manager = platform::NotificationManager::Current();
    manager.Initialize({{"spider", "GooglePlay", "Generic notifications"}});
    manager.SetBackgroundHook([] {
        // The sender is looked up when the hook runs rather than captured, so a hook that outlasts
        // it does nothing.
        if (NotificationSender* sender = Instance()) sender->Send(DAILY_BONUS);
    });
}

void NotificationSender::Send(int id) {
    if (!platform::NotificationManager::Current().initialized()) {
        // This call schedules nothing; the notification needs another Send, which the hook makes
        // for the daily bonus.
        Init();
        return;
    }
    // An id that is not in the table matches no entry and is silently ignored.
    for (const Notification& notification : kNotifications) {
        if (notification.id != id) continue;
        const auto due = Utils::TimeStampToDateTime(Utils::GetUnixTime() + notification.delaySeconds);
        platform::NotificationManager::Current().Schedule(
            {id, platform::Runtime::Current().device().productName(), notification.body,
             platform::LocalDateTimeText(due)});
    }
}

void NotificationSender::Cancel(int id) {
    platform::NotificationManager& manager = platform::NotificationManager::Current();
    if (manager.initialized()) manager.Cancel(id);
}

void NotificationSender::CancelAll() {
    platform::NotificationManager& manager = platform::NotificationManager::Current();
    if (manager.initialized()) manager.CancelAll();
}

void NotificationSender::DismissAll() {
    platform::NotificationManager& manager = platform::NotificationManager::Current();
    if (manager.initialized()) manager.DismissAll();
}

}  // namespace TorvelGame
