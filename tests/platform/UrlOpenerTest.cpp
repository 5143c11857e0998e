/*
 * Checks which addresses are handed to an external handler and in what form they arrive there.
 * Some tests give UrlOpener a launcher that only records its arguments; others use the real one
 * and steer it through PATH, which decides whether an xdg-open is found. The last test uses the
 * opener of a headless runtime, which records addresses instead of launching.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/UrlOpener.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestRuntime.h"

namespace {

using platform::UrlOpener;
using Argv = std::vector<std::string>;

TEST(UrlOpener, OnlyWebAndStoreAddressesReachTheLauncher) {
    // The scheme is matched without regard to case. "https:" has an accepted scheme but no address
    // after it, and "--help" would look like an option to the handler.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/a?b=c", true},
        {"HTTP://example.org", true},
        {"market://details?id=com.example.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https:", false},
        {"", false},
    };
    for (auto& [url, allowed] : cases) {
        std::vector<Argv> launched;
        testsupport::LogCapture log;
        // This launcher reports success whenever it is called, so a false from Open can only come
        // from the address check.
        UrlOpener opener([&](const Argv& argv) {
            launched.push_back(argv);
            return true;
        });
        EXPECT_EQ(opener.Open(url), allowed) << url;
        EXPECT_EQ(launched.size(), allowed ? 1u : 0u) << url;
        EXPECT_EQ(log.Contains("url: refused"), !allowed) << url;
    }
}

TEST(UrlOpener, AddressIsOneArgumentOfTheHandler) {
    const std::string url = "https://example.org/?q=a;rm -rf ~&x=$(touch pwned)`id`|cat";
    Argv seen;
    UrlOpener opener([&](const Argv& argv) {
        seen = argv;
        return true;
    });
    ASSERT_TRUE(opener.Open(url));
    // Two elements, with the address unchanged: spaces, quotes and $ neither split nor alter it.
    EXPECT_EQ(seen, (Argv{"xdg-open", url}));
    EXPECT_EQ(opener.opened(), (Argv{url}));
}

// The real launcher starts a stand-in handler found on PATH, which writes down the arguments it received.
TEST(UrlOpener, RealLauncherStartsTheHandlerWithoutAShell) {
    testsupport::TempDir dir;
    const std::string record = dir.path() + "/arguments";
    const std::string handler = dir.path() + "/xdg-open";
    std::ofstream(handler) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << record << ".tmp\"\nmv \"" << record
                           << ".tmp\" \"" << record << "\"\n";
    chmod(handler.c_str(), 0755);
    testsupport::ScopedEnvironment env;
    env.Set("PATH", dir.path() + ":/usr/bin:/bin");

    // A shell reading this address would run the touch commands and leave the two files checked
    // for below.
    const std::string url =
        "https://example.org/?a=1;touch " + dir.path() + "/semicolon&b=$(touch " + dir.path() + "/substituted)";
    ASSERT_TRUE(UrlOpener().Open(url));
    // The handler is a separate process, so the test polls for its record, with a limit in case it
    // never appears.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(record);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/semicolon"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/substituted"));
}

TEST(UrlOpener, MissingHandlerIsReportedNotFatal) {
    testsupport::TempDir empty;
    testsupport::ScopedEnvironment env;
    env.Set("PATH", empty.path());
    testsupport::LogCapture log;
    EXPECT_FALSE(UrlOpener().Open("https://example.org"));
    EXPECT_TRUE(log.Contains("could not start xdg-open"));
}

class HeadlessUrlOpenerTest : public testsupport::RuntimeTest {};

TEST_F(HeadlessUrlOpenerTest, HeadlessRuntimeRecordsAddressesWithoutStartingAHandler) {
    testsupport::TempDir empty;
    testsupport::ScopedEnvironment env;
    // With no handler on PATH a real launch would fail, so the success expected next shows that
    // none was tried.
    env.Set("PATH", empty.path());
    EXPECT_TRUE(runtime().urlOpener().Open("market://details?id=x"));
    EXPECT_EQ(runtime().urlOpener().opened(), (Argv{"market://details?id=x"}));
}

}  // namespace
