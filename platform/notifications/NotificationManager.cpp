/*
 * Keeps local notifications in a JSON file and delivers those whose time has come. Every operation
 * goes through Change(), which posts a background job that loads the file once, alters the lists
 * in `Store` and saves them whole; the main thread holds no copy of them. Delivery moves entries
 * from pending to shown and logs them. It happens only after Initialize(): once at that point and
 * again whenever focus returns, so nothing is delivered at the due moment itself.
 */
#include "platform/notifications/NotificationManager.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/BackgroundWork.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/notifications/DesktopNotifier.h"

namespace platform {

// The list as kept on disk, touched only by background jobs, which run one at a time.
struct NotificationManager::Store {
    explicit Store(std::string path) : path(std::move(path)) {}

    std::string path;
    bool loaded = false;
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> pending, shown;
    std::string failure;  // not empty: given up for this run

    // An unreadable file holds empty lists.
    void Load() {
        if (loaded) return;
        // Set before reading, so a missing or damaged file is not tried again and the next save
        // replaces it.
        loaded = true;
        std::ifstream in(path, std::ios::binary);
        // With exceptions turned off, bad or missing input gives a discarded value, which is no
        // object and ends the load.
        const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
        if (!document.is_object()) return;
        // The channels are written but not read back, since each run hands them in through
        // Initialize().
        pending = Read(document, "pending");
        shown = Read(document, "shown");
    }

    static std::vector<LocalNotification> Read(const nlohmann::json& document, const char* member) {
        std::vector<LocalNotification> list;
        const auto entries = document.find(member);
        if (entries == document.end() || !entries->is_array()) return list;
        for (const nlohmann::json& entry : *entries) {
            if (!entry.is_object()) continue;
            LocalNotification notification;
            const auto id = entry.find("id");
            // The id is what scheduling, cancelling and delivery match on, so an entry without a
            // whole number there is skipped. A title, body or due time that is absent or no string
            // is tolerated and keeps its starting value.
            if (id == entry.end() || !id->is_number_integer()) continue;
            notification.id = id->get<int>();
            for (auto [name, field] : {std::pair{"title", &notification.title}, std::pair{"body", &notification.body},
                                       std::pair{"due", &notification.due}})
                if (auto value = entry.find(name); value != entry.end() && value->is_string()) *field = *value;
            list.push_back(std::move(notification));
        }
        return list;
    }

    // The whole list goes to a new file that replaces the old one only when complete.
    void Save() {
        nlohmann::ordered_json document{{"channels", nlohmann::ordered_json::array()}};
        for (const NotificationChannel& channel : channels)
            document["channels"].push_back(
                {{"id", channel.id}, {"name", channel.name}, {"description", channel.description}});
        // Both lists are written even when empty, and ordered_json keeps the members in this
        // order.
        for (auto [member, list] : {std::pair{"pending", &pending}, std::pair{"shown", &shown}}) {
            nlohmann::ordered_json& entries = document[member] = nlohmann::ordered_json::array();
            for (const LocalNotification& notification : *list)
                entries.push_back({{"id", notification.id},
                                   {"title", notification.title},
                                   {"body", notification.body},
                                   {"due", notification.due}});
        }
        const std::string part = path + ".part";
        {
            // The inner block closes the file before it is renamed.
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            out << document.dump(2) << '\n';
            // Pushes the buffer out now, so that a write error shows in the stream's state before
            // it is tested.
            out.flush();
            if (!out) failure = "cannot write " + part;
        }
        std::error_code renamed;
        // `failure` is empty when a save begins, because Change() runs nothing after a failure;
        // text here means that the write above went wrong. The old file then stays as it was.
        if (failure.empty()) std::filesystem::rename(part, path, renamed);
        if (renamed) failure = "cannot write " + path + ": " + renamed.message();
        if (!failure.empty()) {
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
        }
    }
};

namespace {

// Posts a change to the list; the reply says once when the list can no longer be kept.
void Change(const std::shared_ptr<NotificationManager::Store>& store,
            std::function<BackgroundWork::Reply(NotificationManager::Store&)> change) {
    // The job shares ownership of the store, so it may still run after the manager is gone.
    Runtime::Current().backgroundWork().Post([store, change = std::move(change)]() -> BackgroundWork::Reply {
        // Later changes end silently here; the job in which the failure arose has already returned
        // the warning.
        if (!store->failure.empty()) return {};
        store->Load();
        BackgroundWork::Reply reply = change(*store);
        // The warning takes the place of the change's own reply. Its text is copied because the
        // reply runs outside the job and must not read the store.
        if (!store->failure.empty())
            return [failure = store->failure] {
                LogWarning("notifications: " + failure + "; none is kept in this run");
            };
        return reply;
    });
}

}  // namespace

NotificationManager& NotificationManager::Current() {
    return Runtime::Current().singletons().GetOrCreate<NotificationManager>();
}

NotificationManager::NotificationManager()
    : store_(std::make_shared<Store>(Runtime::Current().folders().dataDir() + "/notifications.json")) {}

NotificationManager::~NotificationManager() {
    // The listener holds `this`, so it must go before the manager does. The runtime may be gone by
    // now, and without Initialize() there is no listener to remove.
    if (Runtime* runtime = Runtime::CurrentOrNull(); runtime && focusListener_) runtime->RemoveFocusListener(focusListener_);
}

void NotificationManager::Initialize(std::vector<NotificationChannel> channels) {
    // A second call changes nothing: its channels are ignored and no second listener is added.
    if (initialized_) return;
    initialized_ = true;
    Change(store_, [channels = std::move(channels)](Store& store) -> BackgroundWork::Reply {
        store.channels = channels;
        store.Save();
        return {};
    });
    // Only this first delivery can show anything on the desktop, and not on Android. Those
    // triggered by focus just log and move the entries, as the user is back in the program.
    DeliverDue(Runtime::Current().options().platform != EnginePlatform::Android);
    focusListener_ = Runtime::Current().AddFocusListener([this](bool hasFocus) {
        if (hasFocus) {
            DeliverDue(false);
        } else if (backgroundHook_) {
            backgroundHook_();
        }
    });
}

void NotificationManager::Schedule(LocalNotification notification) {
    Change(store_, [notification = std::move(notification)](Store& store) -> BackgroundWork::Reply {
        // An id is pending once at most: scheduling id 7 twice leaves the second. A shown
        // notification with that id is not affected.
        std::erase_if(store.pending, [&](const LocalNotification& waiting) { return waiting.id == notification.id; });
        store.pending.push_back(notification);
        store.Save();
        return {};
    });
}

void NotificationManager::Cancel(int id) {
    Change(store_, [id](Store& store) -> BackgroundWork::Reply {
        // The file is written only if something was removed, so an unknown id costs no save.
        if (std::erase_if(store.pending, [id](const LocalNotification& waiting) { return waiting.id == id; }) > 0)
            store.Save();
        return {};
    });
}

void NotificationManager::CancelAll() {
    Change(store_, [](Store& store) -> BackgroundWork::Reply {
        // Clears what is still waiting; what was already shown stays until DismissAll().
        store.pending.clear();
        store.Save();
        return {};
    });
}

void NotificationManager::DismissAll() {
    Change(store_, [](Store& store) -> BackgroundWork::Reply {
        // The counterpart of CancelAll(): pending notifications are kept and can still come due.
        store.shown.clear();
        store.Save();
        return {};
    });
}

void NotificationManager::DeliverDue(bool showOnDesktop) {
    // The time is taken at the call, so a job that waits in the queue does not deliver entries
    // that come due meanwhile.
    Change(store_, [showOnDesktop, now = LocalDateTimeNow()](Store& store) -> BackgroundWork::Reply {
        std::vector<LocalNotification> due;
        std::erase_if(store.pending, [&](const LocalNotification& waiting) {
            // This compares text, so both times must share one format with the largest unit first
            // and leading zeros: "08:30" sorts before "10:00", but "8:30" would sort after it. An
            // empty due time counts as already due.
            if (waiting.due > now) return false;
            due.push_back(waiting);
            return true;
        });
        // Nothing due means no save, which spares a write each time focus returns.
        if (due.empty()) return {};
        for (const LocalNotification& notification : due) {
            // The newer notification takes the place of a shown one with the same id, so an id is
            // not listed twice.
            std::erase_if(store.shown, [&](const LocalNotification& old) { return old.id == notification.id; });
            store.shown.push_back(notification);
        }
        // Saved before anything is shown: if the run ends while the desktop service is being
        // asked, the next run does not deliver the same entries again.
        store.Save();
        std::vector<std::string> lines;
        for (const LocalNotification& notification : due) {
            std::string line = "notifications: " + std::to_string(notification.id) + " was due at " + notification.due;
            std::string error;
            // Show() may wait for the desktop service, which is acceptable in this job. The title
            // also serves as the application name, of which libnotify gets only the first in a
            // run.
            if (showOnDesktop)
                line += DesktopNotifier::Show(notification.title, notification.title, notification.body, error)
                            ? "; shown on the desktop"
                            : "; not shown: " + error;
            lines.push_back(std::move(line));
        }
        // Logging is left to the reply, so these lines appear only if the save went well;
        // otherwise Change() returns its warning instead.
        return [lines] {
            for (const std::string& line : lines) LogInfo(line);
        };
    });
}

}  // namespace platform
