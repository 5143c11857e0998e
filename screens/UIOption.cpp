/*
 * Builds the rows of settings and ties each control to the setting it shows. BeforeShow and
 * Refresh copy the stored values into the controls; the change handlers write them back and post a
 * message where others have to follow. Copying in must not count as a change: the two switches are
 * set without notification, and the orientation choices are guarded by isToggleValueIniting, since
 * they are set with notification a frame later. Mode and language are picked on screens of their
 * own, so their labels are renewed by callback, message or listener. What Init registers with the
 * shared services, OnDestroy takes back.
 */
#include "screens/UIOption.h"

#include <algorithm>
#include <functional>
#include <string>

#include "app/GameManager.h"
#include "app/UIManager.h"
#include "app/UIParts.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "player/AnalyticsSink.h"
#include "screens/OptionRows.h"
#include "sdk/selfad/UIGiftIcon.h"
#include "services/EventManager.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "services/MsgType.h"
#include "services/ResManager.h"
#include "services/SettingManager.h"

namespace TorvelGame {

namespace {

platform::GameObject* AddRow(platform::GameObject* parent, const char* name, const char* titleKey) {
    platform::Text* title = nullptr;
    platform::GameObject* row = OptionRows::AddRow(parent, name, &title);
    I18NManager::Instance().SetLocalizedText(*title, titleKey);
    return row;
}

platform::Toggle* AddChoice(platform::GameObject* row, const char* name, float y, const char* key,
                            platform::ToggleGroup* group) {
    platform::Text* label = nullptr;
    platform::Toggle* toggle = OptionRows::AddChoice(row, name, y, group, &label);
    I18NManager::Instance().SetLocalizedText(*label, key);
    return toggle;
}

}  // namespace

UIOption* UIOption::Create(platform::GameObject* parent) {
    platform::GameObject* root = UIFloatDialog::CreateFrame(parent, "UIOption", LocalizationKey::MENU_OPTIONS);
    auto* screen = root->AddComponent<UIOption>();
    screen->rows = platform::GameObject::CreateRect("Rows", root->Find("Panel/Content"), {});

    screen->hintToggle = OptionRows::AddSwitch(AddRow(screen->rows, "HintRow", LocalizationKey::OPTION_AUTO_HINT), "HintToggle");
    screen->soundToggle = OptionRows::AddSwitch(AddRow(screen->rows, "SoundRow", LocalizationKey::OPTION_SOUND), "SoundToggle");

    platform::GameObject* orientationRow = AddRow(screen->rows, "OrientationRow", LocalizationKey::OPTION_ORIENTATION);
    auto* group = orientationRow->AddComponent<platform::ToggleGroup>();
    // The index in uiOrientation has to equal the number of the MyOrientation value, because
    // ShowStoredOrientation uses the stored value as the index. The offsets of half a height plus
    // 2, up and down, leave 4 between the two choices.
    screen->uiOrientation[0] =
        AddChoice(orientationRow, "PortraitToggle", OptionRows::ChoiceHeight() / 2 + 2, LocalizationKey::OPTION_PORTRAIT, group);
    screen->uiOrientation[1] =
        AddChoice(orientationRow, "LandscapeToggle", -OptionRows::ChoiceHeight() / 2 - 2, LocalizationKey::OPTION_LANDSCAPE, group);

    screen->modeButton =
        OptionRows::AddRowButton(AddRow(screen->rows, "ModeRow", LocalizationKey::OPTION_MODE), "ModeButton", &screen->modeText);
    screen->languageButton = OptionRows::AddRowButton(AddRow(screen->rows, "LanguageRow", LocalizationKey::OPTION_LANGUAGE),
                                          "LanguageButton", &screen->languageText);
    screen->developerCell = AddRow(screen->rows, "DeveloperRow", LocalizationKey::OPTION_DEVELOPER);
    platform::Text* developerText = nullptr;
    screen->developerButton = OptionRows::AddRowButton(screen->developerCell, "DeveloperButton", &developerText);
    I18NManager::Instance().SetLocalizedText(*developerText, LocalizationKey::OPTION_DEVELOPER);
    // On other platforms the icon is not created, which is why Refresh tests the pointer before
    // using it.
    if (platform::Runtime::Current().options().platform == platform::EnginePlatform::Android) {
        screen->uIGiftIcon = TorvelSDK::UIGiftIcon::Create(root->Find("Panel/Content"));
        // Under the rows, at the foot of the panel.
        platform::GameObject& gift = screen->uIGiftIcon->gameObject();
        // The anchors and pivot at the middle of the lower edge keep the icon at the foot, however
        // tall the panel is.
        gift.SetRect({TorvelSDK::UIGiftIcon::SIZE, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}});
        gift.SetLocalPosition({0, OptionRows::ROW_GAP * 3, 0});
    }
    return screen;
}

void UIOption::Init() {
    UIFloatDialog::Init();
    // Both choices share one handler, so a change of orientation calls it for the one going off as
    // well as for the one coming on.
    for (platform::Toggle* toggle : uiOrientation) toggle->onValueChanged().Add([this](bool on) { OnOrientationChange(on); });
    // The developers' way to their panel, in a development build only.
    developerCell->SetActive(platform::Runtime::Current().options().platform == platform::EnginePlatform::Development);
    hintToggle->onValueChanged().Add([this](bool on) { OnHintChanged(on); });
    soundToggle->onValueChanged().Add([this](bool on) { OnSoundChanged(on); });
    languageButton->onClick().Add([] {
        if (UIManager* ui = UIManager::Instance()) ui->Show("UILanguages");
    });
    developerButton->onClick().Add([] {
        if (UIManager* ui = UIManager::Instance()) ui->Show("UIDeveloper");
    });
    modeButton->onClick().Add([this] { OnModeClick(); });
    EventManager::Instance().AddListener(MsgType::UI_ModeText, modeTextHandler);
    // The callback holds a bare pointer to this screen, so the listener has to be removed by its
    // token in OnDestroy, or a later language change would reach a destroyed screen.
    languageListener = I18NManager::Instance().HandleLocalizationChanged([this] { ShowLanguage(); });
}

void UIOption::OnDestroy() {
    EventManager::Instance().RemoveListener(MsgType::UI_ModeText, modeTextHandler);
    I18NManager::Instance().RemoveLocalizationChanged(languageListener);
}

void UIOption::Layout() {
    UIFloatDialog::Layout();
    // The rows keep to the top of the panel, however tall it is.
    int shown = 0;
    // Each active row adds 1. With the developer row hidden five of the six rows count, so that no
    // space is kept for the sixth.
    for (const auto& row : rows->children()) shown += row->activeSelf();
    // The height is that of the shown rows with a gap for each, but at most the panel's content
    // height. The rect hangs from the top edge across the full width.
    const float height = std::min(shown * (OptionRows::ROW.y + OptionRows::ROW_GAP), rows->parent()->RectSize().y);
    rows->SetRect({{0, height}, {0, 1}, {1, 1}, {0.5f, 1}});
    UIParts::ArrangeGrid(*rows, OptionRows::ROW_GAP);
}

void UIOption::BeforeShow() {
    // Raised before the routine starts and lowered at its end, so that orientation changes in the
    // frame between are ignored too.
    isToggleValueIniting = true;
    ShowStoredSwitches();
    platform::Runtime::Current().routines().Start(ShowStoredOrientation(), &gameObject());
}

platform::Routine UIOption::ShowStoredOrientation() {
    co_await platform::NextFrame{};
    const int stored = static_cast<int>(SettingManager::Instance().GetScreenOrientation());
    // SetIsOn notifies, so this line runs OnOrientationChange, which returns early while the flag
    // is still up; lowering the flag first would treat the stored value as the user's choice. A
    // stored value outside 0 and 1 selects nothing, and the flag is lowered all the same.
    if (stored >= 0 && stored < static_cast<int>(uiOrientation.size())) uiOrientation[stored]->SetIsOn(true);
    isToggleValueIniting = false;
}

void UIOption::Refresh() {
    ShowStoredSwitches();
    SettingManager& settings = SettingManager::Instance();
    const GameSelected mode = settings.GetGameSelected();
    const GameSelected playing = GameManager::GetPlaySelected();
    // From here on the stored mode is the one the label names.
    if (playing != GameSelected::Nomal && mode != playing) settings.SetGameSelected(playing);
    SetModeText();
    ShowLanguage();
    GameManager* game = GameManager::Instance();
    // The icon is opened only in portrait, and not at all without a game manager.
    if (uIGiftIcon && game && !game->IsLandscape()) uIGiftIcon->OpIcon();
}

void UIOption::ShowStoredSwitches() {
    const SettingManager& settings = SettingManager::Instance();
    // Setting these with notification would run OnHintChanged and OnSoundChanged, which would
    // store the values again and post a hint change nobody made. Only a stored 1 counts as on.
    hintToggle->SetIsOnWithoutNotify(settings.GetAutoHint() == 1);
    soundToggle->SetIsOnWithoutNotify(settings.GetSound() == 1);
}

void UIOption::ShowLanguage() {
    const I18NManager& i18n = I18NManager::Instance();
    languageText->SetText(i18n.GetSuportLanguageDesc(i18n.GetLanguage()));
}

void UIOption::OnHintChanged(bool on) {
    // The value is stored before the message goes out, so that a listener reading the setting
    // finds the new one.
    SettingManager::Instance().SetAutoHint(on ? 1 : 0);
    EventManager::Instance().PostMessage(MsgType::UI_Setting_AutoHint_Changed);
}

void UIOption::OnSoundChanged(bool on) { SettingManager::Instance().SetSound(on ? 1 : 0); }

void UIOption::OnOrientationChange(bool on) {
    // When landscape replaces portrait, the call for portrait going off ends here and the one for
    // landscape coming on does the work, so that one tap is handled once.
    if (!on || isToggleValueIniting) return;
    if (uiOrientation[0]->isOn()) orientation = static_cast<int32_t>(MyOrientation::Portrait);
    if (uiOrientation[1]->isOn()) orientation = static_cast<int32_t>(MyOrientation::Landscape);
    SettingManager& settings = SettingManager::Instance();
    // A tap on the orientation already stored ends here, with nothing written, posted or logged.
    if (orientation == static_cast<int32_t>(settings.GetScreenOrientation())) return;
    settings.SetScreenOrientation(static_cast<MyOrientation>(orientation));
    EventManager::Instance().PostMessageData(MsgType::UI_Setting_Orientation_Changed, orientation);
    AnalyticsSink::Current().LogEvent("Setting_Orientation", std::to_string(orientation));
}

void UIOption::OnModeClick() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The explicit std::function<void()> matters: UIModelSelect::Refresh asks its data for exactly
    // that type, and a bare lambda would not match and would never run. It runs after every pick,
    // even of the mode already stored, so the event is logged then too. The weak pointer covers an
    // options screen destroyed while the picker was open.
    ui->Show("UIModelSelect", std::function<void()>([self = platform::Weak<UIOption>(this)] {
                 const GameSelected mode = SettingManager::Instance().GetGameSelected();
                 AnalyticsSink::Current().LogEvent("Setting_Mode", std::to_string(static_cast<int>(mode)));
                 if (self) self->SetModeText();
             }));
}

void UIOption::SetModeText() {
    const GameSelected mode = SettingManager::Instance().GetGameSelected();
    // A mode without a title leaves the label blank instead of keeping the previous mode's name.
    modeText->SetText(I18NManager::Instance().GetSuitTitleByGameSelected(mode).value_or(""));
}

}  // namespace TorvelGame
