/*
 * Opens the mode picker through the dialog manager, taps its rows and checks the stored mode, the
 * marks on the rows, the toast and the list of open dialogs. The stored mode is set before the
 * picker is shown, because the picker marks its rows by it when it opens. Taps land where a row
 * lies on the screen, so the picker has to be open and settled before TapRow.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/DialogAnimation.h"
#include "app/UIManager.h"
#include "app/UIToast.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/UIDifficultyItem.h"
#include "screens/UIModelSelect.h"
#include "services/I18NManager.h"
#include "services/SettingManager.h"
#include "tests/support/CanvasTest.h"

using namespace TorvelGame;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The picker and the toast registered with the dialog manager as in the scene.
class ModePickerTest : public testsupport::CanvasTest {
protected:
    ModePickerTest() {
        picker = UIModelSelect::Create(&canvas->gameObject());
        toast = UIToast::Create(&canvas->gameObject());
        // As in the scene, the language is chosen after the screens are built.
        I18NManager::Instance().InitLanguage();
        manager = platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
        manager->SetDialogs({toast, picker});
        runtime().Step();
    }

    void Open(std::function<void()> onHide = {}) {
        manager->Show("UIModelSelect", std::move(onHide));
        Settle();
    }
    // The 0.05 seconds are a margin beyond the opening animation. The tests also use this wait for
    // the picker to close after a pick.
    void Settle() { runtime().StepSeconds(DialogAnimation::OPEN_SECONDS + 0.05); }
    // Gives nullptr for a mode without a row. The callers use the result unchecked, so ask only
    // for modes the picker lists.
    UIDifficultyItem* Row(GameSelected mode) const {
        for (UIDifficultyItem* row : picker->difficultyItems)
            if (row->id == mode) return row;
        return nullptr;
    }
    void TapRow(GameSelected mode) { Tap(canvas->ScreenRect(Row(mode)->gameObject()).Center()); }
    int SelectedRows() const {
        int count = 0;
        for (UIDifficultyItem* row : picker->difficultyItems) {
            // On every row exactly one of the two pictures shows. A failure here is reported but
            // the count goes on.
            EXPECT_NE(row->selectedImage->gameObject().activeSelf(), row->unSelectedImage->gameObject().activeSelf());
            count += row->selected;
        }
        return count;
    }

    UIModelSelect* picker;
    UIToast* toast;
    UIManager* manager;
};

TEST_F(ModePickerTest, OpeningMarksTheStoredModeAloneWithARowPerModeInsideThePanel) {
    SettingManager::Instance().SetGameSelected(GameSelected::Simple);
    manager->Show("UIModelSelect");
    EXPECT_TRUE(Row(GameSelected::Simple)->selected) << "marked while the picker grows in";
    Settle();
    EXPECT_TRUE(Row(GameSelected::Simple)->selected);
    EXPECT_EQ(SelectedRows(), 1);
    EXPECT_EQ(Row(GameSelected::Master)->titleText->text(), "4 Suits");
    for (bool landscape : {false, true}) {
        manager->ChangeUIOrientation(landscape);
        const platform::Rect panel = canvas->ScreenRect(*picker->gameObject().Find("Panel"));
        for (UIDifficultyItem* row : picker->difficultyItems) {
            const platform::Rect at = canvas->ScreenRect(row->gameObject());
            EXPECT_TRUE(at.y >= panel.y && at.yMax() <= panel.yMax()) << "landscape " << landscape;
        }
    }
}

TEST_F(ModePickerTest, PickingANewModeStoresItTellsWhenItStartsRunsTheCallbackAndCloses) {
    SettingManager::Instance().SetGameSelected(GameSelected::Medium);
    int hidden = 0;
    Open([&hidden] { ++hidden; });

    TapRow(GameSelected::Master);
    EXPECT_EQ(SettingManager::Instance().GetGameSelected(), GameSelected::Master);
    EXPECT_TRUE(Row(GameSelected::Master)->selected);
    EXPECT_EQ(SelectedRows(), 1);
    // Checked before Settle: the callback has run once and the toast has its text without waiting
    // for the picker's closing animation.
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(toast->MessageText(), "The new mode starts with your next game.");
    Settle();
    // The list must match exactly: the picker is gone and the toast is still open.
    EXPECT_THAT(manager->OpenDialogNames(), ElementsAre("UIToast"));
}

TEST_F(ModePickerTest, PickingTheStoredModeClosesThePickerWithoutAToast) {
    SettingManager::Instance().SetGameSelected(GameSelected::Expert);
    Open();
    TapRow(GameSelected::Expert);
    Settle();
    EXPECT_EQ(SettingManager::Instance().GetGameSelected(), GameSelected::Expert);
    // An empty list rules out both a picker that stayed and a toast that came up.
    EXPECT_THAT(manager->OpenDialogNames(), IsEmpty());
}

}  // namespace
