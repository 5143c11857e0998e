/*
 * Builds one panel of the start box from a table of five entries. The orientation picks a Shape,
 * from which the button step, the panel size and the first button's place are all derived, so
 * changing a button size moves everything else with it. AddButton then makes each button, and the
 * results are handed to the item's fields by their index in the table. Clicks, fading and badge
 * visibility are left to the box that owns the panel.
 */
#include "screens/UIStartGameBoxItem.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "services/ResManager.h"
#include "table/ShareData.h"

namespace TorvelGame {
namespace {

constexpr float kPadding = 24;
constexpr float kGap = 16;
// The slice borders keep the corners of a stretched sprite from being distorted, so they belong to
// the pictures and not to the layout.
constexpr float kButtonSlice = 28;
constexpr float kPanelSlice = 36;
constexpr float kBadgeSize = 26;

// The measures that differ between the orientations; the gaps and padding are shared.
struct Shape {
    platform::Vec2 button;
    platform::Vec2 icon;
    int fontSize;
};

// Portrait stacks wide buttons with the icon beside the text; landscape sets tiles in a row, icon above text.
Shape ShapeFor(bool landscape) { return landscape ? Shape{{210, 150}, {54, 54}, 24} : Shape{{480, 88}, {46, 46}, 28}; }

// One row of the button table: the object's name, the face sprite, the icon sprite, the text's
// localisation key, and whether a badge is made.
struct Entry {
    const char* name;
    const char* picture;
    const char* icon;
    const char* key;
    bool badge;
};

// The badge stays null for an entry without one, so only the new game and daily parts may be used
// for a badge.
struct ButtonParts {
    platform::Button* button = nullptr;
    platform::GameObject* badge = nullptr;
};

// Places the button with its centre at the given point of the panel. The icon, text and badge are
// children placed from the button's own centre, so they move and fade with it.
ButtonParts AddButton(platform::GameObject* panel, const Entry& entry, platform::Vec3 at, bool landscape) {
    const Shape shape = ShapeFor(landscape);
    platform::GameObject* object = platform::GameObject::CreateRect(entry.name, panel, shape.button);
    object->SetLocalPosition(at);
    auto* face = object->AddComponent<platform::Image>();
    face->SetSprite(ResManager::LoadUISprite(entry.picture));
    face->SetSliceBorder(kButtonSlice);
    auto* button = object->AddComponent<platform::Button>();
    object->AddComponent<platform::CanvasGroup>();  // fades the whole button when it is off

    platform::GameObject* iconObject = platform::GameObject::CreateRect("Icon", object, shape.icon);
    // In portrait the icon's centre is 56 in from the left edge: -240 + 56 = -184, so it covers
    // -207 to -161.
    iconObject->SetLocalPosition(landscape ? platform::Vec3{0, 24} : platform::Vec3{-shape.button.x / 2 + 56, 0});
    auto* iconImage = iconObject->AddComponent<platform::Image>();
    iconImage->SetSprite(ResManager::LoadUISprite(entry.icon));
    // The icon, text and badge ignore the pointer, so a press on them reaches the button's face.
    iconImage->SetRaycastTarget(false);

    // The portrait text is 480 - 128 = 352 wide around x = 40, so it covers -136 to 216 and stays
    // clear of the icon, which ends at -161.
    const platform::Vec2 textSize =
        landscape ? platform::Vec2{shape.button.x - 16, 40} : platform::Vec2{shape.button.x - 128, shape.button.y - 16};
    platform::GameObject* textObject = platform::GameObject::CreateRect("Text", object, textSize);
    textObject->SetLocalPosition(landscape ? platform::Vec3{0, -38} : platform::Vec3{40, 0});
    auto* text = textObject->AddComponent<platform::Text>();
    text->SetFontSize(shape.fontSize);
    text->SetBestFit(true);
    text->SetRaycastTarget(false);
    I18NManager::Instance().SetLocalizedText(*text, entry.key);

    if (!entry.badge) return {button};
    platform::GameObject* badge = platform::GameObject::CreateRect("Tip", object, {kBadgeSize, kBadgeSize});
    // Near the top right corner: (230, 34) in portrait. Being 26 wide, the dot reaches x = 243 and
    // sticks out 3 past the button's edge at 240.
    badge->SetLocalPosition({shape.button.x / 2 - 10, shape.button.y / 2 - 10});
    auto* dot = badge->AddComponent<platform::Image>();
    dot->SetSprite(ResManager::LoadUISprite("badge_dot"));
    dot->SetRaycastTarget(false);
    badge->SetActive(false);  // until the box's refresh says otherwise
    return {button, badge};
}

}  // namespace

UIStartGameBoxItem* UIStartGameBoxItem::Create(platform::GameObject* parent, const char* name, bool landscape) {
    // The order is both the order on screen and the index used below to fill the fields, so moving
    // a row means changing those indices too.
    const Entry entries[] = {
        {"NewGameButton", "button_green", "icon_newgame", LocalizationKey::START_NEW_GAME, true},
        {"ReplayButton", "button_blue", "icon_replay", LocalizationKey::START_REPLAY, false},
        {"StatisticsButton", "button_orange", "icon_statistics", LocalizationKey::START_STATISTICS, false},
        {"DailyButton", "button_blue", "icon_daily", LocalizationKey::MENU_DAILY, true},
        {"WatchSolutionButton", "button_green", "icon_play", LocalizationKey::START_WATCH_SOLUTION, false},
    };
    // Must equal the number of entries: a smaller count drops buttons, a larger one reads past the
    // table.
    constexpr int kCount = 5;
    const Shape shape = ShapeFor(landscape);
    // The vertical step is negative because y grows upwards and the first entry goes on top.
    const platform::Vec2 step =
        landscape ? platform::Vec2{shape.button.x + kGap, 0} : platform::Vec2{0, -(shape.button.y + kGap)};
    // Portrait: 88 + 4 * 104 = 504 high, and 552 with padding. Landscape: 210 + 4 * 226 = 1114
    // wide, and 1162 with padding. Subtracting the negative y step makes the height grow.
    const platform::Vec2 content{shape.button.x + step.x * (kCount - 1), shape.button.y - step.y * (kCount - 1)};
    const platform::Vec2 size{content.x + 2 * kPadding, content.y + 2 * kPadding};

    // Sits just above the menu bar, over its start button's side of the table; in landscape the score bar lies
    // on the menu bar, and the box keeps above it.
    platform::GameObject* root = platform::GameObject::CreateRect(name, parent, size);
    // Anchor and pivot are both at the bottom centre, so the position set next is that of the
    // panel's lower edge.
    root->SetRect({size, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}});
    const int below = ShareData::MENU_BAR_HEIGHT + (landscape ? ShareData::TOP_HEIGHT : 0);
    root->SetLocalPosition({0, below + 12.0f});
    auto* panel = root->AddComponent<platform::Image>();
    panel->SetSprite(ResManager::LoadUISprite("panel_dialog"));
    panel->SetSliceBorder(kPanelSlice);
    auto* item = root->AddComponent<UIStartGameBoxItem>();

    // Centre of the first button, with the content centred on the root. Portrait starts at (0,
    // 208) and goes down to -208; landscape starts at (-452, 0) and ends at 452.
    const platform::Vec2 first{-content.x / 2 + shape.button.x / 2, content.y / 2 - shape.button.y / 2};
    ButtonParts parts[kCount];
    for (int i = 0; i < kCount; ++i) {
        const platform::Vec3 at{first.x + step.x * i, first.y + step.y * i};
        parts[i] = AddButton(root, entries[i], at, landscape);
    }
    item->newGameButton = parts[0].button;
    item->replayButton = parts[1].button;
    item->statisticsButton = parts[2].button;
    item->dailyButton = parts[3].button;
    item->watchSolutionButton = parts[4].button;
    item->newGameTipGameObj = parts[0].badge;
    item->dailyTipGameObj = parts[3].badge;
    return item;
}

}  // namespace TorvelGame
