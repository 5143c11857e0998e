/*
 * Checks that the first request for an SDK singleton creates a holder object named after the type
 * with its namespace, logs this, and that a later request returns the same instance.
 */
#include <gtest/gtest.h>

#include "sdk/config/WatchDog.h"
#include "tests/support/TestRuntime.h"

namespace TorvelSDK {
namespace {

class SdkSingletonTest : public testsupport::RuntimeTest {};

TEST_F(SdkSingletonTest, HolderIsNamedAfterTheSdkType) {
    // The capture has to be open before the first `Instance()` call, which is the one that logs
    // the creation.
    testsupport::LogCapture log;
    WatchDog* dog = WatchDog::Instance();
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->gameObject().name(), "(singleton) TorvelSDK::WatchDog");
    EXPECT_TRUE(log.Contains("[Singleton] An instance of TorvelSDK::WatchDog"));
    EXPECT_EQ(WatchDog::Instance(), dog);
}

}  // namespace
}  // namespace TorvelSDK
