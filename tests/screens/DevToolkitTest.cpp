// The ad SDK's hidden developer panel, opened from the command line's switch and worked through the driver.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/ScriptDriver.h"
#include "platform/StateDump.h"
#include "platform/phone/AndroidBridge.h"
#include "platform/phone/UserMessagingPlatform.h"
#include "screens/GameScene.h"
#include "sdk/startup/AdInit.h"
#include "tests/support/TestRuntime.h"

namespace TorvelGame {
namespace {

using TorvelSDK::AdInit;

// An offline phone whose game was started with the panel asked for.
class DevToolkitTest : public ::testing::Test {
protected:
    // Kept apart from the fixture's construction so that a test can first write preferences into
    // the same directory. The runtime has to exist before the driver, which works on it, and the
    // two frames let the built scene and its panel come up.
    void Start() {
        platform::Runtime::Options options = testsupport::HeadlessOptions(data.path());
        options.platform = platform::EnginePlatform::Android;
        options.devToolkit = true;
        runtime = std::make_unique<platform::Runtime>(options);
        driver = std::make_unique<platform::ScriptDriver>(*runtime, out);
        GameScene::Build();
        driver->Execute("frames 2");
    }

    // The dumped object whose path ends so; null when it is not on screen.
    nlohmann::json Object(const std::string& name) {
        // The dump is built anew at each call, so it shows the state after the last command. The
        // slash makes whole names match: "TestAdToggle" does not find an object whose name merely
        // ends that way.
        const nlohmann::json dump = platform::StateDump::Current().Build(*runtime, {"objects"});
        for (const nlohmann::json& object : dump["objects"])
            if (object["path"].get<std::string>().ends_with("/" + name)) return object;
        return nullptr;
    }

    platform::PreferenceStore& prefs() { return runtime->prefs(); }

    // Members are destroyed in reverse order: the driver before the runtime and the stream it was
    // given, and the directory last, after the runtime that keeps its files there.
    testsupport::TempDir data;
    std::ostringstream out;
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<platform::ScriptDriver> driver;
};

TEST_F(DevToolkitTest, ItShowsTheStoredSwitchesAndCommitStoresThemButNoEmptyHash) {
    {
        // The inner block closes this store before Start() opens the game's own on the same
        // directory.
        platform::PreferenceStore stored(data.path() + "/prefs.sqlite");
        stored.SetInt(AdInit::TEST_AD, 1);
        stored.SetString(AdInit::TEST_DEVICE_HASH, "OLD");
        stored.Flush();
    }
    Start();
    EXPECT_EQ(Object("TestAdToggle")["on"], true);
    // Nothing was stored for this switch, so it starts off.
    EXPECT_EQ(Object("TestAdmobBiddingToggle")["on"], false);
    EXPECT_EQ(Object("TestDeviceHashField/Text")["text"], "OLD");

    driver->Execute("click TestAdmobBiddingToggle");
    driver->Execute("click TestDeviceHashField");
    // One press for each letter of "OLD" leaves the field empty at the commit.
    for (int i = 0; i < 3; ++i) driver->Execute("key backspace");
    driver->Execute("click CommitButton");
    EXPECT_TRUE(Object("DevToolkit").is_null()) << "the panel has gone";
    EXPECT_EQ(prefs().GetInt(AdInit::TEST_AD, 0), 1);
    EXPECT_EQ(prefs().GetInt(AdInit::TEST_ADMOB_BIDDING, 0), 1);
    EXPECT_EQ(prefs().GetString(AdInit::TEST_DEVICE_HASH, ""), "OLD") << "an emptied hash is not stored";
}

TEST_F(DevToolkitTest, ClearForgetsTheConsentAnswerAndQuits) {
    Start();
    platform::PreferenceStore& shared = platform::phone::AndroidBridge::Current()->defaultSharedPreferences();
    // Written first so that the key's absence afterwards can only come from the click. It lies in
    // the phone's default shared preferences, not in the store prefs() returns.
    shared.SetString(platform::phone::ump::IABTCF_PURPOSE_CONSENTS, "0000000000");
    driver->Execute("click ClearButton");
    EXPECT_FALSE(shared.HasKey(platform::phone::ump::IABTCF_PURPOSE_CONSENTS));
    EXPECT_TRUE(runtime->quitRequested());
}

}  // namespace
}  // namespace TorvelGame
