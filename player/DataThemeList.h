#pragma once

#include <string>
#include <vector>

#include "player/DataTheme.h"

namespace TorvelGame {

// The theme catalogue with the player's unlocks and the theme in use, kept under "Setting_ThemeUnLockIds"
// and "Setting_ThemeId".
class DataThemeList {
public:
    static constexpr const char* THEME_RESOURCE = "Theme/theme";

    // The shipped catalogue, sorted, with stored unlocks and those earned by `totalWin` applied; a stored theme id
    // that no theme has reads as the first theme's (and stays stored until a theme is applied).
    void Load(int totalWin);
    void Save() const;
    void Unlock(int id);
    void Selected(int id);

    // The theme in use, else the first one; null only for an empty catalogue.
    const DataTheme* GetCurrentTheme() const;
    const DataTheme* GetTheme(int id) const;
    // The first win-locked theme that `totalWin` pays for, in catalogue order.
    const DataTheme* FindThemeUnlockedByWins(int totalWin) const;
    // Empty readings (0, "") for an empty catalogue.
    int GetCardStyle() const;
    std::string GetGameBg() const;
    std::string GetCardBg() const;

    const std::vector<DataTheme>& GetThemeList() const { return themeList; }
    int GetSelectId() const { return selectId; }

private:
    std::vector<DataTheme> themeList;
    int selectId = 1;
};

}  // namespace TorvelGame
