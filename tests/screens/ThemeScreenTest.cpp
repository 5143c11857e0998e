/*
 * Drives the theme screen in a headless runtime the way a player would: Start builds the canvas,
 * the dialogs and their manager, then taps are injected at screen positions and frames run until
 * the dialog animations are over. Outcomes are read from the places a theme change has to reach:
 * the theme list in PlayerManager, the saved preferences, the recorded analytics calls and the
 * UI_Theme messages counted in themePosts. Start has to run first in a test, because the dialog
 * pointers and the recording are null until then.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DialogAnimation.h"
#include "app/UIManager.h"
#include "app/UIMessageBox.h"
#include "platform/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/DataTheme.h"
#include "player/PlayerManager.h"
#include "screens/UITheme.h"
#include "screens/UIThemeItem.h"
#include "screens/UITipNewTheme.h"
#include "services/EventManager.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "services/MsgType.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"
#include "tests/player/RecordingAnalytics.h"
#include "tests/support/TestRuntime.h"

using namespace TorvelGame;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The theme screen, the new-theme tip and the OK box registered with the dialog manager as in the scene, on the
// shipped catalogue; the themes a test needs are looked up by their state, not by their ids.
class ThemeScreenTest : public testsupport::RuntimeTest {
protected:
    // The old runtime is reset before the new one is built, since plain assignment would construct
    // the second while the first is still alive. The platform is a parameter because it decides
    // what tapping a video-locked theme does.
    void Start(platform::EnginePlatform platform = platform::EnginePlatform::Desktop) {
        runtime_.reset();
        platform::Runtime::Options options = testsupport::HeadlessOptions(dataDir());
        options.platform = platform;
        runtime_ = std::make_unique<platform::Runtime>(options);
        canvas = platform::GameObject::CreateRect("Canvas", nullptr, {720, 1280})->AddComponent<platform::Canvas>();
        screen = UITheme::Create(&canvas->gameObject());
        tip = UITipNewTheme::Create(&canvas->gameObject());
        box = UIMessageBox::Create(&canvas->gameObject(), UIMessageBoxStyle::OK);
        I18NManager::Instance().InitLanguage();
        manager = platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
        manager->SetDialogs({screen, tip, box});
        analytics = testsupport::RecordingAnalytics::Install();
        // Registered before the screen is first shown, so a message posted merely by opening the
        // screen would be counted as well and break the expected totals.
        EventManager::Instance().AddListener(MsgType::UI_Theme, platform::MessageHandler(this, [this](const platform::Message&) {
                                                 ++themePosts;
                                             }));
        runtime().Step();
        manager->Show("UITheme");
        Settle();
    }

    // Long enough for one dialog to close and the next to open one after the other, with 0.05
    // seconds to spare.
    void Settle() { runtime().StepSeconds(DialogAnimation::OPEN_SECONDS + DialogAnimation::CLOSE_SECONDS + 0.05); }
    // The tap goes through the input system at the centre of the object's screen rectangle instead
    // of invoking a handler. Press and release are both queued before Settle runs the frames, so
    // state may be checked as soon as this returns.
    void Tap(const platform::GameObject& object) {
        const platform::Vec2 at = canvas->ScreenRect(object).Center();
        runtime().input().InjectPointerDown(at);
        runtime().input().InjectPointerUp(at);
        Settle();
    }
    // An id without an item makes at() throw, so the test fails here and not on a later, less
    // clear expectation.
    void TapTheme(int id) { Tap(screen->itemDict.at(id)->gameObject()); }

    static DataThemeList& Themes() { return PlayerManager::Instance().GetThemeList(); }
    // The first theme of the catalogue in that state other than the one in use.
    static const DataTheme& ThemeIn(int state) {
        // The theme in use is passed over because tapping it has no effect, which would leave a
        // test nothing to observe.
        for (const DataTheme& theme : Themes().GetThemeList())
            if (theme.state == state && !theme.inUse) return theme;
        // Fails the test with the state in the message when the shipped catalogue no longer holds
        // a suitable theme.
        throw std::runtime_error("the catalogue has no theme of state " + std::to_string(state));
    }
    std::string BoxText() const { return box->gameObject().FindDeep("Content")->GetComponent<platform::Text>()->text(); }
    // Keeps the theme events alone, in call order, so that other recorded calls do not disturb the
    // exact comparisons in the tests.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const std::string& call : *analytics)
            if (call.starts_with("event Setting_Theme")) events.push_back(call);
        return events;
    }

    platform::Canvas* canvas = nullptr;
    UITheme* screen = nullptr;
    UITipNewTheme* tip = nullptr;
    UIMessageBox* box = nullptr;
    UIManager* manager = nullptr;
    std::shared_ptr<std::vector<std::string>> analytics;
    // A running total for the whole test: after a second tap that must do nothing, the expected
    // value is still 1.
    int themePosts = 0;
};

TEST_F(ThemeScreenTest, EveryThemeShowsInCatalogueOrderWithItsMarkAndLockInsideThePanelEitherWayRound) {
    Start();
    std::vector<std::string> shown, catalogue;
    // The grid's children are named after theme ids. Collecting them in child order lets the one
    // comparison below catch a missing, extra or misplaced item.
    for (const auto& item : screen->gridTrans->children()) shown.push_back(item->name());
    for (const DataTheme& theme : Themes().GetThemeList()) {
        catalogue.push_back(std::to_string(theme.id));
        const UIThemeItem& item = *screen->itemDict.at(theme.id);
        EXPECT_EQ(item.inUsedGo->activeSelf(), theme.id == Themes().GetSelectId()) << theme.id;
        EXPECT_EQ(item.videoLock->activeSelf(), theme.state == DataTheme::STATE_VIDEO_LOCK) << theme.id;
        EXPECT_EQ(item.winTimeLock->activeSelf(), theme.state == DataTheme::STATE_WIN_LOCK) << theme.id;
        // An assertion and not an expectation, because the next line dereferences the sprite.
        ASSERT_TRUE(item.bgImage->sprite()) << theme.id;
        EXPECT_EQ(item.bgImage->sprite()->name, theme.thumbnail);
    }
    EXPECT_EQ(shown, catalogue);
    for (bool landscape : {false, true}) {
        // The rectangles are measured right after the change with no frame in between, so the new
        // layout has to be in place when this call returns.
        manager->ChangeUIOrientation(landscape);
        const platform::Rect grid = canvas->ScreenRect(*screen->gridTrans);
        for (const auto& item : screen->gridTrans->children()) {
            const platform::Rect at = canvas->ScreenRect(*item);
            // Half a unit of slack on each side absorbs rounding in the layout.
            EXPECT_TRUE(at.x >= grid.x - 0.5f && at.xMax() <= grid.xMax() + 0.5f && at.y >= grid.y - 0.5f &&
                        at.yMax() <= grid.yMax() + 0.5f)
                << "theme " << item->name() << (landscape ? " in landscape" : " in portrait");
        }
    }
}

TEST_F(ThemeScreenTest, AnUnlockedThemeTappedIsAppliedOnceAndTappingTheThemeInUseDoesNothing) {
    Start();
    // Taken once before the tap, as ThemeIn skips the theme in use and could not be asked for this
    // one again afterwards.
    const int id = ThemeIn(DataTheme::STATE_UNLOCKED).id;
    TapTheme(id);
    EXPECT_EQ(PlayerPrefsHelper::GetInt(PrefsKey::Setting_ThemeId), id);
    EXPECT_EQ(Themes().GetCurrentTheme()->id, id);
    EXPECT_EQ(themePosts, 1);
    EXPECT_THAT(Events(), ElementsAre("event Setting_Theme=" + std::to_string(id)));
    // Checks each item, so the mark must also have left the theme that was in use before.
    for (auto& [itemId, item] : screen->itemDict) EXPECT_EQ(item->inUsedGo->activeSelf(), itemId == id) << itemId;

    TapTheme(id);
    // The second way to apply a theme, invoked directly. Together with the tap above it must leave
    // both totals at 1.
    screen->applyButton->onClick().Invoke();
    EXPECT_EQ(themePosts, 1);
    EXPECT_EQ(Events().size(), 1u);
}

TEST_F(ThemeScreenTest, ALockedThemeTappedSaysWhatItCostsAndStaysLocked) {
    Start();
    const DataTheme& won = ThemeIn(DataTheme::STATE_WIN_LOCK);
    TapTheme(won.id);
    ASSERT_TRUE(box->IsActive());
    EXPECT_EQ(BoxText(), I18NManager::Instance().Localize(LocalizationKey::MENU_THEME_WIN_TIP, won.win));
    // The comparison above would also hold if both sides left the number out, so the required wins
    // are looked for separately.
    EXPECT_NE(BoxText().find(std::to_string(won.win)), std::string::npos);
    // The box has to be gone before the next tap, or the later check that it is active would be
    // met by this first message.
    Tap(*box->gameObject().FindDeep("OkButton"));
    EXPECT_FALSE(box->IsActive());

    // The desktop has no ad network, so no video is ever ready.
    const DataTheme& video = ThemeIn(DataTheme::STATE_VIDEO_LOCK);
    TapTheme(video.id);
    ASSERT_TRUE(box->IsActive());
    EXPECT_EQ(BoxText(), I18NManager::Instance().Localize(LocalizationKey::MENU_VEDIO_AD_UNAVAILABLE));

    // Covers both kinds of lock after both refusals.
    for (int id : {won.id, video.id}) EXPECT_NE(Themes().GetTheme(id)->state, DataTheme::STATE_UNLOCKED) << id;
    EXPECT_FALSE(tip->IsActive());
    // Not even an empty unlock list may be written when nothing was unlocked.
    EXPECT_FALSE(PlayerPrefsHelper::HasKey(PrefsKey::Setting_ThemeUnLockIds));
    EXPECT_EQ(themePosts, 0);
}

TEST_F(ThemeScreenTest, TheDevelopmentBuildGivesAVideoThemeAwayAndItsTipAppliesIt) {
    Start(platform::EnginePlatform::Development);
    const int id = ThemeIn(DataTheme::STATE_VIDEO_LOCK).id;
    // The same kind of tap that on the desktop only reports a missing video unlocks the theme here
    // at once.
    TapTheme(id);
    EXPECT_EQ(Themes().GetTheme(id)->state, DataTheme::STATE_UNLOCKED);
    EXPECT_NE(PlayerPrefsHelper::GetString(PrefsKey::Setting_ThemeUnLockIds).find(std::to_string(id)),
              std::string::npos);
    EXPECT_FALSE(screen->itemDict.at(id)->videoLock->activeSelf());
    ASSERT_TRUE(tip->IsActive());
    EXPECT_TRUE(screen->IsActive()) << "the tip opens over the theme screen";
    EXPECT_EQ(tip->themeBg->sprite()->name, Themes().GetTheme(id)->thumbnail);
    EXPECT_EQ(tip->gameObject().Find("Panel")->RectSize(), UITipNewTheme::PANEL_SIZE) << "square, not a screen's panel";
    EXPECT_EQ(themePosts, 0) << "unlocked, not applied yet";

    // Applying from the tip must close it, save the id, and post and record the change once, just
    // as applying from the screen does.
    Tap(tip->applyButton->gameObject());
    EXPECT_FALSE(tip->IsActive());
    EXPECT_EQ(PlayerPrefsHelper::GetInt(PrefsKey::Setting_ThemeId), id);
    EXPECT_EQ(themePosts, 1);
    EXPECT_THAT(Events(), ElementsAre("event Setting_Theme=" + std::to_string(id)));
    EXPECT_TRUE(screen->itemDict.at(id)->inUsedGo->activeSelf()) << "the screen below follows the change";
}

}  // namespace
