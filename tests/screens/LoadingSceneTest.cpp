/*
 * Runs the loading screen frame by frame and checks what it shows, which message it posts and what
 * it releases. RunToEnd starts counting new-game requests, creates the screen and steps the
 * runtime until the screen hides itself. It fills shown and barFills together, so entry i of one
 * belongs to entry i of the other. Anything the screen should find on creation, such as the
 * first-play mark, has to be set before that call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "player/PlayerManager.h"
#include "screens/LoadingScene.h"
#include "services/EventManager.h"
#include "services/MsgType.h"
#include "tests/support/TestRuntime.h"

namespace {

class LoadingSceneTest : public testsupport::RuntimeTest {
protected:
    // Runs the screen to its end, noting every percentage it shows and each new-game request.
    void RunToEnd() {
        TorvelGame::EventManager::Instance().AddListener(
            TorvelGame::MsgType::UI_Menu_NewGame,
            platform::MessageHandler(this, [this](const platform::Message&) { ++newGames; }));
        Velmar::LoadingScene* loading = Velmar::LoadingScene::Create(nullptr, {720, 1280});
        // The cap of 200 frames keeps a screen that never closes from hanging the run; the check
        // after the loop reports it instead.
        for (int frame = 0; frame < 200 && loading->IsShow(); ++frame) {
            const std::string& now = loading->Percentage();
            // Text that stays for several frames is noted once: 10%, 10%, 11% leaves two entries.
            // Frames without any text are skipped.
            if (!now.empty() && (shown.empty() || shown.back() != now)) {
                shown.push_back(now);
                barFills.push_back(loading->BarFill());
            }
            runtime().Step();
        }
        EXPECT_FALSE(loading->IsShow()) << "the screen did not close itself";
    }

    std::vector<std::string> shown;
    std::vector<float> barFills;
    int newGames = 0;
};

TEST_F(LoadingSceneTest, AFirstPlayCountsToNinetyNineAndAsksForTheFirstGame) {
    RunToEnd();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "10%");
    EXPECT_EQ(shown.back(), "99%") << "the screen never shows 100 %";
    EXPECT_EQ(newGames, 1);
}

TEST_F(LoadingSceneTest, TheProgressBarGrowsWithEveryStepToTheShownPercentage) {
    RunToEnd();
    ASSERT_EQ(barFills.size(), shown.size());
    for (size_t i = 1; i < barFills.size(); ++i)
        EXPECT_GT(barFills[i], barFills[i - 1]) << "at " << shown[i];
    EXPECT_FLOAT_EQ(barFills.back(), 0.99f * Velmar::LoadingScene::BAR_WIDTH);
}

TEST_F(LoadingSceneTest, TheScreenLetsItsPicturesGoWhenItCloses) {
    Velmar::LoadingScene* loading = Velmar::LoadingScene::Create(nullptr, {720, 1280});
    auto* backdrop = loading->gameObject().Find("Backdrop")->GetComponent<platform::Image>();
    ASSERT_TRUE(backdrop->sprite());
    // Held weakly, because a shared pointer here would itself keep the texture alive.
    const std::weak_ptr<platform::Texture> atlas = backdrop->sprite()->texture;
    for (int frame = 0; frame < 200 && loading->IsShow(); ++frame) runtime().Step();
    ASSERT_FALSE(loading->IsShow());
    EXPECT_TRUE(atlas.expired()) << "the loading screen's atlas is still held";
}

TEST_F(LoadingSceneTest, AReturningPlayerGetsNoNewGame) {
    TorvelGame::PlayerManager::Instance().UpdateFirstPlay(1);
    RunToEnd();
    EXPECT_EQ(newGames, 0);
}

}  // namespace
