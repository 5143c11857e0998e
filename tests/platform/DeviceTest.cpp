/*
 * Checks the facts a Device reports: language and country read from a locale name, and screen,
 * model and packages taken from the runtime options, the environment or a device file. The tests
 * build a Device straight from the options, without starting a runtime. Changing the screen size
 * or the orientation afterwards must keep size, orientation and safe area in step with each other.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Device.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestRuntime.h"

namespace {

using platform::Device;
using platform::Rect;
using platform::ScreenOrientation;

TEST(DeviceLanguage, LocalesMapToLanguageNames) {
    // What follows a dot or an @ is ignored, hyphen and underscore both separate, and case does
    // not matter, as KO_kr shows. Chinese is told apart by script where one is named and otherwise
    // by country: CN is simplified, TW and HK are traditional.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},
        {"ja_JP.UTF-8", "Japanese"},
        {"it_IT", "Italian"},
        {"pt_BR@latin", "Portuguese"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh-Hans-SG", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},
        {"zh-Hant", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"fil_PH", "Filipino"},
        {"tl", "Filipino"},
        {"ms_MY", "Malay"},
        {"id_ID", "Indonesian"},
        {"KO_kr", "Korean"},
        {"C", "Unknown"},
        {"", "Unknown"},
    };
    for (auto& [locale, language] : cases) EXPECT_EQ(Device::LanguageOfLocale(locale), language) << locale;
}

TEST(DeviceFacts, HeadlessDeviceIsTheOffscreenSurface) {
    testsupport::ScopedEnvironment env;
    // A model set in the surrounding environment would replace "Desktop" below, so the variable is
    // cleared first.
    env.Set("SPIDER_DEVICE_MODEL", std::nullopt);
    platform::Runtime::Options options;
    options.width = 720;
    options.height = 1280;
    Device device(options);
    EXPECT_EQ(device.screenWidth(), 720);
    EXPECT_EQ(device.screenHeight(), 1280);
    EXPECT_EQ(device.orientation(), ScreenOrientation::Portrait);
    EXPECT_FLOAT_EQ(device.dpi(), 160);
    EXPECT_EQ(device.safeArea(), (Rect{0, 0, 720, 1280}));
    EXPECT_EQ(device.modelName(), "Desktop");
    EXPECT_FALSE(device.appIdentifier().empty());
    EXPECT_FALSE(device.appVersion().empty());
}

TEST(DeviceLanguage, LocalesNameTheirCountry) {
    // The script in zh-Hant-TW is not taken for the country, and a lower-case br comes back as BR.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "US"}, {"de-DE", "DE"}, {"zh-Hant-TW", "TW"}, {"pt_br@latin", "BR"}, {"fil", ""}, {"C", ""},
    };
    for (auto& [locale, country] : cases) EXPECT_EQ(Device::CountryOfLocale(locale), country) << locale;
}

TEST(DeviceFacts, ThePhoneTakesItsFactsFromTheDeviceFile) {
    testsupport::TempDir folder;
    const std::string file = folder.path() + "/phone.json";
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the Device is built. The number 7 among the packages is skipped, not turned into text.
    std::ofstream(file) << R"({"model": "Galaxy S21", "country": "FR", "packages": ["com.a.b", 7, "com.c.d"]})";
    platform::Runtime::Options options;
    options.platform = platform::EnginePlatform::Android;
    options.deviceFile = file;
    Device phone(options);
    EXPECT_EQ(phone.modelName(), "Galaxy S21");
    EXPECT_EQ(phone.country(), "FR");
    EXPECT_EQ(phone.installedPackages(), (std::vector<std::string>{"com.a.b", "com.c.d"}));

    // Opening the stream again empties the file first, so nothing of the JSON remains.
    std::ofstream(file) << "not json";
    testsupport::LogCapture log;
    EXPECT_EQ(Device(options).modelName(), "Pixel 7") << "an ordinary phone";
    EXPECT_TRUE(log.Contains("cannot read the device file"));
    options.platform = platform::EnginePlatform::Desktop;
    EXPECT_TRUE(Device(options).installedPackages().empty()) << "a desktop reads no device file";
}

TEST(DeviceFacts, ModelComesFromTheEnvironment) {
    testsupport::ScopedEnvironment env;
    env.Set("SPIDER_DEVICE_MODEL", "iPad8,1");
    EXPECT_EQ(Device(platform::Runtime::Options{}).modelName(), "iPad8,1");
}

TEST(DeviceFacts, ScreenShapeDecidesOrientationAndResetsTheSafeArea) {
    Device device(platform::Runtime::Options{});
    device.SetSafeArea(Rect{0, 40, 720, 1200});
    // The safe area set above belongs to the old screen shape, so a new size puts it back to the
    // whole screen.
    device.SetScreenSize(1280, 720);
    EXPECT_EQ(device.orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(device.safeArea(), (Rect{0, 0, 1280, 720}));
    // A square counts as portrait: landscape needs a width greater than the height.
    device.SetScreenSize(800, 800);
    EXPECT_EQ(device.orientation(), ScreenOrientation::Portrait);
}

TEST(DeviceFacts, ForcedOrientationTurnsTheScreen) {
    platform::Runtime::Options options;
    options.width = 720;
    options.height = 1280;
    Device device(options);
    device.SetOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(device.screenWidth(), 1280);
    EXPECT_EQ(device.screenHeight(), 720);
    EXPECT_EQ(device.orientation(), ScreenOrientation::LandscapeLeft);
    // The screen already lies on its side, so going from one landscape to the other must not swap
    // the sides again.
    device.SetOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(device.screenWidth(), 1280);
    EXPECT_EQ(device.orientation(), ScreenOrientation::LandscapeRight);
    device.SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(device.screenWidth(), 720);
    EXPECT_EQ(device.safeArea(), (Rect{0, 0, 720, 1280}));
}

}  // namespace
