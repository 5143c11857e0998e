/*
 * Builds a dialog of rows, tied to stored settings and to the running game. Create makes the rows,
 * Init connects their controls, Layout stacks them and Refresh fills them from SettingManager and
 * the current GameLogic. A switch writes its index straight back to SettingManager, while the
 * solve button posts a message and closes the dialog. AfterClose runs on either kind of close and
 * uses closingForSolve to decide whether the win sequence follows.
 */
#include "screens/UIDeveloper.h"

#include <algorithm>
#include <string>

#include "app/GameManager.h"
#include "app/UIParts.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "play/GameLogic.h"
#include "play/GameSaveHelper.h"
#include "player/PlayerManager.h"
#include "screens/OptionRows.h"
#include "screens/ToggleGroupExtension.h"
#include "services/EventManager.h"
#include "services/LocalizationKey.h"
#include "services/MsgType.h"
#include "services/PrefsKey.h"
#include "services/SettingManager.h"
#include "table/ShareData.h"

namespace TorvelGame {

namespace {

// The title is shown as given, not looked up as a localization key, so these rows read the same in
// every language.
platform::GameObject* AddRow(platform::GameObject* parent, const char* name, const char* title) {
    platform::Text* label = nullptr;
    platform::GameObject* row = OptionRows::AddRow(parent, name, &label);
    label->SetText(title);
    return row;
}

// A row of two choices, the stored index 0 above 1.
ToggleGroupExtension* AddSwitchRow(platform::GameObject* parent, const char* name, const char* title) {
    platform::GameObject* row = AddRow(parent, name, title);
    auto* group = row->AddComponent<platform::ToggleGroup>();
    // The two offsets lie one choice height plus 4 apart: a height of 40 gives +22 and -22, which
    // leaves a gap of 4 between the choices.
    const float half = OptionRows::ChoiceHeight() / 2 + 2;
    for (int index = 0; index < 2; ++index) {
        platform::Text* label = nullptr;
        OptionRows::AddChoice(row, index == 0 ? "Choice0" : "Choice1", index == 0 ? half : -half, group, &label);
        label->SetText(std::to_string(index));
    }
    // The extension is added last, when the group already has both of its choices.
    return row->AddComponent<ToggleGroupExtension>(group);
}

// Gives back two things: the button as the result and its row through the last argument. The row
// is written unconditionally, so a caller with no use for it must still pass a valid pointer.
platform::Button* AddButtonRow(platform::GameObject* parent, const char* name, const char* title,
                               const char* buttonName, const char* buttonText, platform::GameObject** row) {
    *row = AddRow(parent, name, title);
    platform::Text* label = nullptr;
    platform::Button* button = OptionRows::AddRowButton(*row, buttonName, &label);
    label->SetText(buttonText);
    return button;
}

}  // namespace

UIDeveloper* UIDeveloper::Create(platform::GameObject* parent) {
    platform::GameObject* root = UIFloatDialog::CreateFrame(parent, "UIDeveloper", LocalizationKey::OPTION_DEVELOPER);
    auto* panel = root->AddComponent<UIDeveloper>();
    // Created without a size, as Layout stretches it later. Layout finds it again by the path
    // Panel/Content/Rows, so a change of name has to be made in both places.
    platform::GameObject* rows = platform::GameObject::CreateRect("Rows", root->Find("Panel/Content"), {});

    platform::GameObject* info = platform::GameObject::CreateRect("InfoRow", rows, OptionRows::ROW);
    // The label is 40 narrower and 20 lower than the row, a margin of 20 at each side and 10 above
    // and below.
    panel->playInfoText = UIParts::AddLabel(info, "PlayInfoText", {OptionRows::ROW.x - 40, OptionRows::ROW.y - 20},
                                            {}, 28, platform::TextAlign::MiddleLeft);
    panel->playInfoText->SetColor(platform::Color::White());
    panel->winToggle = AddSwitchRow(rows, "WinRow", "Win");
    panel->moveCardToggle = AddSwitchRow(rows, "MoveCardRow", "Move card");
    panel->playCardToggle = AddSwitchRow(rows, "PlayCardRow", "Play card");
    // The row is kept as well as the button, because Refresh shows or hides the whole row with its
    // title.
    panel->autoPlayButton =
        AddButtonRow(rows, "AutoPlayRow", "Solution", "AutoPlayButton", "Solve", &panel->autoPlayCell);
    platform::GameObject* resetRow = nullptr;
    panel->resetDataButton = AddButtonRow(rows, "ResetDataRow", "Player data", "ResetDataButton", "Reset", &resetRow);
    return panel;
}

void UIDeveloper::Init() {
    UIFloatDialog::Init();
    winToggle->onValueChanged = [this](int index) { OnWinChanged(index); };
    moveCardToggle->onValueChanged = [this](int index) { OnMoveCardChanged(index); };
    playCardToggle->onValueChanged = [this](int index) { OnPlayCardChanged(index); };
    autoPlayButton->onClick().Add([this] { OnSolveClick(); });
    // The handler captures nothing because the reset is static and works on the stored
    // preferences, not on the panel.
    resetDataButton->onClick().Add([] { OnResetDataClick(); });
}

void UIDeveloper::Layout() {
    UIFloatDialog::Layout();
    platform::GameObject& rows = *gameObject().Find("Panel/Content/Rows");
    // Anchors at opposite corners with no size of their own make the rows fill the content area,
    // whatever size the dialog has been given.
    rows.SetRect({{0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
    UIParts::ArrangeGrid(rows, OptionRows::ROW_GAP);
}

void UIDeveloper::Refresh() {
    // The solve row is there on the development platform alone; the other rows stay on any
    // platform.
    autoPlayCell->SetActive(platform::Runtime::Current().options().platform == platform::EnginePlatform::Development);
    const GameLogic* logic = ShareData::registry().gameLogic;
    // There may be no GameLogic yet, so the pointer is tested before the state. With a deal in
    // play the text gives the suit setting and the level code, otherwise it says that there is
    // none.
    if (logic && logic->IsGamePlayStete())
        playInfoText->SetText(platform::Format("牌局信息: 花色 {0}, 关卡编号 {1}", GameSaveHelper::GetGameDifficulty(),
                                               logic->GetLevelCode()));
    else
        playInfoText->SetText("牌局信息: 无");
    const SettingManager& settings = SettingManager::Instance();
    // Read from the settings at each refresh, so the switches show what is stored and not how the
    // panel was last left.
    winToggle->SetToggleOn(settings.GetDeveloperWin());
    moveCardToggle->SetToggleOn(settings.GetDeveloperMoveCard());
    playCardToggle->SetToggleOn(settings.GetDeveloperPlayCard());
}

// The index of the choice is itself the stored value: the upper choice stores 0 and the lower one
// 1, as Refresh expects when it reads them back.
void UIDeveloper::OnWinChanged(int index) { SettingManager::Instance().SetDeveloperWin(index); }
void UIDeveloper::OnMoveCardChanged(int index) { SettingManager::Instance().SetDeveloperMoveCard(index); }
void UIDeveloper::OnPlayCardChanged(int index) { SettingManager::Instance().SetDeveloperPlayCard(index); }

void UIDeveloper::OnSolveClick() {
    // Must be set before Close, since AfterClose reads it to tell this close from one by the close
    // button.
    closingForSolve = true;
    EventManager::Instance().PostMessage(MsgType::Game_AutoPlay);
    Close(true);
}

void UIDeveloper::AfterClose() {
    UIFloatDialog::AfterClose();
    // Reading the flag also clears it, so it holds for one close: the next close by the close
    // button runs the win sequence again.
    const bool solving = std::exchange(closingForSolve, false);
    if (GameManager* manager = GameManager::Instance(); manager && !solving) manager->GameWin();
}

void UIDeveloper::OnResetDataClick() {
    platform::PreferenceStore& prefs = platform::Runtime::Current().prefs();
    // Each key is made a std::string because the ad count's key is put together at run time,
    // unlike the constants beside it.
    for (const std::string& key :
         {std::string(PrefsKey::Player_IsFirstPlay), std::string(PrefsKey::Player_PlayTime),
          std::string(PrefsKey::Player_GameToday), std::string(PrefsKey::Player_Statistics),
          std::string(PrefsKey::Player_Daily_TotoalCrown), PlayerManager::GetOneDayAdTimesKey()})
        prefs.DeleteKey(key);
    // One flush after the last deletion covers the whole set of keys.
    prefs.Flush();
}

}  // namespace TorvelGame
