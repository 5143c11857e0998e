#include "screens/UITheme.h"

#include "app/UIManager.h"
#include "platform/Log.h"
#include "player/PlayerManager.h"

namespace TorvelGame {

bool UITheme::UnlockThemeAfterWin() {
    PlayerManager& player = PlayerManager::Instance();
    const int wins = player.GetStatistics().GetTotalWin();
    platform::LogInfo("UnlockThemeAfterWin : " + std::to_string(wins));
    DataThemeList& themes = player.GetThemeList();
    const DataTheme* earned = themes.FindThemeUnlockedByWins(wins);
    if (!earned) return false;
    const int id = earned->id;
    themes.Unlock(id);
    if (UIManager* ui = UIManager::Instance()) ui->Show(TIP_NEW_THEME, *themes.GetTheme(id));
    return true;
}

}  // namespace TorvelGame
