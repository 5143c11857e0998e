/*
 * Checks an address against the accepted schemes, records it and passes it with the handler's name
 * to a replaceable launcher. The default launcher, Spawn, starts a process and reports only
 * whether it started.
 */
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/Log.h"
#include "platform/Strings.h"

extern char** environ;

namespace platform {
namespace {

constexpr const char* kHandler = "xdg-open";

}  // namespace

UrlOpener::UrlOpener() : launcher_(&UrlOpener::Spawn) {}

UrlOpener UrlOpener::WithoutHandler() {
    return UrlOpener([](const std::vector<std::string>&) { return true; });
}

bool UrlOpener::IsAllowed(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme = ToLower(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);
    if (scheme == "market") return !rest.empty();
    return (scheme == "http" || scheme == "https") && rest.size() > 2 && rest.substr(0, 2) == "//";
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        LogWarning(Format("url: refused to open '{0}': only http, https and market addresses are opened", url));
        return false;
    }
    LogInfo(Format("url: opening {0}", url));
    // Recorded before launching, so an address whose handler fails to start is listed as well.
    opened_.push_back(url);
    if (launcher_({kHandler, url})) return true;
    LogWarning(Format("url: could not start {0} for {1}", kHandler, url));
    return false;
}

bool UrlOpener::Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // An exited child stays a zombie until waited for; the detached thread does that without
    // blocking the caller.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace platform
