#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct NotificationChannel {
    std::string id, name, description;
};

struct LocalNotification {
    int id = 0;
    std::string title, body;
    std::string due;  // local date and time, "2024-03-05T14:03:07"
};

// The stand-in of the phone's local-notification manager. It keeps its channels and the notifications waiting
// for their time in "notifications.json" in the data folder, written off the main thread; scheduling an id
// again replaces the one waiting. A notification whose time has come by the start of a run or by the app's
// return to the foreground has been delivered: it moves from the waiting list to the list on show until it is
// dismissed. On the desktop, one found due at the start is shown through the desktop's notification service
// where one runs. When the file cannot be written (a full
// disk, a read-only folder) the manager gives up for the rest of the run.
class NotificationManager {
public:
    static NotificationManager& Current();

    NotificationManager();
    ~NotificationManager();
    NotificationManager(const NotificationManager&) = delete;
    NotificationManager& operator=(const NotificationManager&) = delete;

    void Initialize(std::vector<NotificationChannel> channels);
    bool initialized() const { return initialized_; }
    void Schedule(LocalNotification notification);
    // The waiting notification of that id, or every waiting one, is not delivered.
    void Cancel(int id);
    void CancelAll();
    // The delivered notifications still on show are taken away.
    void DismissAll();
    // Runs each time the app goes to the background, before the manager keeps its list.
    void SetBackgroundHook(std::function<void()> hook) { backgroundHook_ = std::move(hook); }

    struct Store;

private:
    void DeliverDue(bool showOnDesktop);

    std::shared_ptr<Store> store_;
    std::function<void()> backgroundHook_;
    bool initialized_ = false;
    int focusListener_ = 0;
};

}  // namespace platform
