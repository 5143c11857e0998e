// Not a check but a way to look at the game: `make screenshots` runs this tour with SPIDER_SCREENSHOTS naming
// the folder that receives a picture of every screen in both window shapes. Each screen is confirmed open
// before its picture is taken, so a picture never shows something else by mistake.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "platform/Strings.h"
#include "tests/e2e/FirstDealSolution.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace e2e;

// `name` begins the picture's file name and labels failures; `size` goes to the program as
// `--size`. Both point at string literals, so a copied Shape stays valid.
struct Shape {
    const char* name;
    const char* size;
};

// The dialogs listed as open, and whether the start-game box shows.
std::pair<json, bool> Open(const json& dump) {
    // The start-game box is not among the dumped dialogs: with it open the list can be empty, so
    // it is looked up in the object tree instead.
    return {dump["dialogs"], FindObject(dump, "GameCanvas/UIRoot/UIStartGameBox") != nullptr};
}

// One run of the program per window shape visits the screens in the order of the picture numbers.
// The steps depend on each other: each screen is closed before the next one opens, and a failed
// ASSERT leaves the whole test, the second shape included.
TEST(ScreenshotTour, EveryScreenInBothWindowShapes) {
    const char* folder = std::getenv("SPIDER_SCREENSHOTS");
    // GTEST_SKIP returns from the test, so an ordinary test run starts no program here and
    // `folder` is never null further down.
    if (!folder) GTEST_SKIP() << "SPIDER_SCREENSHOTS names no folder for the pictures";
    for (const Shape& shape : {Shape{"portrait", "720x1280"}, Shape{"landscape", "1280x720"}}) {
        SCOPED_TRACE(shape.name);
        testsupport::TempDir data;
        // Every shape gets a fresh data folder, so a mode picked in portrait does not carry over
        // to landscape. `spider` is declared after `data` and therefore destroyed before it.
        HeadlessSpider spider(data.path() + "/data", {"--size", shape.size});
        auto shot = [&](const std::string& screen) {
            // In portrait the screen "01-loading" becomes `<folder>/portrait-01-loading.png`, so
            // the two shapes never overwrite each other's pictures.
            spider.Send(std::string("shot ") + folder + "/" + shape.name + "-" + screen + ".png");
        };
        // The wait travels with the command, so a dump asked for afterwards shows the screen one
        // second later rather than at the moment of the click.
        auto press = [&](const std::string& command) { spider.Send(command + "\nwait 1"); };

        // Short enough that the loading scene is still up, which the next line confirms; the three
        // seconds further down reach the table.
        spider.Send("wait 0.5");
        ASSERT_NE(FindObject(spider.Dump(), "GameCanvas/UILoadingScene"), nullptr);
        shot("01-loading");

        spider.Send("wait 3");
        json dump = spider.Dump();
        ASSERT_EQ(dump["play"]["state"], "Started");
        shot("02-table-and-menu-bar");
        const json& table = dump["game"]["piles"][0]["rect"];
        // A point 400 below the centre of the first pile's rectangle. The tap there folds the menu
        // bar, and the click on FoldHandle undoes that before the next screens are opened.
        const Point emptyTable = {Centre(table).x, Centre(table).y + 400};
        spider.Tap(emptyTable);
        spider.Send("wait 1");
        shot("03-menu-bar-folded");
        press("click FoldHandle");

        press("click StartButton");
        ASSERT_EQ(Open(spider.Dump()), std::pair(json::array(), true));
        shot("04-start-game-box");
        press("click StatisticsButton");
        ASSERT_EQ(Open(spider.Dump()).first, json::array({"UIStatistics"}));
        shot("05-statistics");
        press("click ResetButton");
        // Dialogs are listed in the order they were opened, so the message box comes after the
        // statistics it lies on.
        ASSERT_EQ(Open(spider.Dump()).first, json::array({"UIStatistics", "UIMessageBoxYN"}));
        shot("06-message-box");
        // One Escape for each open dialog: the message box first, then the statistics. The check
        // for UIOption alone, a few lines on, fails if either stayed open.
        press("key Escape");
        press("key Escape");

        press("click OptionButton");
        ASSERT_EQ(Open(spider.Dump()).first, json::array({"UIOption"}));
        shot("07-options");
        press("click ModeButton");
        dump = spider.Dump();
        ASSERT_EQ(Open(dump).first, json::array({"UIOption", "UIModelSelect"}));
        shot("08-mode-picker");
        spider.Tap(Centre(RectsEndingIn(dump, "/UIDifficultyItem").at(1)));  // another mode than the one stored
        // Less than the second `press` would wait, to catch the toast while it shows. The pick has
        // also closed the mode picker, which is why only the options and the toast are listed.
        spider.Send("wait 0.4");
        ASSERT_EQ(Open(spider.Dump()).first, json::array({"UIOption", "UIToast"}));
        shot("09-toast");
        // Lets the toast go first: the next check expects the options and the languages and
        // nothing else.
        spider.Send("wait 2");
        press("click LanguageButton");
        ASSERT_EQ(Open(spider.Dump()).first, json::array({"UIOption", "UILanguages"}));
        shot("10-languages");
        press("key Escape");
        press("key Escape");

        press("click ThemeButton");
        dump = spider.Dump();
        ASSERT_EQ(Open(dump).first, json::array({"UITheme"}));
        shot("11-themes");
        spider.Tap(Centre(RectsEndingIn(dump, "/WinTimeLock").at(0)));
        spider.Send("wait 1");
        ASSERT_EQ(Open(spider.Dump()).first, json::array({"UITheme", "UIMessageBoxOK"}));
        shot("12-theme-won-by-wins");
        press("key Escape");
        // Uses the rectangles dumped before the first message box. That holds only while the theme
        // screen neither scrolls nor changes its layout in between.
        spider.Tap(Centre(RectsEndingIn(dump, "/VideoLock").at(0)));
        spider.Send("wait 1");
        ASSERT_EQ(Open(spider.Dump()).first, json::array({"UITheme", "UIMessageBoxOK"}));
        shot("13-theme-video-unavailable");
        press("key Escape");
        press("key Escape");

        // Only the game and play parts are asked for. The solution is chosen from this state, and
        // each PlayStep returns the state that the next step starts from.
        json state = spider.Peek("game play");
        bool dealtOnce = false;
        for (const SolutionStep& step : SolutionOf(state)) {
            state = PlayStep(spider, state, step);
            // `std::exchange` returns the old flag and sets it: the first stock deal reads false
            // and takes the picture, later ones read true and take none. Steps that are not deals
            // stop at `step.deal` and leave the flag alone.
            if (step.deal && !std::exchange(dealtOnce, true)) shot("14-after-a-stock-deal");
        }
        ASSERT_EQ(state["play"]["state"], "Complete");
        spider.Send("wait 3");
        ASSERT_EQ(Open(spider.Dump()).first, json::array({"UIGameComplete"}));
        shot("15-game-complete");
        EXPECT_EQ(spider.Quit().exitCode, 0);
    }
}

// The keyboard's focus frames: on the table with a run picked up and the focus on its target, and in a screen.
TEST(ScreenshotTour, TheKeyboardFocusOnTheTableAndInAScreen) {
    const char* folder = std::getenv("SPIDER_SCREENSHOTS");
    if (!folder) GTEST_SKIP() << "SPIDER_SCREENSHOTS names no folder for the pictures";
    for (const Shape& shape : {Shape{"portrait", "720x1280"}, Shape{"landscape", "1280x720"}}) {
        SCOPED_TRACE(shape.name);
        testsupport::TempDir data;
        HeadlessSpider spider(DataFolderWith(data.path() + "/data", {{"Player_IsFirstPlay", 0}}), {"--size", shape.size});
        auto shot = [&](const std::string& screen) {
            spider.Send(std::string("shot ") + folder + "/" + shape.name + "-" + screen + ".png");
        };
        // The return key picks up the run under the focus, and the two rights after it move the
        // focus on while the run is held.
        spider.Send("wait 3\nkey d\nwait 2\nkey right\nkey right\nkey return\nkey right\nkey right");
        json dump = spider.Dump();
        // A null `held` means that no run was picked up, and the picture would then lack what it
        // is meant to show.
        ASSERT_NE(dump["game"]["keys"]["held"], nullptr);
        ASSERT_NE(FindObject(dump, "GameCanvas/GamePanel/GameTable/KeyboardHeld"), nullptr);
        shot("16-keyboard-focus-on-the-table");
        // Escape comes first because a run is still held on the table. The tab and the arrows then
        // put the focus frame inside the options, where the next check looks for it.
        spider.Send("key escape\nclick OptionButton\nwait 1\nkey tab\nkey down\nkey down");
        ASSERT_NE(FindObject(spider.Dump(), "GameCanvas/UIRoot/UIOption/KeyboardFocus"), nullptr);
        shot("17-keyboard-focus-in-the-options");
        EXPECT_EQ(spider.Quit().exitCode, 0);
    }
}

// The calendar on a fixed today with days solved in both months shown, and the game-complete screen of a daily
// win with the medal and crown badges that follow it, in either window shape and in languages of every script the
// fonts must cover.
TEST(ScreenshotTour, TheDailyCalendarAndItsAwardsInBothWindowShapesAndFourLanguages) {
    const char* folder = std::getenv("SPIDER_SCREENSHOTS");
    if (!folder) GTEST_SKIP() << "SPIDER_SCREENSHOTS names no folder for the pictures";
    // Entry n stands for day n. Days 2, 3, 5 and 8 to 13 hold 800, which makes nine solved days,
    // so a win on day 14 is the tenth and one on day 15 the eleventh. Changing an entry shifts
    // which win earns the medal.
    const std::string january = "[0,800,800,0,800,0,0,800,800,800,800,800,800,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]";
    std::string december = "[800";
    // The opening entry is day 1 and the loop adds days 2 to 31, so all of December is solved.
    for (int day = 2; day <= 31; ++day) december += ",800";
    december += "]";
    for (const Shape& shape : {Shape{"portrait", "720x1280"}, Shape{"landscape", "1280x720"}}) {
        for (const char* language : {"English", "Japanese", "Korean", "Russian", "ChineseSimplified"}) {
            SCOPED_TRACE(std::string(shape.name) + " " + language);
            testsupport::TempDir data;
            // `--today` fixes the date, so the calendar opens on January 2025 whenever the tour
            // runs, and days 14 and 15 are already past. The months are stored before the program
            // starts.
            HeadlessSpider spider(
                DataFolderWith(data.path() + "/data", {{"Player_IsFirstPlay", 0}, {"Player_Daily_TotoalCrown", 40}},
                               {{"Setting_Language", language},
                                {"Player_Daily_Month_2025_1", january},
                                {"Player_Daily_Month_2024_12", december}}),
                {"--size", shape.size, "--today", "2025-01-20"});
            spider.Send("wait 3.5\nclick StartButton\nwait 1\nclick DailyButton\nwait 1");
            ASSERT_EQ(spider.Peek("dialogs")["dialogs"], json::array({"UIDaily"}));
            // English pictures carry no suffix, while Japanese ones end in `-Japanese.png`. The
            // conversion to std::string makes this a comparison of text, not of pointers.
            const std::string suffix = std::string(language) == "English" ? "" : std::string("-") + language;
            spider.Send(platform::Format("shot {0}/{1}-18-daily-calendar{2}.png", folder, shape.name, suffix));
            spider.Send("click PreMonthButton\nwait 0.3");
            // Going back from January crosses the year, so the month must read 12, not 0.
            ASSERT_EQ(spider.Peek("daily")["daily"]["month"], 12);
            spider.Send(platform::Format("shot {0}/{1}-19-daily-previous-month{2}.png", folder, shape.name, suffix));

            // Two days of January won by hand: the month's tenth solved day earns the first medal, the next a crown.
            spider.Send("click NextMonthButton\nwait 0.3");
            for (const auto& [day, medal] : {std::pair{14, true}, std::pair{15, false}}) {
                SCOPED_TRACE(day);
                // The cell is looked up in the month on show, which is why the calendar was moved
                // forward to January again first.
                spider.Tap(Centre(DayCell(spider.Peek("daily")["daily"], day)["rect"]));
                spider.Send("click PlayButton\nwait 1.5");
                json state = spider.Peek("game play");
                ASSERT_EQ(state["game"]["type"], "Daily");
                // The recording is found by the difficulty and level code the program reports, so
                // the deal behind each of these days must be among the recorded ones.
                for (const SolutionStep& step : RecordedSolution(state["game"]["difficulty"], state["game"]["levelCode"]))
                    state = PlayStep(spider, state, step);
                ASSERT_EQ(state["play"]["state"], "Complete");
                spider.Send("wait 3");
                ASSERT_EQ(Open(spider.Dump()).first, json::array({"UIGameComplete"}));
                // Both wins would use the same file name, so only the first is pictured.
                if (medal)
                    spider.Send(platform::Format("shot {0}/{1}-20-daily-game-complete{2}.png", folder, shape.name, suffix));
                // Once the badge's caption has faded in.
                spider.Send("click DailyCompleteButton\nwait 1.2");
                const json calendar = spider.Peek("daily")["daily"];
                // Each win shows exactly one badge. Day 14 gives medalBadge 0 and crownBadge
                // false; day 15 gives medalBadge -1, meaning none, and crownBadge true.
                ASSERT_EQ(calendar["medalBadge"], medal ? 0 : -1);
                ASSERT_EQ(calendar["crownBadge"], !medal);
                spider.Send(platform::Format("shot {0}/{1}-{2}{3}.png", folder, shape.name,
                                             medal ? "21-daily-medal-badge" : "22-daily-crown-badge", suffix));
                spider.Send("wait 4");
            }
            EXPECT_EQ(spider.Quit().exitCode, 0);
        }
    }
}

// A top card that another column's top card takes, to be sent there with a tap.
std::optional<Point> TopCardThatFits(const json& table) {
    constexpr int kColumns = 10;
    for (int k = 0; k < kColumns; ++k) {
        // Calling `back()` on an empty JSON array is undefined, so empty columns are skipped here
        // and again in the inner loop.
        if (PileCards(table, k).empty()) continue;
        const json& card = PileCards(table, k).back();
        // Only ranks are compared: an 8 fits when another column ends in a 9 of any suit. The
        // lowest-numbered column with such a card wins.
        for (int other = 0; other < kColumns; ++other)
            if (other != k && !PileCards(table, other).empty() &&
                PileCards(table, other).back()["rank"] == card["rank"].get<int>() + 1)
                return Centre(card["rect"]);
    }
    return std::nullopt;
}

// A four-suit game some moves and two stock deals in, in every theme: covered cards of both inks, each back
// and face style.
TEST(ScreenshotTour, AFourSuitGameMidWayInEveryTheme) {
    const char* folder = std::getenv("SPIDER_SCREENSHOTS");
    if (!folder) GTEST_SKIP() << "SPIDER_SCREENSHOTS names no folder for the pictures";
    for (const Shape& shape : {Shape{"portrait", "720x1280"}, Shape{"landscape", "1280x720"}}) {
        for (int theme = 1; theme <= 4; ++theme) {
            SCOPED_TRACE(std::string(shape.name) + " theme " + std::to_string(theme));
            testsupport::TempDir data;
            HeadlessSpider spider(DataFolderInMode(data.path() + "/data", kFourSuits, {{"Setting_ThemeId", theme}}),
                                  {"--size", shape.size});
            spider.Send("wait 4");
            for (int deal = 0; deal < 2; ++deal) {
                for (int move = 0; move < 6; ++move) {
                    const std::optional<Point> card = TopCardThatFits(spider.Peek("game"));
                    // Leaves only the loop of moves, so the stock is dealt even when no top card
                    // fits. The table is read anew before each tap because the last move shifted
                    // the cards.
                    if (!card) break;
                    spider.Tap(*card);
                    spider.Send("wait 0.6");
                }
                const json table = spider.Peek("game");
                // Stock piles are searched from 22 down to 18 for one that still has cards. The
                // first deal finds pile 22, and the second finds it empty and steps down to 21.
                // With two deals the search does not run out of piles.
                int stock = 22;
                while (stock > 18 && PileCards(table, stock).empty()) --stock;
                spider.Tap(Centre(PileCards(table, stock).back()["rect"]));
                spider.Send("wait 1.5");
            }
            // Confirms that the prepared folder really started the four-suit game, since the moves
            // above would work in any mode.
            ASSERT_EQ(spider.Peek("game")["game"]["difficulty"], 4);
            spider.Send(platform::Format("shot {0}/{1}-23-four-suits-theme-{2}.png", folder, shape.name, theme));
            EXPECT_EQ(spider.Quit().exitCode, 0);
        }
    }
}

// The screens with most text in four languages of other scripts, each chosen on the languages screen, and the
// new-theme tip of a development build, which gives the video theme away, with the table dressed in that theme.
TEST(ScreenshotTour, SettingsAndStatisticsInFourLanguages) {
    const char* folder = std::getenv("SPIDER_SCREENSHOTS");
    if (!folder) GTEST_SKIP() << "SPIDER_SCREENSHOTS names no folder for the pictures";
    for (const Shape& shape : {Shape{"portrait", "720x1280"}, Shape{"landscape", "1280x720"}}) {
        for (const char* language : {"Japanese", "Korean", "Russian", "ChineseSimplified"}) {
            SCOPED_TRACE(std::string(shape.name) + " " + language);
            testsupport::TempDir data;
            // With this platform the video lock opens the new-theme tip; the first tour, started
            // without it, gets a plain message box from the same lock.
            HeadlessSpider spider(data.path() + "/data", {"--size", shape.size, "--platform", "development"});
            auto shot = [&](const std::string& screen) {
                spider.Send(platform::Format("shot {0}/{1}-24-{2}-{3}.png", folder, shape.name, language, screen));
            };
            auto press = [&](const std::string& command) { spider.Send(command + "\nwait 1"); };
            spider.Send("wait 4");
            press("click OptionButton");
            press("click LanguageButton");
            press(std::string("click ") + language);
            // Choosing a language closes the languages screen by itself, so no Escape is sent and
            // only the options remain.
            ASSERT_EQ(Open(spider.Dump()).first, json::array({"UIOption"}));
            shot("options");
            press("click ModeButton");
            ASSERT_EQ(Open(spider.Dump()).first, json::array({"UIOption", "UIModelSelect"}));
            shot("mode-picker");
            press("key Escape");
            press("click LanguageButton");
            shot("languages");
            press("key Escape");
            press("key Escape");

            press("click ThemeButton");
            const json dump = spider.Dump();
            ASSERT_EQ(Open(dump).first, json::array({"UITheme"}));
            shot("themes");
            spider.Tap(Centre(RectsEndingIn(dump, "/VideoLock").at(0)));
            spider.Send("wait 1");
            ASSERT_EQ(Open(spider.Dump()).first, json::array({"UITheme", "UITipNewTheme"}));
            shot("new-theme-tip");
            // The path names the tip's own ApplyButton, as the theme screen is still open beneath
            // it.
            press("click UITipNewTheme/Panel/Content/ApplyButton");
            // A tap, not a key: a key would bring the keyboard's focus frame onto the table.
            press("click UITheme/Panel/TopBar/CloseButton");
            ASSERT_EQ(Open(spider.Dump()).first, json::array());
            shot("theme-applied");

            press("click StartButton");
            press("click StatisticsButton");
            ASSERT_EQ(Open(spider.Dump()).first, json::array({"UIStatistics"}));
            shot("statistics");
            EXPECT_EQ(spider.Quit().exitCode, 0);
        }
    }
}

}  // namespace

// The finish button of a one-suit game played until every card lies face up, and the strip of its watched
// solution.
TEST(ScreenshotTour, TheFinishButtonAndTheWatchControls) {
    const char* folder = std::getenv("SPIDER_SCREENSHOTS");
    if (!folder) GTEST_SKIP() << "SPIDER_SCREENSHOTS names no folder for the pictures";
    // True once no stock pile (18 and up) holds a card and no card in columns 0 to 9 lies face
    // down. Piles 10 to 17 are not looked at.
    auto allFaceUp = [](const json& table) {
        for (const json& pile : table["game"]["piles"]) {
            const int id = pile["id"];
            for (const json& card : pile["cards"])
                if (id >= 18 || (id <= 9 && !card["up"].get<bool>())) return false;
        }
        return true;
    };
    for (const Shape& shape : {Shape{"portrait", "720x1280"}, Shape{"landscape", "1280x720"}}) {
        SCOPED_TRACE(shape.name);
        testsupport::TempDir data;
        HeadlessSpider spider(DataFolderInMode(data.path() + "/data", 2), {"--size", shape.size});
        // The first deal is the built-in one; the next comes from the catalogue.
        spider.Send("wait 4");
        spider.Send("click StartButton");
        spider.Send("wait 0.5");
        spider.Send("click NewGameButton");
        spider.Send("wait 4");
        json table = spider.Peek("game play");
        // The 1 is a difficulty, the value the daily test reads from the game, and not the mode
        // number 2 given to the data folder.
        for (const SolutionStep& step : RecordedSolution(1, table["game"]["levelCode"])) {
            // Tested before each step, so play stops at the first table that qualifies. Playing
            // the rest of the recording would finish the game and leave no finish button to
            // picture.
            if (allFaceUp(table)) break;
            table = PlayStep(spider, table, step);
        }
        ASSERT_TRUE(allFaceUp(table));
        spider.Send("frames 2");
        ASSERT_NE(FindObject(spider.Dump(), "GameCanvas/UIRoot/UIFinishButton/FinishButton"), nullptr);
        spider.Send(platform::Format("shot {0}/{1}-25-finish-button.png", folder, shape.name));

        spider.Send("click StartButton");
        spider.Send("wait 0.5");
        spider.Send("click WatchSolutionButton");
        spider.Send("wait 0.5");
        // Watching has to be confirmed with OkButton first; the longer wait after it gives the
        // strip of controls time to appear.
        spider.Send("click OkButton");
        spider.Send("wait 6");
        ASSERT_NE(FindObject(spider.Dump(), "GameCanvas/UIRoot/UIWatchControls/Bar"), nullptr);
        spider.Send(platform::Format("shot {0}/{1}-26-watch-controls.png", folder, shape.name));
        EXPECT_EQ(spider.Quit().exitCode, 0);
    }
}
