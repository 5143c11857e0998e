/*
 * Shows the themes held by PlayerManager as a grid of thumbnails, applies the one tapped, and
 * unlocks locked ones by wins or a rewarded video. Create makes the grid and the button that Init
 * and LoadItems rely on, so it has to run before them. A tap comes in through the item's callback,
 * is decided by the theme's state and, for an unlocked theme, ends in OnApplyClick, which stores
 * the choice and posts UI_Theme. The screen listens for that message too, so its in-use mark also
 * follows a choice made in the new-theme tip.
 */
#include "screens/UITheme.h"

#include "app/UIManager.h"
#include "app/UIMessageBox.h"
#include "app/UIParts.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "player/AnalyticsSink.h"
#include "player/PlayerManager.h"
#include "screens/UIThemeItem.h"
#include "sdk/ads/AdSdk.h"
#include "services/EventManager.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "services/MsgType.h"

namespace TorvelGame {

namespace {

constexpr float kGap = 16;

DataThemeList& Themes() { return PlayerManager::Instance().GetThemeList(); }

// Looks the theme up by id, so that the tip gets the entry as it stands after the unlock. An id
// not in the list, or no UIManager, means no tip.
void AnnounceTheme(int id) {
    const DataTheme* theme = Themes().GetTheme(id);
    UIManager* ui = UIManager::Instance();
    if (theme && ui) ui->Show(UITheme::TIP_NEW_THEME, *theme);
}

}  // namespace

UITheme* UITheme::Create(platform::GameObject* parent) {
    platform::GameObject* root = UIFloatDialog::CreateFrame(parent, "UITheme", LocalizationKey::MENU_THEME);
    auto* screen = root->AddComponent<UITheme>();
    platform::GameObject* content = root->Find("Panel/Content");

    screen->gridTrans = UIParts::AddGridAbovePanelButton(content, kGap);
    screen->applyButton =
        UIParts::AddPanelButton(content, "ApplyButton", "button_green", LocalizationKey::THEME_APPLY);
    return screen;
}

bool UITheme::UnlockThemeAfterWin() {
    const int wins = PlayerManager::Instance().GetStatistics().GetTotalWin();
    platform::LogInfo("UnlockThemeAfterWin : " + std::to_string(wins));
    const DataTheme* earned = Themes().FindThemeUnlockedByWins(wins);
    if (!earned) return false;
    // The id is taken before the unlock changes the list, so that nothing reads the found entry
    // afterwards.
    const int id = earned->id;
    Themes().Unlock(id);
    AnnounceTheme(id);
    return true;
}

void UITheme::Init() {
    UIFloatDialog::Init();
    applyButton->onClick().Add([this] { OnApplyClick(); });
    // The handler is a member bound to this screen, so OnDestroy has to take the same one off the
    // event manager.
    EventManager::Instance().AddListener(MsgType::UI_Theme, themeChanged);
    LoadItems();
}

void UITheme::OnDestroy() { EventManager::Instance().RemoveListener(MsgType::UI_Theme, themeChanged); }

void UITheme::Layout() {
    UIFloatDialog::Layout();
    UIParts::ArrangeGrid(*gridTrans, kGap);
}

void UITheme::LoadItems() {
    for (const DataTheme& theme : Themes().GetThemeList()) {
        UIThemeItem* item = UIThemeItem::Create(gridTrans);
        item->gameObject().SetActive(true);
        item->SetData(theme);
        item->itemClickCallback = [this](int id) { OnItemClickCallback(id); };
        itemDict[theme.id] = item;
    }
    SelectThemeInUse();
}

void UITheme::Refresh() {
    for (auto& [id, item] : itemDict) {
        if (const DataTheme* theme = Themes().GetTheme(id)) item->SetData(*theme);
        item->itemClickCallback = [this](int clicked) { OnItemClickCallback(clicked); };
    }
    // Comes after the loop because SetData marks each item by the theme's own flag; the stored
    // selection has the last word.
    SelectThemeInUse();
}

void UITheme::SelectThemeInUse() { UpdateItemSelected(Themes().GetSelectId()); }

// Visits each item, so the mark leaves the old thumbnail in the same pass; an id without a
// thumbnail leaves none marked.
void UITheme::UpdateItemSelected(int id) {
    currentSelectedId = id;
    for (auto& [itemId, item] : itemDict) item->SetInUse(itemId == id);
}

void UITheme::HandleEventThemeChanged(const platform::Message&) { SelectThemeInUse(); }

void UITheme::OnItemClickCallback(int id) {
    const DataTheme* theme = Themes().GetTheme(id);
    if (!theme) return;
    switch (theme->state) {
        case DataTheme::STATE_UNLOCKED:
            // Has to come first, as OnApplyClick applies currentSelectedId. With theme 1 in use, a
            // tap on 3 sets it to 3, which differs from the stored 1, so 3 is applied; a tap on 1
            // changes nothing.
            UpdateItemSelected(id);
            OnApplyClick();
            break;
        case DataTheme::STATE_WIN_LOCK:
            UIMessageBox::Show(I18NManager::Instance().Localize(LocalizationKey::MENU_THEME_WIN_TIP, theme->win), {});
            break;
        case DataTheme::STATE_VIDEO_LOCK:
            // The development build gives the theme away, so that its unlock can be seen without an ad network.
            if (platform::Runtime::Current().options().platform == platform::EnginePlatform::Development) {
                UnlockItem(id);
                AnnounceTheme(id);
            } else {
                ShowRewardedVideo(id);
            }
            break;
        default:
            break;
    }
}

void UITheme::ShowRewardedVideo(int id) {
    TorvelSDK::AdSdk* sdk = TorvelSDK::AdSdk::Instance();
    // With a limit of 3, counts of 0, 1 and 2 let a video start and a count of 3 brings the
    // message instead.
    if (!sdk || !sdk->IsVideoReady() || PlayerManager::Instance().GetOneDayAdTimes() >= DAILY_VIDEO_LIMIT) {
        UIMessageBox::Show(I18NManager::Instance().Localize(LocalizationKey::MENU_VEDIO_AD_UNAVAILABLE), {});
        return;
    }
    // The screen may be destroyed before the callback runs, so it is held weakly and tested; the
    // day's count is raised first, whether the screen is still there or not.
    sdk->ShowRewardedVideo([self = platform::Weak<UITheme>(this), id] {
        PlayerManager::Instance().UpdateOneDayAdTimes();
        if (!self) return;
        self->UnlockItem(id);
        AnnounceTheme(id);
    });
}

void UITheme::UnlockItem(int id) {
    // A theme without a thumbnail is still unlocked in the list.
    if (auto item = itemDict.find(id); item != itemDict.end()) item->second->SetUnlock();
    Themes().Unlock(id);
}

void UITheme::OnApplyClick() {
    if (currentSelectedId == Themes().GetSelectId()) return;
    Themes().Selected(currentSelectedId);
    EventManager::Instance().PostMessage(MsgType::UI_Theme);
    AnalyticsSink::Current().LogEvent("Setting_Theme", std::to_string(currentSelectedId));
}

}  // namespace TorvelGame
