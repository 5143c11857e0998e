// The stand-in of the local-notification manager: the list it keeps in the data folder, replacement by id,
// delivery of what has come due, the background hook, and a disk that takes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/BackgroundWork.h"
#include "platform/notifications/NotificationManager.h"
#include "tests/support/TestRuntime.h"

namespace {

using nlohmann::json;
using platform::LocalNotification;
using platform::NotificationManager;

class NotificationManagerTest : public testsupport::RuntimeTest {
protected:
    std::string File() const { return dataDir() + "/notifications.json"; }
    // Saving runs as background work, so it has to be drained before the file is read. Unparsable
    // text gives a discarded JSON value instead of an exception.
    json Kept() {
        runtime().backgroundWork().Drain();
        return json::parse(testsupport::ReadFile(File()), nullptr, false);
    }
};

TEST_F(NotificationManagerTest, KeepsItsChannelAndOneNotificationPerIdAndCallsTheHookInTheBackground) {
    NotificationManager& manager = NotificationManager::Current();
    manager.Initialize({{"spider", "GooglePlay", "Generic notifications"}});
    int hooked = 0;
    manager.SetBackgroundHook([&] {
        ++hooked;
        // The date shows which call wrote it: the first schedules 2999-01-01 and the second
        // 2999-01-02 under the same id.
        manager.Schedule({10001, "Spider Solitaire", "come back", "2999-01-0" + std::to_string(hooked) + "T10:00:00"});
    });
    runtime().EnterBackground();
    runtime().EnterForeground();
    runtime().EnterBackground();
    manager.Schedule({7, "Other", "text", "2999-05-01T00:00:00"});

    const json kept = Kept();
    // Two trips to the background give two calls; the return to the foreground between them gives
    // none.
    EXPECT_EQ(hooked, 2);
    EXPECT_EQ(kept["channels"], json::parse(R"([{"id":"spider","name":"GooglePlay","description":"Generic notifications"}])"));
    // The second 10001 replaced the first, so one entry with the later date remains, and id 7
    // stands beside it.
    EXPECT_EQ(kept["pending"], json::parse(R"([
        {"id":10001,"title":"Spider Solitaire","body":"come back","due":"2999-01-02T10:00:00"},
        {"id":7,"title":"Other","body":"text","due":"2999-05-01T00:00:00"}])"));
}

TEST_F(NotificationManagerTest, WhatHasComeDueByTheStartOrTheReturnHasBeenDelivered) {
    // Must be on disk before Initialize loads it; the temporary stream closes at the end of this
    // statement. The file has no channels, which the loading has to accept.
    std::ofstream(File()) << R"({"pending":[{"id":1,"title":"t","body":"old","due":"2001-01-01T00:00:00"},
                                            {"id":2,"title":"t","body":"later","due":"2999-01-01T00:00:00"}]})";
    testsupport::LogCapture log;
    NotificationManager& manager = NotificationManager::Current();
    manager.Initialize({});
    json kept = Kept();
    ASSERT_EQ(kept["pending"].size(), 1u);
    EXPECT_EQ(kept["pending"][0]["id"], 2);
    // On the desktop the one found due is handed to the desktop's notification service, which a test has not.
    EXPECT_TRUE(log.Contains("notifications: 1 was due at 2001-01-01T00:00:00; not shown: ")) << log.lines().back();

    // Already past when scheduled. The trip to the background and back must clear it out, while id
    // 2 stays pending.
    manager.Schedule({3, "t", "passed while away", "2002-01-01T00:00:00"});
    runtime().EnterBackground();
    runtime().EnterForeground();
    kept = Kept();
    ASSERT_EQ(kept["pending"].size(), 1u);
    EXPECT_EQ(kept["pending"][0]["id"], 2);
}

TEST_F(NotificationManagerTest, ADiskThatTakesNothingEndsTheKeepingQuietlyForTheRun) {
    // Saves are written to the .part name first. On Linux every write to /dev/full fails as if the
    // disk were full, so this link makes the saving fail without filling anything.
    std::filesystem::create_symlink("/dev/full", File() + ".part");
    testsupport::LogCapture log;
    NotificationManager& manager = NotificationManager::Current();
    manager.Initialize({{"spider", "GooglePlay", "Generic notifications"}});
    manager.Schedule({10001, "Spider Solitaire", "body", "2999-01-01T00:00:00"});
    runtime().backgroundWork().Drain();
    // Both the channel and the notification were there to be saved, but the failure is reported
    // once and not for each attempt.
    EXPECT_EQ(log.Count("none is kept in this run"), 1);
    // A failed write must not leave an incomplete file under the real name.
    EXPECT_FALSE(std::filesystem::exists(File()));
}

}  // namespace
