/*
 * Writes a small theme resource to a temporary folder, starts a runtime on it and checks how the
 * catalogue orders, locks, unlocks and selects themes. The test passes Load the number of wins,
 * which decides the win locks together with the unlocks already stored. Preferences live in a
 * second folder that stays for the whole test, so calling Start again acts as an app restart with
 * the same saved data.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "player/DataThemeList.h"
#include "player/PlayerManager.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"
#include "tests/support/TestRuntime.h"

using namespace TorvelGame;
using ::testing::ElementsAre;

namespace {

// Listed out of catalogue order on purpose: 3 is a win lock of 10, 4 a video lock, 5 another win lock of 10.
constexpr const char* kThemes = R"([
 {"id": 3, "thumbnail": "t3", "gameBg": "Bg3", "cardBg": "back3", "cardStyle": 2, "state": 2, "win": 10, "inUse": false, "sort": 3},
 {"id": 1, "thumbnail": "t1", "gameBg": "Bg1", "cardBg": "back1", "cardStyle": 1, "state": 0, "win": 0, "inUse": true, "sort": 1},
 {"id": 4, "thumbnail": "t4", "gameBg": "Bg4", "cardBg": "back4", "cardStyle": 2, "state": 1, "win": 0, "inUse": false, "sort": 4},
 {"id": 2, "thumbnail": "t2", "gameBg": "Bg2", "cardBg": "back2", "cardStyle": 1, "state": 0, "win": 0, "inUse": false, "sort": 2},
 {"id": 5, "thumbnail": "t5", "gameBg": "Bg5", "cardBg": "back5", "cardStyle": 1, "state": 2, "win": 10, "inUse": false, "sort": 5}
])";

// A runtime whose resources hold only the given theme resource (none when empty).
class ThemeCatalogueTest : public ::testing::Test {
protected:
    ThemeCatalogueTest() { platform::SetLogFilter(platform::LogLevel::Error); }

    void Start(const std::string& themeText = kThemes) {
        // The old runtime is destroyed before the files change and before the new one is built.
        // Assigning the new one directly would construct it while the old one still existed.
        runtime.reset();
        std::filesystem::create_directories(assets.path() + "/resources/Theme");
        const std::string file = assets.path() + "/resources/Theme/theme.json";
        if (themeText.empty()) {
            // Removing a file that is not there is no error, so an empty text works on the first
            // start as well.
            std::filesystem::remove(file);
        } else {
            // The temporary stream closes at the end of this statement, so the text is complete on
            // disk before the runtime starts.
            std::ofstream(file) << themeText;
        }
        // The data folder is the same at each start, which is what lets selections and unlocks
        // carry over.
        platform::Runtime::Options options = testsupport::HeadlessOptions(data.path());
        options.assetsDir = assets.path();
        runtime = std::make_unique<platform::Runtime>(options);
    }

    static std::vector<int> Ids(const DataThemeList& list) {
        std::vector<int> ids;
        for (const DataTheme& theme : list.GetThemeList()) ids.push_back(theme.id);
        return ids;
    }
    static std::vector<int> States(const DataThemeList& list) {
        std::vector<int> states;
        for (const DataTheme& theme : list.GetThemeList()) states.push_back(theme.state);
        return states;
    }

    // Declared before the runtime on purpose: members are destroyed in reverse order, so the
    // runtime ends while its folders still exist.
    testsupport::TempDir data, assets;
    std::unique_ptr<platform::Runtime> runtime;
};

TEST_F(ThemeCatalogueTest, FreshInstallUsesThemeOneWithTheResourceLocksInCatalogueOrder) {
    Start();
    DataThemeList list;
    list.Load(0);
    EXPECT_THAT(Ids(list), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(States(list), ElementsAre(0, 0, 2, 1, 2));
    ASSERT_NE(list.GetCurrentTheme(), nullptr);
    EXPECT_EQ(list.GetCurrentTheme()->id, 1);
    EXPECT_EQ(list.GetGameBg(), "Bg1");
    EXPECT_EQ(list.GetCardBg(), "back1");
    EXPECT_EQ(list.GetCardStyle(), 1);
    // Loading without any new unlock must not write the key.
    EXPECT_FALSE(PlayerPrefsHelper::HasKey(PrefsKey::Setting_ThemeUnLockIds));
}

TEST_F(ThemeCatalogueTest, WinsUnlockAtLoadAndTheNextSaveStoresThemWithTheOtherUnlocks) {
    Start();
    DataThemeList list;
    // Ten wins meet the price of themes 3 and 5, so both open at load; theme 4 is a video lock and
    // stays at state 1.
    list.Load(10);
    EXPECT_THAT(States(list), ElementsAre(0, 0, 0, 1, 0));
    list.Unlock(4);
    // Nothing but 4 was unlocked by hand, yet 3 and 5 are stored with it, so the save covers all
    // open themes, including the free ones.
    EXPECT_EQ(PlayerPrefsHelper::GetString(PrefsKey::Setting_ThemeUnLockIds), "[1,2,3,4,5]");

    // Stored unlocks hold even when the wins behind them no longer count (statistics reset).
    Start();
    DataThemeList again;
    again.Load(0);
    EXPECT_THAT(States(again), ElementsAre(0, 0, 0, 0, 0));
}

TEST_F(ThemeCatalogueTest, SelectingMarksOnlyThatThemeAndSurvivesARestart) {
    Start();
    DataThemeList list;
    list.Load(0);
    list.Selected(3);
    EXPECT_EQ(PlayerPrefsHelper::GetInt(PrefsKey::Setting_ThemeId), 3);
    // The resource marks theme 1 as in use, so selecting 3 has to clear that mark as well as set
    // its own.
    for (const DataTheme& theme : list.GetThemeList()) EXPECT_EQ(theme.inUse, theme.id == 3) << theme.id;

    Start();
    DataThemeList again;
    again.Load(0);
    EXPECT_EQ(again.GetCurrentTheme()->id, 3);
    EXPECT_EQ(again.GetGameBg(), "Bg3");
}

TEST_F(ThemeCatalogueTest, AStoredIdNoThemeHasReadsAsTheFirstThemeLoggedOnceAndStaysStored) {
    Start();
    PlayerPrefsHelper::SaveInt(PrefsKey::Setting_ThemeId, 42);
    // The capture has to be in place before Load, which is where the unknown id is noticed.
    testsupport::LogCapture log;
    DataThemeList list;
    list.Load(0);
    EXPECT_EQ(log.Count("theme id 42 is not in the catalogue"), 1);
    EXPECT_EQ(list.GetSelectId(), 1);
    for (const DataTheme& theme : list.GetThemeList()) EXPECT_EQ(theme.inUse, theme.id == 1) << theme.id;
    EXPECT_EQ(list.GetCurrentTheme()->id, 1);
    // The fallback to theme 1 lives in memory; the stored 42 is not overwritten.
    EXPECT_EQ(PlayerPrefsHelper::GetInt(PrefsKey::Setting_ThemeId), 42);
}

TEST_F(ThemeCatalogueTest, AMissingOrBrokenResourceLeavesAnEmptyCatalogue) {
    // The empty text stands for a missing file, the other for JSON cut off in the middle.
    for (const std::string text : {"", "[{\"id\": 1"}) {
        Start(text);
        DataThemeList list;
        list.Load(0);
        EXPECT_TRUE(list.GetThemeList().empty()) << text;
        EXPECT_EQ(list.GetCurrentTheme(), nullptr);
        EXPECT_EQ(list.GetGameBg(), "");
    }
}

TEST_F(ThemeCatalogueTest, OneWinPaysForOnlyTheFirstThemeOfItsPrice) {
    Start();
    DataThemeList list;
    // Loaded with nine wins so that both themes priced at 10 are still locked; with ten, Load
    // itself would have opened them.
    list.Load(9);
    EXPECT_EQ(list.FindThemeUnlockedByWins(9), nullptr);
    ASSERT_NE(list.FindThemeUnlockedByWins(10), nullptr);
    EXPECT_EQ(list.FindThemeUnlockedByWins(10)->id, 3);
    // Once 3 is open the same ten wins lead to 5, the next locked theme of that price, so a single
    // call never offers both.
    list.Unlock(3);
    EXPECT_EQ(list.FindThemeUnlockedByWins(10)->id, 5);
}

TEST_F(ThemeCatalogueTest, PlayerManagerLoadsTheCatalogueAfterTheStatistics) {
    Start();
    // Ten wins are the price of theme 3. After the restart it can be open only if the statistics
    // were read before the catalogue was given its win count.
    for (int game = 0; game < 10; ++game) {
        PlayerManager::Instance().GetStatistics().UpdateStatistics(1, true, 100, 500, 60);
    }
    Start();
    EXPECT_EQ(PlayerManager::Instance().GetThemeList().GetTheme(3)->state, DataTheme::STATE_UNLOCKED);
}

}  // namespace
