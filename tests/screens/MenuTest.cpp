/*
 * Puts the menu with its two bars, itemP and itemL, in front of a simple table and checks who gets
 * each touch and what follows. Taps go through the input path, from window pixels to the object
 * hit, while onClick().Invoke() calls a button directly, wherever it lies. Button commands show up
 * in posted once Listen has been called for their names; touches that reach the table show up in
 * its counters. A fold takes time, so the tests step the runtime before they read the bar's final
 * position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UIManager.h"
#include "platform/PointerHandlers.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClickTrigger.h"
#include "platform/ui/Graphic.h"
#include "screens/UIMenu.h"
#include "screens/UIMenuItem.h"
#include "services/EventManager.h"
#include "services/MsgType.h"
#include "tests/support/CanvasTest.h"

using namespace TorvelGame;

namespace {

// Counts the presses and releases that reach it; like the table's controller it takes drags.
class TouchCounter : public platform::Component,
                     public platform::IPointerDownHandler,
                     public platform::IPointerUpHandler,
                     public platform::IDragHandler {
public:
    void OnPointerDown(const platform::PointerEventData&) override { ++downs; }
    void OnPointerUp(const platform::PointerEventData&) override { ++ups; }
    void OnDrag(const platform::PointerEventData&) override {}
    int downs = 0;
    int ups = 0;
};

class MenuTest : public testsupport::CanvasTest {
protected:
    MenuTest() {
        // The table: its background, tagged as the scene's click catcher, lies behind the menu bar's strip.
        table = Box("GameTable", nullptr, {360, 600}, {720, 1200})->AddComponent<TouchCounter>();
        // The background is a child of the table object, so one tap can be a click on the
        // background and also a press and release for the TouchCounter above it in the tree.
        platform::GameObject* background = Box("Background", &table->gameObject(), {360, 600}, {720, 1200});
        background->SetTag("GameBgClick");
        background->AddComponent<platform::ClickTrigger>();
        menu = UIMenu::Create(&canvas->gameObject(), {720, 1280});
        menu->Init();
        menu->Show(false);
    }

    // Records every message of the given names.
    void Listen(std::initializer_list<const char*> names) {
        // Only the names are kept, in the order of arrival, so a test can compare the whole
        // sequence and notice a message too many.
        for (const char* name : names) {
            EventManager::Instance().AddListener(
                name, platform::MessageHandler(this, [this](const platform::Message& m) { posted.push_back(m.name); }));
        }
    }

    TouchCounter* table = nullptr;
    UIMenu* menu = nullptr;
    std::vector<std::string> posted;
};

TEST_F(MenuTest, HintAndUndoButtonsOfBothTwinsPostTheirCommands) {
    Listen({MsgType::UI_Menu_Hit, MsgType::UI_Menu_Undo});
    // The clicks are invoked directly because only one twin shows at a time and a tap could not
    // reach the other.
    for (UIMenuItem* item : {menu->itemP, menu->itemL}) {
        item->hitButton->onClick().Invoke();
        item->undoButton->onClick().Invoke();
    }
    EXPECT_EQ(posted, (std::vector<std::string>{MsgType::UI_Menu_Hit, MsgType::UI_Menu_Undo, MsgType::UI_Menu_Hit,
                                                MsgType::UI_Menu_Undo}));
}

TEST_F(MenuTest, ATapOnTheTableBackgroundFoldsTheBarAndStillReachesTheTable) {
    Tap({360, 900});
    EXPECT_EQ(table->downs, 1);
    EXPECT_EQ(table->ups, 1);
    runtime().StepSeconds(0.5);
    EXPECT_FALSE(menu->showMenu);

    // A drag ends without a click: the bar stays as it is.
    input().InjectPointerDown({360, 900});
    input().InjectPointerMove({360, 700});
    input().InjectPointerUp({360, 700});
    runtime().StepSeconds(0.5);
    EXPECT_FALSE(menu->showMenu);
    // One release from the tap and one from the drag: the table hears of the end of a drag even
    // though no click follows.
    EXPECT_EQ(table->ups, 2);
}

TEST_F(MenuTest, TheBarsButtonsTakeTheirTapsAndTheTableDoesNotSeeThem) {
    Listen({MsgType::UI_Menu_Hit});
    // The world position counts from the canvas centre with y upwards, the tap from the window's
    // top left with y downwards. On 720 x 1280, a button at (100, -500) is tapped at (460, 1140).
    const platform::Vec2 hint = menu->itemP->hitButton->gameObject().worldPosition();
    Tap({hint.x + 360, 640 - hint.y});
    EXPECT_EQ(posted, std::vector<std::string>{MsgType::UI_Menu_Hit});
    EXPECT_EQ(table->downs, 0);
    EXPECT_TRUE(menu->showMenu);
}

// Stands for a screen the menu opens.
class OpenedDialog : public dog::UIDialog {};

TEST_F(MenuTest, ThemeAndOptionsOpenTheirScreensTheModeLabelOnlyNamesTheModeAndAMissingScreenIsNoHarm) {
    auto stand = [&](const char* name) {
        // All three share one class, so the object's name is what tells the manager which screen
        // is asked for.
        return platform::GameObject::CreateRect(name, &canvas->gameObject(), {10, 10})->AddComponent<OpenedDialog>();
    };
    OpenedDialog* theme = stand("UITheme");
    OpenedDialog* options = stand("UIOption");
    OpenedDialog* picker = stand("UIModelSelect");
    platform::GameObject::Create("UIManager")->AddComponent<UIManager>()->SetDialogs({theme, options, picker});
    runtime().Step();

    menu->itemP->startButton->onClick().Invoke();  // no start-game box in this scene
    Tap(canvas->ScreenRect(*menu->itemP->menuGameSelected).Center());
    runtime().Step();
    EXPECT_FALSE(picker->IsActive());
    EXPECT_FALSE(theme->IsActive());
    EXPECT_FALSE(options->IsActive());

    menu->itemL->themeButton->onClick().Invoke();
    EXPECT_TRUE(theme->IsActive());
    menu->itemP->optionButton->onClick().Invoke();
    EXPECT_TRUE(options->IsActive());
    EXPECT_FALSE(picker->IsActive());
}

TEST_F(MenuTest, ASecondBackgroundTapDuringTheFoldIsIgnored) {
    const float barY = menu->itemP->menuBox->localPosition().y;
    menu->OnTouchBackground();
    runtime().StepFrames(3);
    // Three frames into a fold of about 12 the bar is still moving. If this call counted, the bar
    // would be on its way back and showMenu true at the end.
    menu->OnTouchBackground();
    runtime().StepSeconds(0.5);
    EXPECT_FALSE(menu->showMenu);
    EXPECT_FLOAT_EQ(menu->itemP->menuBox->localPosition().y, barY - UIMenuItem::BAR_SHIFT);
    // The hidden twin moves along with the visible one, so a later change of orientation finds
    // both in the same state.
    EXPECT_FLOAT_EQ(menu->itemL->menuBox->localPosition().y, barY - UIMenuItem::BAR_SHIFT);

    menu->OnTouchBackground();
    runtime().StepSeconds(0.5);
    EXPECT_TRUE(menu->showMenu);
    EXPECT_FLOAT_EQ(menu->itemP->menuBox->localPosition().y, barY);
}

TEST_F(MenuTest, TheFoldedBarLeavesItsHandleOnScreenAndTheHandleFoldsAndUnfoldsIt) {
    const float barY = menu->itemP->menuBox->localPosition().y;
    const platform::Rect window{0, 0, 720, 1280};
    auto handleOnScreen = [&] {
        const platform::Rect handle = canvas->ScreenRect(menu->itemP->foldHandle->gameObject());
        return handle.x >= window.x && handle.y >= window.y && handle.x + handle.w <= window.w &&
               handle.y + handle.h <= window.h;
    };
    Tap({360, 900});
    runtime().StepSeconds(0.5);
    ASSERT_FALSE(menu->showMenu);
    ASSERT_TRUE(handleOnScreen());

    Tap(canvas->ScreenRect(menu->itemP->foldHandle->gameObject()).Center());
    runtime().StepSeconds(0.5);
    EXPECT_TRUE(menu->showMenu);
    EXPECT_FLOAT_EQ(menu->itemP->menuBox->localPosition().y, barY);
    // The one press is that of the background tap which folded the bar; the handle's tap added
    // none.
    EXPECT_EQ(table->downs, 1) << "the handle's tap is the handle's alone";

    Tap(canvas->ScreenRect(menu->itemP->foldHandle->gameObject()).Center());
    runtime().StepSeconds(0.5);
    EXPECT_FALSE(menu->showMenu);
    EXPECT_TRUE(handleOnScreen());
}

TEST_F(MenuTest, TheStartPointerFollowsTheAnnouncedGameState) {
    // The message is delivered within the call, so the pointer can be checked without stepping a
    // frame.
    EventManager::Instance().PostMessageData(MsgType::Game_StateChange, GameState::Playing);
    EXPECT_FALSE(menu->itemP->startTip->activeSelf());
    EXPECT_FALSE(menu->itemL->startTip->activeSelf());
    EventManager::Instance().PostMessageData(MsgType::Game_StateChange, GameState::UnStart);
    EXPECT_TRUE(menu->itemP->startTip->activeSelf());
    EXPECT_TRUE(menu->itemL->startTip->activeSelf());
}

TEST_F(MenuTest, OnlyTheTwinOfTheOrientationShows) {
    menu->SetLandscape(true);
    menu->Layout();
    EXPECT_FALSE(menu->itemP->gameObject().activeSelf());
    EXPECT_TRUE(menu->itemL->gameObject().activeSelf());
    menu->SetLandscape(false);
    menu->Layout();
    EXPECT_TRUE(menu->itemP->gameObject().activeSelf());
    EXPECT_FALSE(menu->itemL->gameObject().activeSelf());
}

}  // namespace
