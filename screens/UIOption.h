#pragma once

#include <array>
#include <cstdint>

#include "app/UIFloatDialog.h"
#include "platform/MessageDispatcher.h"
#include "platform/Routine.h"

namespace platform {
class Button;
class Text;
class Toggle;
}  // namespace platform

namespace TorvelSDK {
class UIGiftIcon;
}

namespace TorvelGame {

// The options screen: the idle-hint and sound switches, the portrait or landscape choice, the mode label with
// the way to the mode picker, the way to the languages screen, and the developer row, hidden in the game.
class UIOption : public UIFloatDialog {
public:
    static UIOption* Create(platform::GameObject* parent);

    void Init() override;
    void Layout() override;
    // Shows the stored switches, and a frame later the stored orientation, without acting on either.
    void BeforeShow() override;
    // The stored switches again, and the mode label, which takes the mode being played unless that is the
    // second quick mode.
    void Refresh() override;
    void OnHintChanged(bool on);
    void OnSoundChanged(bool on);
    void OnOrientationChange(bool on);
    void OnModeClick();
    void SetModeText();

    platform::Toggle* hintToggle = nullptr;
    platform::Toggle* soundToggle = nullptr;
    platform::Button* languageButton = nullptr;
    platform::Button* modeButton = nullptr;
    // Index 0 portrait, 1 landscape.
    std::array<platform::Toggle*, 2> uiOrientation{};
    bool isToggleValueIniting = false;
    int32_t orientation = 0;
    platform::Text* modeText = nullptr;
    platform::GameObject* developerCell = nullptr;
    platform::Button* developerButton = nullptr;
    // The cross-promotion gift, on the phone only.
    TorvelSDK::UIGiftIcon* uIGiftIcon = nullptr;

protected:
    void OnDestroy() override;

private:
    platform::Routine ShowStoredOrientation();
    void ShowStoredSwitches();
    // The language button names the language in use in its own words.
    void ShowLanguage();
    void HandleModeText(const platform::Message&) { SetModeText(); }

    platform::GameObject* rows = nullptr;
    platform::Text* languageText = nullptr;
    platform::MessageHandler modeTextHandler{this, &UIOption::HandleModeText};
    int languageListener = 0;
};

}  // namespace TorvelGame
