/*
 * Parses argument lists and checks the resulting fields, the runtime options made from them and
 * the messages for refused input. Parse turns words into a CommandLine or throws
 * std::invalid_argument; ToRuntimeOptions then combines that with a default window size supplied
 * by the caller. The usage text and the choice of the default window are tested on their own.
 */
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using platform::CommandLine;

TEST(CommandLine, ReadsEveryOption) {
    // The seed is the largest 64-bit unsigned number, which a signed or floating-point reading
    // would lose. A lone "-" is taken as the script's value, not as another option.
    CommandLine line = CommandLine::Parse(
        {"--headless", "--size", "480x800", "--seed", "18446744073709551615", "--data-dir", "/tmp/d", "--script", "-",
         "--verbose", "--version"});
    EXPECT_TRUE(line.headless);
    EXPECT_TRUE(line.version);
    EXPECT_TRUE(line.verbose);
    EXPECT_FALSE(line.help);
    EXPECT_EQ(line.size, (CommandLine::Size{480, 800}));
    EXPECT_EQ(line.seed, 18446744073709551615ull);
    EXPECT_EQ(line.dataDir, "/tmp/d");
    EXPECT_EQ(line.script, "-");
    // No platform was named, so this is the default.
    EXPECT_EQ(line.platform, platform::EnginePlatform::Desktop);

    line = CommandLine::Parse({"--platform", "android", "--remote-config", "http://127.0.0.1:1/rc", "--asset-host",
                               "https://127.0.0.1:2", "--ad-server", "http://127.0.0.1:3", "--analytics-server",
                               "http://127.0.0.1:4", "--device", "phone.json", "--dev-toolkit"});
    const platform::Runtime::Options options = line.ToRuntimeOptions({720, 1280});
    EXPECT_EQ(options.platform, platform::EnginePlatform::Android);
    EXPECT_EQ(options.services.remoteConfig, "http://127.0.0.1:1/rc");
    EXPECT_EQ(options.services.assetHost, "https://127.0.0.1:2");
    EXPECT_EQ(options.services.adServer, "http://127.0.0.1:3");
    EXPECT_EQ(options.services.analytics, "http://127.0.0.1:4");
    EXPECT_EQ(options.deviceFile, "phone.json");
    EXPECT_TRUE(options.devToolkit);
    EXPECT_EQ(CommandLine::Parse({"--platform", "development"}).platform, platform::EnginePlatform::Development);
    // Choosing the development platform by name does not bring the frame-rate overlay with it;
    // only --dev sets both.
    EXPECT_FALSE(CommandLine::Parse({"--platform", "development"}).ToRuntimeOptions({720, 1280}).frameRate);
    // The developers' own start: the development platform with the frame-rate overlay.
    const platform::Runtime::Options dev = CommandLine::Parse({"--dev"}).ToRuntimeOptions({720, 1280});
    EXPECT_EQ(dev.platform, platform::EnginePlatform::Development);
    EXPECT_TRUE(dev.frameRate);

    using namespace std::chrono;
    // The days are a leap day and both ends of the accepted range. Without the option the day
    // stays empty rather than becoming the present one.
    EXPECT_EQ(CommandLine::Parse({"--today", "2024-02-29"}).today, 2024y / February / 29);
    EXPECT_EQ(CommandLine::Parse({"--today", "9999-12-31"}).today, 9999y / December / 31);
    EXPECT_EQ(CommandLine::Parse({"--today", "1970-01-01"}).today, 1970y / January / 1);
    EXPECT_EQ(CommandLine::Parse({}).today, std::nullopt);
}

TEST(CommandLine, RefusesBadInputNamingTheProblem) {
    struct Case {
        std::vector<std::string_view> args;
        std::string fragment;
    };
    // Several inputs would pass a careless reader: "-1" can wrap to a huge unsigned number,
    // "12abc" can be read as 12, and 29 February does not exist in 2023. The days 1969-12-31 and
    // 10000-01-01 lie one day outside the range.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"headless"}, "unknown option 'headless'"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "720"}, "not '720'"},
        {{"--size", "0x100"}, "not '0x100'"},
        {{"--size", "150x150"}, "(360 to 16384 each)"},  // too small to play on
        {{"--size", "1280x359"}, "not '1280x359'"},
        {{"--size", "720x1280x"}, "not '720x1280x'"},
        {{"--size", "99999x100"}, "not '99999x100'"},
        {{"--seed", "-1"}, "--seed expects a whole number"},
        {{"--seed", "12abc"}, "not '12abc'"},
        {{"--data-dir", ""}, "--data-dir expects a folder"},
        {{"--headless", "--script"}, "--script needs a value"},
        {{"--platform", "ios"}, "--platform expects desktop, development or android, not 'ios'"},
        {{"--ad-server", "ftp://127.0.0.1"}, "--ad-server expects an http:// or https:// address"},
        {{"--analytics-server", "127.0.0.1:4"}, "--analytics-server expects an http:// or https:// address"},
        {{"--device", ""}, "--device expects a file"},
        {{"--today", "2023-02-29"}, "--today expects a day YYYY-MM-DD from 1970 to 9999"},
        {{"--today", "1969-12-31"}, "not '1969-12-31'"},
        {{"--today", "10000-01-01"}, "not '10000-01-01'"},
        {{"--today", "2024-13-01"}, "not '2024-13-01'"},
        {{"--today", "2024-1-5"}, "not '2024-1-5'"},
    };
    for (const Case& c : cases) {
        try {
            CommandLine::Parse(c.args);
            // Reached only if nothing was thrown. It records the failure without ending the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.args.front();
        } catch (const std::invalid_argument& e) {
            // Only a fragment is compared, so the rest of the message may be reworded as long as
            // it names the problem.
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(CommandLine, UsageListsEveryOptionAndTheGamesKeys) {
    std::string usage = CommandLine::Usage();
    for (const char* option : {"--help", "--version", "--headless", "--size", "--seed", "--data-dir", "--script",
                               "--verbose", "--platform", "--remote-config", "--asset-host", "--ad-server", "--analytics-server",
                               "--device", "--today", "--dev", "--dev-toolkit"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // A single letter would be found inside almost any word, so N and D are looked for at the
    // start of an indented line and H with a space after it.
    for (const char* key : {"Ctrl+Z", "\n  N ", "H ", "Escape", "F11", "Left, Right", "Up, Down", "Enter, Space",
                            "\n  D ", "Tab"})
        EXPECT_NE(usage.find(key), std::string::npos) << key;
}

TEST(CommandLine, DefaultWindowIsPortraitAndFitsTheDesktop) {
    struct Case {
        CommandLine::Size desktop, expected;
    };
    // The window takes nine tenths of the desktop's height in the shape 720 to 1280: 1050 gives
    // 945, and 945 * 720 / 1280 = 531.56 is cut to 531. With a width of 400 the height is 400 *
    // 1280 / 720, cut to 711.
    const Case cases[] = {
        {{1920, 1050}, {531, 945}},   // landscape desktop: most of its height
        {{3840, 2100}, {720, 1280}},  // never larger than the reference screen
        {{400, 2000}, {400, 711}},    // narrow screen: the width decides
        {{300, 300}, {360, 640}},     // never below the smallest window
        {{0, 0}, {720, 1280}},        // nothing known about the desktop
    };
    for (const Case& c : cases) EXPECT_EQ(CommandLine::DefaultWindowSize(c.desktop), c.expected) << c.desktop.width;
}

TEST(CommandLine, HeadlessAndScriptedRunsUseTheFixedFrame) {
    CommandLine headless = CommandLine::Parse({"--headless", "--seed", "7"});
    // A headless run ignores the default size passed in and takes the 720x1280 reference, so its
    // picture does not depend on the desktop.
    auto options = headless.ToRuntimeOptions({100, 200});
    EXPECT_EQ(options.fixedFps, 60);
    EXPECT_FALSE(options.openWindow);
    EXPECT_FALSE(options.audio);
    EXPECT_EQ(options.width, 720);
    EXPECT_EQ(options.seed, 7u);

    auto window = CommandLine::Parse({}).ToRuntimeOptions({540, 960});
    // Zero means no fixed frame: a window without a script is not tied to 60 steps a second.
    EXPECT_EQ(window.fixedFps, 0);
    EXPECT_TRUE(window.openWindow);
    EXPECT_EQ(window.width, 540);
    EXPECT_EQ(window.height, 960);

    // A script alone is enough for the fixed frame, even without --headless, and a size given on
    // the command line goes before the default.
    auto scriptedWindow = CommandLine::Parse({"--script", "a.txt", "--size", "400x500"}).ToRuntimeOptions({540, 960});
    EXPECT_EQ(scriptedWindow.fixedFps, 60);
    EXPECT_EQ(scriptedWindow.width, 400);
}

}  // namespace
