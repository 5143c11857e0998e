#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Opens web and store addresses with the system's handler. The handler is started directly, never through
// a shell, so nothing in an address is interpreted on the way.
class UrlOpener {
public:
    // Starts argv[0] (looked up in PATH) with the arguments; false when it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    UrlOpener();
    explicit UrlOpener(Launcher launcher) : launcher_(std::move(launcher)) {}
    // Accepts addresses without starting anything (headless runs and tests).
    static UrlOpener WithoutHandler();

    // Hands an http:, https: or market: address to the handler; anything else is logged and refused.
    // True when the handler was started.
    bool Open(const std::string& url);
    void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    // Every address accepted so far, oldest first.
    const std::vector<std::string>& opened() const { return opened_; }

    static bool IsAllowed(std::string_view url);
    // Starts the program without waiting for it; the finished process is reaped in the background.
    static bool Spawn(const std::vector<std::string>& argv);

private:
    Launcher launcher_;
    std::vector<std::string> opened_;
};

}  // namespace platform
