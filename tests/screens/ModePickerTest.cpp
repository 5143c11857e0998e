#include <gtest/gtest.h>

#include "app/services/SettingManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/UIDifficultyItem.h"
#include "screens/UIModelSelect.h"
#include "tests/support/TestRuntime.h"

using namespace TorvelGame;

namespace {

class ModePickerTest : public testsupport::RuntimeTest {
protected:
    UIDifficultyItem* Row(GameSelected mode) const {
        for (UIDifficultyItem* row : picker->difficultyItems)
            if (row->id == mode) return row;
        return nullptr;
    }
    int SelectedRows() const {
        int count = 0;
        for (UIDifficultyItem* row : picker->difficultyItems) {
            EXPECT_NE(row->selectedImage->gameObject().activeSelf(), row->unSelectedImage->gameObject().activeSelf());
            count += row->selected;
        }
        return count;
    }

    UIModelSelect* picker = UIModelSelect::Create(platform::GameObject::Create("Canvas"));
};

TEST_F(ModePickerTest, OpeningMarksTheStoredModeAloneAndEveryRowHasATitle) {
    SettingManager::Instance().SetGameSelected(GameSelected::Simple);
    picker->Refresh({});
    EXPECT_TRUE(Row(GameSelected::Simple)->selected);
    EXPECT_EQ(SelectedRows(), 1);
    for (UIDifficultyItem* row : picker->difficultyItems) EXPECT_FALSE(row->titleText->text().empty());
}

TEST_F(ModePickerTest, TappingARowStoresItsModeAndRunsTheHideCallback) {
    SettingManager::Instance().SetGameSelected(GameSelected::Medium);
    int hidden = 0;
    picker->Refresh([&hidden] { ++hidden; });

    Row(GameSelected::Master)->selectedButton->onClick().Invoke();
    EXPECT_EQ(SettingManager::Instance().GetGameSelected(), GameSelected::Master);
    EXPECT_TRUE(Row(GameSelected::Master)->selected);
    EXPECT_EQ(SelectedRows(), 1);
    EXPECT_EQ(hidden, 1);

    // The mode already stored changes nothing but still hides the picker.
    EXPECT_FALSE(picker->OnGameSelected(GameSelected::Master));
    EXPECT_EQ(hidden, 2);
}

}  // namespace
