/*
 * Checks which theme a win unlocks, on a small catalogue whose prices and order are fixed here.
 * The fixture writes that catalogue into a temporary assets directory before the runtime starts,
 * and registers a plain dialog under the name UITipNewTheme. Win adds to the statistics,
 * UITheme::UnlockThemeAfterWin acts on them, and the data handed to the dialog tells which theme
 * was announced.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/UIDialog.h"
#include "app/UIManager.h"
#include "platform/Log.h"
#include "player/DataTheme.h"
#include "player/PlayerManager.h"
#include "screens/UITheme.h"
#include "tests/support/TestRuntime.h"

namespace TorvelGame {
namespace {

class PlainDialog : public dog::UIDialog {};

// Themes 3 and 2 both cost 4 wins, 3 coming first in the catalogue; theme 4 costs 6.
constexpr const char* kThemes = R"([
 {"id": 1, "thumbnail": "t1", "gameBg": "Bg1", "cardBg": "b1", "cardStyle": 1, "state": 0, "win": 0, "inUse": true, "sort": 1},
 {"id": 2, "thumbnail": "t2", "gameBg": "Bg2", "cardBg": "b2", "cardStyle": 1, "state": 2, "win": 4, "inUse": false, "sort": 3},
 {"id": 3, "thumbnail": "t3", "gameBg": "Bg3", "cardBg": "b3", "cardStyle": 2, "state": 2, "win": 4, "inUse": false, "sort": 2},
 {"id": 4, "thumbnail": "t4", "gameBg": "Bg4", "cardBg": "b4", "cardStyle": 2, "state": 2, "win": 6, "inUse": false, "sort": 4}
])";

// A runtime whose resources hold only that catalogue, and a scene with a stand-in for the new-theme tip.
class ThemeUnlockTest : public ::testing::Test {
protected:
    ThemeUnlockTest() : filter(platform::GetLogFilter()) {
        std::filesystem::create_directories(assets.path() + "/resources/Theme");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the runtime can read it.
        std::ofstream(assets.path() + "/resources/Theme/theme.json") << kThemes;
        platform::Runtime::Options options = testsupport::HeadlessOptions(data.path());
        options.assetsDir = assets.path();
        runtime = std::make_unique<platform::Runtime>(options);
        tip = platform::GameObject::CreateRect("UITipNewTheme", nullptr, {100, 100})->AddComponent<PlainDialog>();
        platform::GameObject::Create("UIManager")->AddComponent<UIManager>()->SetDialogs({tip});
        runtime->Step();
    }
    // Puts back the log filter that was saved before the runtime was made, so that later tests
    // keep theirs.
    ~ThemeUnlockTest() override { platform::SetLogFilter(filter); }

    // Wins add up over calls: Win(3) followed by Win(1) makes 4.
    static void Win(int games) {
        for (int game = 0; game < games; ++game)
            PlayerManager::Instance().GetStatistics().UpdateStatistics(1, true, 100, 900, 60);
    }
    static int State(int id) { return PlayerManager::Instance().GetThemeList().GetTheme(id)->state; }
    // The cast throws when the dialog holds no DataTheme, so check that the tip is active first.
    int Announced() const { return std::any_cast<DataTheme>(tip->GetData()).id; }

    platform::LogLevel filter;
    testsupport::TempDir data, assets;
    // Declared after the directories and therefore destroyed before them.
    std::unique_ptr<platform::Runtime> runtime;
    PlainDialog* tip = nullptr;
};

TEST_F(ThemeUnlockTest, OneWinUnlocksOnlyTheFirstAffordableThemeInCatalogueOrderAndAnnouncesIt) {
    // Three wins are one short of the lowest price, 4.
    Win(3);
    EXPECT_FALSE(UITheme::UnlockThemeAfterWin());
    EXPECT_FALSE(tip->IsActive());

    Win(1);
    ASSERT_TRUE(UITheme::UnlockThemeAfterWin());
    EXPECT_EQ(State(3), DataTheme::STATE_UNLOCKED);
    // Theme 2 is affordable too, but one call unlocks one theme.
    EXPECT_EQ(State(2), DataTheme::STATE_WIN_LOCK);
    EXPECT_EQ(State(4), DataTheme::STATE_WIN_LOCK);
    ASSERT_TRUE(tip->IsActive());
    EXPECT_EQ(Announced(), 3);
    // The announced copy must already carry the new state, so the unlocking has to come before the
    // announcement.
    EXPECT_EQ(std::any_cast<DataTheme>(tip->GetData()).state, DataTheme::STATE_UNLOCKED);

    // The next win collects the other theme of that price.
    Win(1);
    ASSERT_TRUE(UITheme::UnlockThemeAfterWin());
    EXPECT_EQ(Announced(), 2);
    // Five wins are still one short of this theme's 6.
    EXPECT_EQ(State(4), DataTheme::STATE_WIN_LOCK);
}

}  // namespace
}  // namespace TorvelGame
