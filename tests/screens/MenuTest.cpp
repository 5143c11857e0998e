#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/EventManager.h"
#include "app/services/MsgType.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "screens/UIMenu.h"
#include "screens/UIMenuItem.h"
#include "tests/support/TestRuntime.h"

using namespace TorvelGame;

namespace {

class MenuTest : public testsupport::RuntimeTest {
protected:
    MenuTest() {
        menu = UIMenu::Create(platform::GameObject::Create("Canvas"), {720, 1280});
        menu->Init();
        menu->Show(false);
    }

    // Records every message of the given names.
    void Listen(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            EventManager::Instance().AddListener(
                name, platform::MessageHandler(this, [this](const platform::Message& m) { posted.push_back(m.name); }));
        }
    }

    UIMenu* menu = nullptr;
    std::vector<std::string> posted;
};

TEST_F(MenuTest, HintAndUndoButtonsOfBothTwinsPostTheirCommands) {
    Listen({MsgType::UI_Menu_Hit, MsgType::UI_Menu_Undo});
    for (UIMenuItem* item : {menu->itemP, menu->itemL}) {
        item->hitButton->onClick().Invoke();
        item->undoButton->onClick().Invoke();
    }
    EXPECT_EQ(posted, (std::vector<std::string>{MsgType::UI_Menu_Hit, MsgType::UI_Menu_Undo, MsgType::UI_Menu_Hit,
                                                MsgType::UI_Menu_Undo}));
}

TEST_F(MenuTest, ASecondBackgroundTapDuringTheFoldIsIgnored) {
    const float barY = menu->itemP->menuBox->localPosition().y;
    menu->OnTouchBackground();
    runtime().StepFrames(3);
    menu->OnTouchBackground();
    runtime().StepSeconds(0.5);
    EXPECT_FALSE(menu->showMenu);
    EXPECT_FLOAT_EQ(menu->itemP->menuBox->localPosition().y, barY - UIMenuItem::BAR_SHIFT);
    EXPECT_FLOAT_EQ(menu->itemL->menuBox->localPosition().y, barY - UIMenuItem::BAR_SHIFT);

    menu->OnTouchBackground();
    runtime().StepSeconds(0.5);
    EXPECT_TRUE(menu->showMenu);
    EXPECT_FLOAT_EQ(menu->itemP->menuBox->localPosition().y, barY);
}

TEST_F(MenuTest, TheStartPointerFollowsTheAnnouncedGameState) {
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
