/*
 * Shows a notification through functions looked up in libnotify at run time, so the program itself
 * starts without the library. The first call loads and initialises it, and the outcome is kept for
 * the whole run: a failed start is not tried again. Each call then makes, shows and releases its
 * own notification object.
 */
#include "platform/notifications/DesktopNotifier.h"

#include <dlfcn.h>

#include <cstdint>
#include <mutex>

namespace platform {
namespace {

// The few calls used, declared from libnotify's documentation; its gboolean is an int.
struct Libnotify {
    // GLib's error record, as its documentation lays it out.
    struct Error {
        // Only `message` is read, but the fields before it must keep their types and order for it
        // to lie at the right offset.
        uint32_t domain;
        int code;
        char* message;
    };

    int (*init)(const char* appName) = nullptr;
    void* (*newNotification)(const char* summary, const char* body, const char* icon) = nullptr;
    int (*show)(void* notification, Error** error) = nullptr;
    void (*unref)(void* object) = nullptr;
    void (*freeError)(Error* error) = nullptr;
    std::string missing;  // not empty: why it cannot be used

    Libnotify() {
        // RTLD_NOW resolves the library's functions here, so one that is lacking fails the load
        // and not a later call. The library stays open because the pointers below point into it.
        void* library = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            missing = "libnotify is not installed";
            return;
        }
        init = reinterpret_cast<decltype(init)>(dlsym(library, "notify_init"));
        newNotification = reinterpret_cast<decltype(newNotification)>(dlsym(library, "notify_notification_new"));
        show = reinterpret_cast<decltype(show)>(dlsym(library, "notify_notification_show"));
        // From GObject, which libnotify itself loads.
        unref = reinterpret_cast<decltype(unref)>(dlsym(library, "g_object_unref"));
        freeError = reinterpret_cast<decltype(freeError)>(dlsym(library, "g_error_free"));
        if (!init || !newNotification || !show || !unref || !freeError)
            missing = "libnotify lacks the calls it should have";
    }
};

}  // namespace

bool DesktopNotifier::Show(const std::string& appName, const std::string& title, const std::string& body,
                           std::string& error) {
    static Libnotify library;
    static std::once_flag initialised;
    static bool ready = false;
    if (!library.missing.empty()) {
        error = library.missing;
        return false;
    }
    // Only the first caller's `appName` reaches libnotify; later names have no effect.
    std::call_once(initialised, [&] { ready = library.init(appName.c_str()) != 0; });
    if (!ready) {
        error = "libnotify could not start";
        return false;
    }
    void* notification = library.newNotification(title.c_str(), body.c_str(), nullptr);
    if (!notification) {
        error = "libnotify made no notification";
        return false;
    }
    // GLib wants this null before the call and fills it only on failure.
    Libnotify::Error* failure = nullptr;
    const bool shown = library.show(notification, &failure) != 0;
    library.unref(notification);
    // The message is copied before the record that owns it is freed.
    if (!shown) error = failure && failure->message ? failure->message : "no notification service answered";
    if (failure) library.freeError(failure);
    return shown;
}

}  // namespace platform
