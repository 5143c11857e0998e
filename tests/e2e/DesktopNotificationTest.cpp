// The daily-bonus reminder on the desktop: left by a trip to the background, and shown at a later start, once it
// has come due, through the desktop's notification service, here one of the test's own on a private session bus.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/Clock.h"
#include "tests/e2e/HeadlessSpider.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestRuntime.h"

namespace {

using e2e::HeadlessSpider;
using e2e::json;

TEST(DesktopNotificationTest, AReminderDueByTheStartIsShownThroughTheDesktopsNotificationService) {
    testsupport::TempDir folder;
    testsupport::ChildProcess bus({"/usr/bin/dbus-daemon", "--session", "--nofork", "--print-address",
                                   "--address=unix:path=" + folder.path() + "/bus"});
    const std::optional<std::string> address = bus.ReadLine();
    ASSERT_TRUE(address && address->starts_with("unix:")) << "no session bus";
    testsupport::ScopedEnvironment environment;
    environment.Set("DBUS_SESSION_BUS_ADDRESS", *address);
    const std::string shownFile = folder.path() + "/shown.jsonl";
    testsupport::ChildProcess service({NOTIFICATION_SERVICE, shownFile});
    ASSERT_EQ(service.ReadLine(), "ready");

    const std::string data = folder.path() + "/data";
    {
        HeadlessSpider spider(data);
        spider.Send("wait 4\nbackground\nwait 1\nforeground\nwait 1");
        ASSERT_EQ(spider.Quit().exitCode, 0);
    }
    json kept = json::parse(testsupport::ReadFile(data + "/notifications.json"));
    ASSERT_EQ(kept["pending"].size(), 1u) << kept.dump();
    EXPECT_TRUE(testsupport::ReadFile(shownFile).empty()) << "nothing is due yet";
    json reminder = kept["pending"][0];
    // A day goes by.
    kept["pending"][0]["due"] = "2001-01-01T00:00:00";
    std::ofstream(data + "/notifications.json") << kept.dump();

    HeadlessSpider spider(data);
    spider.Send("wait 1");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (testsupport::ReadFile(shownFile).empty() && std::chrono::steady_clock::now() < deadline) {
        spider.Send("frames 2");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const testsupport::ChildProcess::Result run = spider.Quit();
    EXPECT_EQ(run.exitCode, 0);
    const std::string shown = testsupport::ReadFile(shownFile);
    ASSERT_FALSE(shown.empty()) << "the service was not asked to show the reminder";
    EXPECT_EQ(json::parse(shown), (json{{"app", "Spider Solitaire"},
                                        {"summary", "Spider Solitaire"},
                                        {"body", reminder["body"]}}));
    // The quit, like any trip to the background, leaves a new reminder.
    kept = json::parse(testsupport::ReadFile(data + "/notifications.json"));
    EXPECT_EQ(kept["shown"], json::array({kept["shown"].back()}));
    EXPECT_EQ(kept["shown"].back()["due"], "2001-01-01T00:00:00");
    ASSERT_EQ(kept["pending"].size(), 1u);
    EXPECT_GT(kept["pending"][0]["due"].get<std::string>(), platform::LocalDateTimeNow());
}

}  // namespace
