#pragma once

#include <string>

namespace platform {

// Shows a notification through the desktop's freedesktop notification service by way of libnotify, loaded when
// first needed: without the library or a running service nothing is shown and nothing fails. The service is
// asked over D-Bus and may take its time, so this is for background work only.
class DesktopNotifier {
public:
    // False, with `error` saying why, when nothing was shown.
    static bool Show(const std::string& appName, const std::string& title, const std::string& body,
                     std::string& error);
};

}  // namespace platform
