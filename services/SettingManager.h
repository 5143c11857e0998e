#pragma once

#include <string>
#include <vector>

#include "platform/SingleInstance.h"
#include "services/GameSelected.h"
#include "services/MyOrientation.h"

namespace TorvelGame {

// The player's settings. Every getter reads the preference store (no cached copy, so a change is seen
// everywhere at once) and every setter flushes.
class SettingManager : public platform::SingleInstance<SettingManager> {
public:
    GameSelected GetGameSelected() const;
    void SetGameSelected(GameSelected mode);
    // The mode being played as a setting value: 0, 1, 2 (Spider with 1, 2, 4 suits), 10, 11 (Zandor).
    int GetDifficulty() const;
    void SetDifficulty(int settingValue);

    int GetAutoHint() const;
    void SetAutoHint(int value);
    bool IsAutoHint() const;  // 1 = on
    int GetSound() const;
    void SetSound(int value);
    bool IsPlaySound() const;  // 1 = on
    int GetLeftHand() const;
    void SetLeftHand(int value);
    bool IsLeftHand() const;  // 0 = on
    int GetRestrictedDeal() const;
    void SetRestrictedDeal(int value);
    bool IsRestrictedDeal() const;  // 0 = on

    // Landscape by default on tablets whose model name starts with "ipa", portrait elsewhere.
    MyOrientation GetScreenOrientation() const;
    void SetScreenOrientation(MyOrientation orientation);
    // Empty until a language has been chosen.
    std::string GetLanguage() const;
    void SetLanguage(const std::string& language);

    int GetDeveloperWin() const;
    void SetDeveloperWin(int value);
    int GetDeveloperMoveCard() const;
    void SetDeveloperMoveCard(int value);
    int GetDeveloperPlayCard() const;
    void SetDeveloperPlayCard(int value);

    const std::vector<std::string>& GetLanguageList() const { return languageList; }

private:
    friend class platform::SingleInstance<SettingManager>;
    SettingManager() = default;

    std::vector<std::string> languageList;
};

}  // namespace TorvelGame
