/*
 * Builds one theme thumbnail and switches its overlays to match a DataTheme. Create makes the
 * picture, the two lock layers and the in-use layer once; after that SetData, SetUnlock and
 * SetInUse only fill them or turn them on and off, so an item can be refilled as often as needed.
 * Create has to come first, since the setters use its objects without a check. Taps go from the
 * button to itemClickCallback with the id that SetData stored last.
 */
#include "screens/UIThemeItem.h"

#include <string>

#include "app/UIParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/DataTheme.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "services/ResManager.h"

namespace TorvelGame {

namespace {

constexpr float kFrameBorder = 16;
// Leaves a margin of 10 on each side for the frame: 240 x 412 gives a picture of 220 x 392.
constexpr platform::Vec2 kPicture{UIThemeItem::SIZE.x - 20, UIThemeItem::SIZE.y - 20};
constexpr platform::Vec2 kLockBadge{96, 96};
constexpr platform::Vec2 kInUseBadge{64, 64};

platform::GameObject* AddLayer(platform::GameObject* parent, const char* name) {
    return platform::GameObject::CreateRect(name, parent, UIThemeItem::SIZE);
}

platform::GameObject* AddShade(platform::GameObject* parent, const char* name, platform::Vec2 size, platform::Vec3 at,
                               float alpha) {
    platform::GameObject* shade = platform::GameObject::CreateRect(name, parent, size);
    shade->SetLocalPosition(at);
    auto* image = shade->AddComponent<platform::Image>();
    image->SetColor(platform::Color::Rgb8(0, 0, 0).WithAlpha(alpha));
    // A shade only darkens; the tap is left to the root's clear image.
    image->SetRaycastTarget(false);
    return shade;
}

// Shades the picture of a locked theme and carries its badge in the middle.
platform::GameObject* AddLock(platform::GameObject* parent, const char* name, const char* badge) {
    platform::GameObject* lock = AddLayer(parent, name);
    AddShade(lock, "Shade", kPicture, {}, 0.45f);
    UIParts::AddPicture(lock, "Badge", badge, kLockBadge, {0, 20});
    return lock;
}

}  // namespace

UIThemeItem* UIThemeItem::Create(platform::GameObject* parent) {
    platform::GameObject* root = platform::GameObject::CreateRect("UIThemeItem", parent, SIZE);
    // The whole thumbnail takes the tap.
    root->AddComponent<platform::Image>()->SetColor(platform::Color::Clear());
    auto* item = root->AddComponent<UIThemeItem>();
    item->button = root->AddComponent<platform::Button>();
    // The id is read when the tap comes, not when the button is made, so a refilled item reports
    // its new theme. Until a callback is set, a tap does nothing.
    item->button->onClick().Add([item] {
        if (item->itemClickCallback) item->itemClickCallback(item->id);
    });

    item->bgImage = platform::GameObject::CreateRect("Picture", root, kPicture)->AddComponent<platform::Image>();
    item->bgImage->SetRaycastTarget(false);
    // The thumbnails are read when the theme screen shows, not when it is made ahead of time.
    item->bgPicture = item->bgImage->gameObject().AddComponent<DeferredSprite>();
    UIParts::AddPicture(root, "Frame", "frame_thumbnail", SIZE)->SetSliceBorder(kFrameBorder);

    item->videoLock = AddLock(root, "VideoLock", "badge_video");
    item->winTimeLock = AddLock(root, "WinTimeLock", "badge_win");
    // The label sits just under the badge: the badge, 96 tall and centred at 20, ends at -28, and
    // the label, 44 tall and centred at -54, begins at -32.
    item->winText = UIParts::AddLabel(item->winTimeLock, "Wins", {kPicture.x - 40, 44}, {0, -54}, 34);
    item->winText->SetBold(true);

    item->inUsedGo = AddLayer(root, "InUse");
    UIParts::AddPicture(item->inUsedGo, "Frame", "frame_selected", SIZE)->SetSliceBorder(kFrameBorder);
    // Positions count from the centre, so this puts the badge 4 inside the corner: 120 - 32 - 4 =
    // 84 across and 206 - 32 - 4 = 170 up.
    const platform::Vec3 corner{SIZE.x / 2 - kInUseBadge.x / 2 - 4, SIZE.y / 2 - kInUseBadge.y / 2 - 4};
    UIParts::AddPicture(item->inUsedGo, "Badge", "badge_inuse", kInUseBadge, corner);
    // Half the picture's height less half the strip's puts the centre at -196 + 26 = -170, so the
    // strip's lower edge meets the picture's.
    platform::GameObject* strip = AddShade(item->inUsedGo, "Strip", {kPicture.x, 52}, {0, -kPicture.y / 2 + 26}, 0.55f);
    platform::Text* inUse = UIParts::AddLabel(strip, "Text", {kPicture.x - 24, 40}, {}, 28);
    inUse->SetBold(true);
    I18NManager::Instance().SetLocalizedText(*inUse, LocalizationKey::THEME_IN_USE);
    return item;
}

void UIThemeItem::SetData(const DataTheme& theme) {
    id = theme.id;
    gameObject().SetName(std::to_string(theme.id));
    // The name is copied into the loader, which may run after the theme reference is gone.
    bgPicture->Show([name = theme.thumbnail] { return ResManager::LoadThemeSprite(name); });
    SetInUse(theme.inUse);
    // Both locks go off first, so that an item filled before loses the badge of its former state;
    // an unlocked theme ends with neither.
    videoLock->SetActive(false);
    winTimeLock->SetActive(false);
    if (theme.state == DataTheme::STATE_WIN_LOCK) {
        winTimeLock->SetActive(true);
        winText->SetText(std::to_string(theme.win));
    }
    if (theme.state == DataTheme::STATE_VIDEO_LOCK) videoLock->SetActive(true);
}

// Leaves the win badge alone; that one goes when SetData is next called with the unlocked theme.
void UIThemeItem::SetUnlock() { videoLock->SetActive(false); }

void UIThemeItem::SetInUse(bool inUse) {
    selected = inUse;
    inUsedGo->SetActive(inUse);
}

}  // namespace TorvelGame
