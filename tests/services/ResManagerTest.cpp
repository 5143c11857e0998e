/*
 * Checks that asking ResManager for a missing text or picture gives an empty result and a warning
 * in the log, not an exception.
 */
#include <gtest/gtest.h>

#include "services/ResManager.h"
#include "tests/support/TestRuntime.h"

using namespace TorvelGame;

namespace {

class ResManagerTest : public testsupport::RuntimeTest {};

TEST_F(ResManagerTest, AMissingTextResourceWarnsAndGivesNone) {
    testsupport::LogCapture log;
    EXPECT_FALSE(ResManager::ReadTextFile("Nowhere/nothing").has_value());
    EXPECT_TRUE(log.Contains("ReadTextFile not find Nowhere/nothing"));
}

TEST_F(ResManagerTest, AMissingPictureWarnsOnEveryLookup) {
    testsupport::LogCapture log;
    EXPECT_EQ(ResManager::LoadUISprite("no_such_picture"), nullptr);
    // The second lookup must warn again, so a failed name may not be remembered silently.
    EXPECT_EQ(ResManager::LoadUISprite("no_such_picture"), nullptr);
    EXPECT_EQ(log.Count("图片名:no_such_picture; 在图集中找不到"), 2);
}

}  // namespace
