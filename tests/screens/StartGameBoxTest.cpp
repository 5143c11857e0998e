#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "player/LocalTime.h"
#include "player/PlayerManager.h"
#include "screens/UIStartGameBox.h"
#include "screens/UIStartGameBoxItem.h"
#include "services/EventManager.h"
#include "services/MsgType.h"
#include "tests/player/RecordingAnalytics.h"
#include "tests/support/CanvasTest.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace TorvelGame {
namespace {

// Stands for a screen the box opens.
class OpenedDialog : public dog::UIDialog {};

// The box and stand-ins for the statistics and daily screens, registered with the manager; there is no game.
class StartGameBoxTest : public testsupport::CanvasTest {
protected:
    StartGameBoxTest() {
        analytics = testsupport::RecordingAnalytics::Install();
        box = UIStartGameBox::Create(&canvas->gameObject(), {720, 1280});
        statistics = platform::GameObject::CreateRect("UIStatistics", &canvas->gameObject(), {10, 10})
                         ->AddComponent<OpenedDialog>();
        daily = platform::GameObject::CreateRect("UIDaily", &canvas->gameObject(), {10, 10})
                    ->AddComponent<OpenedDialog>();
        manager = platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
        manager->SetDialogs({box, statistics, daily});
        runtime().Step();
        // Only these two messages reach `posted`; anything else the box sends goes unnoticed by
        // these tests.
        for (const char* name : {MsgType::UI_Menu_NewGame, MsgType::UI_Menu_Replay}) {
            EventManager::Instance().AddListener(
                name, platform::MessageHandler(this, [this](const platform::Message& m) { posted.push_back(m.name); }));
        }
    }

    // Half a second of game time passes so that the box has slid in before a test acts on it.
    void Open() {
        manager->Show("UIStartGameBox");
        runtime().StepSeconds(0.5);
    }

    std::shared_ptr<std::vector<std::string>> analytics;
    UIStartGameBox* box = nullptr;
    OpenedDialog* statistics = nullptr;
    OpenedDialog* daily = nullptr;
    UIManager* manager = nullptr;
    std::vector<std::string> posted;
};

TEST_F(StartGameBoxTest, EveryButtonOfBothTwinsDoesItsCommandAndClosesTheBox) {
    struct Case {
        const char* button;
        std::vector<std::string> posted;
        // Null when the button must open neither screen.
        OpenedDialog* opened;
    };
    const Case cases[] = {
        {"NewGameButton", {MsgType::UI_Menu_NewGame}, nullptr},
        {"ReplayButton", {MsgType::UI_Menu_Replay}, nullptr},
        {"StatisticsButton", {}, statistics},
        {"DailyButton", {}, daily},
    };
    for (UIStartGameBoxItem* item : {box->itemP, box->itemL}) {
        for (const Case& c : cases) {
            Open();
            // Cleared after opening, so that only what the button posts is compared.
            posted.clear();
            // The click is invoked directly instead of tapped, because one of the twins is hidden
            // in either orientation.
            item->gameObject().Find(c.button)->GetComponent<platform::Button>()->onClick().Invoke();
            runtime().StepSeconds(0.5);
            EXPECT_FALSE(box->IsActive()) << c.button;
            EXPECT_EQ(posted, c.posted) << c.button;
            for (OpenedDialog* screen : {statistics, daily}) {
                EXPECT_EQ(screen->IsActive(), screen == c.opened) << c.button;
                // Both screens start the next case closed; one left open would fail the comparison
                // with `c.opened`.
                screen->Close(false);
            }
        }
    }
    // One statistics press on each of the two twins gives 2.
    EXPECT_EQ(std::count(analytics->begin(), analytics->end(), "event Setting_Statistics"), 2);
    EXPECT_THAT(manager->OpenDialogNames(), IsEmpty()) << "the box is never listed";
}

TEST_F(StartGameBoxTest, ATapOnTheMaskClosesTheBoxAndTheBoxSlidesInAndOutWithItsSounds) {
    // Capturing starts before the box opens, and the counts run on through the test: the second
    // close brings slide-out to 2.
    testsupport::LogCapture log;
    Open();
    EXPECT_EQ(log.Count("main_menu_slide_in"), 1);
    Tap({360, 100});  // far above the box
    runtime().StepSeconds(0.5);
    EXPECT_FALSE(box->IsActive());
    EXPECT_FALSE(box->gameObject().activeSelf());
    EXPECT_EQ(log.Count("main_menu_slide_out"), 1);

    // The back key closes the box through the manager, and that close ends with the sound as well.
    Open();
    EXPECT_TRUE(manager->Close("UIStartGameBox"));
    runtime().StepSeconds(0.5);
    EXPECT_EQ(log.Count("main_menu_slide_out"), 2);
}

TEST_F(StartGameBoxTest, BeforeTheGameStartsReplayIsOffAndNewGameCarriesTheBadge) {
    Open();  // no game at all counts as not started
    for (UIStartGameBoxItem* item : {box->itemP, box->itemL}) {
        EXPECT_FALSE(item->replayButton->interactable());
        EXPECT_TRUE(item->newGameTipGameObj->activeSelf());
    }
    // The box stays open here, so the badge has to follow the message and not the next opening.
    EventManager::Instance().PostMessageData(MsgType::Game_StateChange, GameState::Playing);
    EXPECT_FALSE(box->itemP->newGameTipGameObj->activeSelf());
    EXPECT_FALSE(box->itemL->newGameTipGameObj->activeSelf());
}

TEST_F(StartGameBoxTest, TheDailyBadgeShowsUntilTodaysChallengeIsSolved) {
    using namespace std::chrono;
    // With the clock held at 9 May 2024, 10:00 local time, the score of the 8th leaves the badge
    // on and that of the 9th turns it off.
    LocalTime::Pin(local_days{2024y / May / 9} + 10h);
    DataDaily& record = PlayerManager::Instance().GetDaily();
    record.SetTodayScore(2024, 5, 8, 900);  // yesterday's
    Open();
    EXPECT_TRUE(box->itemP->dailyTipGameObj->activeSelf());
    EXPECT_TRUE(box->itemL->dailyTipGameObj->activeSelf());

    record.SetTodayScore(2024, 5, 9, 1000);
    // Posted after the score is stored, so that the open box looks at the record again.
    EventManager::Instance().PostMessageData(MsgType::Game_StateChange, GameState::Complete);
    EXPECT_FALSE(box->itemP->dailyTipGameObj->activeSelf());
    EXPECT_FALSE(box->itemL->dailyTipGameObj->activeSelf());
}

TEST_F(StartGameBoxTest, OnlyTheTwinOfTheOrientationShowsAndTheMaskCoversEitherShape) {
    manager->ChangeUIOrientation(true);
    Open();
    EXPECT_FALSE(box->itemP->gameObject().activeSelf());
    EXPECT_TRUE(box->itemL->gameObject().activeSelf());
    // A square of the longer side, 1280, covers both 720 by 1280 and 1280 by 720.
    EXPECT_EQ(box->maskTrans->RectSize(), platform::Vec2(1280, 1280));
}

}  // namespace
}  // namespace TorvelGame
