#pragma once

#include <map>

#include "app/UIFloatDialog.h"
#include "platform/MessageDispatcher.h"

namespace platform {
class Button;
}

namespace TorvelGame {

class UIThemeItem;

// The theme screen: every theme of the catalogue as a thumbnail, the one in use marked. A tap applies an
// unlocked theme at once, explains what a win-locked one costs, and offers a rewarded video for a video-locked
// one; a theme so unlocked is announced by the new-theme tip.
class UITheme : public UIFloatDialog {
public:
    static constexpr const char* TIP_NEW_THEME = "UITipNewTheme";
    // Theme videos a player may watch in a day.
    static constexpr int DAILY_VIDEO_LIMIT = 3;

    static UITheme* Create(platform::GameObject* parent);

    // Unlocks the first win-locked theme, in catalogue order, that the total of wins pays for and announces
    // it with the new-theme tip. At most one theme a call; false when the wins pay for none.
    static bool UnlockThemeAfterWin();

    void Init() override;
    void Layout() override;
    // Refills every thumbnail: a theme may have been unlocked since the screen was last open.
    void Refresh() override;
    void UpdateItemSelected(int id);
    void OnItemClickCallback(int id);
    void UnlockItem(int id);
    // Makes the theme of the selected thumbnail the one in use, unless it is already.
    void OnApplyClick();

    platform::GameObject* gridTrans = nullptr;
    platform::Button* applyButton = nullptr;
    int currentSelectedId = 0;
    std::map<int, UIThemeItem*> itemDict;

protected:
    void OnDestroy() override;

private:
    void LoadItems();
    void SelectThemeInUse();
    void ShowRewardedVideo(int id);
    void HandleEventThemeChanged(const platform::Message&);

    platform::MessageHandler themeChanged{this, &UITheme::HandleEventThemeChanged};
};

}  // namespace TorvelGame
