/*
 * Supplies the small building blocks of the screens and works out their geometry. AddPicture and
 * AddLabel make the basic pieces, from which AddPanelButton and AddChoiceRow compose larger ones.
 * The buttons come back without a handler, which the caller adds. AddGridAbovePanelButton reserves
 * the room that AddPanelButton takes up, and ArrangeGrid spreads children over whatever rectangle
 * a grid has at the time of the call.
 */
#include "app/UIParts.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PlainControls.h"
#include "services/I18NManager.h"
#include "services/ResManager.h"

namespace TorvelGame {

platform::Image* UIParts::AddPicture(platform::GameObject* parent, const char* name, const char* sprite,
                                     platform::Vec2 size, platform::Vec3 at, std::string_view folder) {
    platform::GameObject* object = platform::GameObject::CreateRect(name, parent, size);
    object->SetLocalPosition(at);
    auto* image = object->AddComponent<platform::Image>();
    image->SetSprite(ResManager::LoadAtlasSprite(folder, sprite));
    image->SetRaycastTarget(false);
    return image;
}

platform::Text* UIParts::AddLabel(platform::GameObject* parent, const char* name, platform::Vec2 size,
                                  platform::Vec3 at, int fontSize, platform::TextAlign align) {
    // Starts with empty text; the caller sets it or binds it to a localized key.
    platform::Text* text = platform::PlainControls::AddLabel(parent, name, "", size, at, fontSize);
    text->SetAlignment(align);
    return text;
}

// Tries each column count and keeps the one with the largest scale. Five items of 100 by 100 with
// gap 20 in 360 by 240 get scale 0.67 in two columns, 1 in three and 0.75 in four, so three
// columns win. The items then stand at x -120, 0 and 120, the rows at y 60 and -60, and the short
// last row fills from the left.
void UIParts::ArrangeGrid(platform::GameObject& grid, float gap) {
    std::vector<platform::GameObject*> items;
    for (const auto& child : grid.children())
        if (child->activeSelf()) items.push_back(child.get());
    if (items.empty()) return;
    const int count = static_cast<int>(items.size());
    const platform::Vec2 area = grid.RectSize();
    // The first active child's size stands for the others, so mixed sizes would overlap or leave
    // uneven gaps.
    const platform::Vec2 item = items.front()->RectSize();
    const float cellWidth = item.x + gap, cellHeight = item.y + gap;
    int bestColumns = 1;
    float bestScale = 0;
    for (int columns = 1; columns <= count; ++columns) {
        // Division rounded up: 5 items in 3 columns need (5 + 2) / 3 = 2 rows.
        const int rows = (count + columns - 1) / columns;
        const float scale = std::min({1.0f, area.x / (columns * cellWidth), area.y / (rows * cellHeight)});
        // Strictly greater, so on a tie the smaller number of columns stays. In a grid without
        // area nothing beats 0, and the items are scaled to nothing.
        if (scale > bestScale) {
            bestScale = scale;
            bestColumns = columns;
        }
    }
    const int rows = (count + bestColumns - 1) / bestColumns;
    for (int i = 0; i < count; ++i) {
        const int column = i % bestColumns, row = i / bestColumns;
        const float x = (column - (bestColumns - 1) / 2.0f) * cellWidth * bestScale;
        // y grows upwards, so row 0 gets the highest position.
        const float y = ((rows - 1) / 2.0f - row) * cellHeight * bestScale;
        items[i]->SetLocalPosition({x, y});
        items[i]->SetLocalScale({bestScale, bestScale, 1});
    }
}

platform::Button* UIParts::AddPanelButton(platform::GameObject* content, const char* name, const char* sprite,
                                          const char* titleKey) {
    platform::GameObject* object = platform::GameObject::CreateRect(name, content, {});
    object->SetRect({PANEL_BUTTON, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}});
    object->AddComponent<platform::Image>()->SetSprite(ResManager::LoadUISprite(sprite));
    platform::Text* label = AddLabel(object, "Text", {PANEL_BUTTON.x - 30, PANEL_BUTTON.y - 16}, {0, 3}, 32);
    label->SetBold(true);
    I18NManager::Instance().SetLocalizedText(*label, titleKey);
    return object->AddComponent<platform::Button>();
}

platform::GameObject* UIParts::AddGridAbovePanelButton(platform::GameObject* content, float gap) {
    platform::GameObject* grid = platform::GameObject::CreateRect("Grid", content, {});
    // Shorter than the content by the button and the gap, then raised by half of that, so the
    // whole cut is at the bottom. With gap 16 the grid loses 100 and moves up 50.
    grid->SetRect({{0, -(PANEL_BUTTON.y + gap)}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
    grid->SetLocalPosition({0, (PANEL_BUTTON.y + gap) / 2});
    return grid;
}

UIParts::ChoiceRow UIParts::AddChoiceRow(platform::GameObject& row, float markSize) {
    // The row must have its final size by now: the title and marks are placed from it once and do
    // not follow a later change.
    const platform::Vec2 size = row.RectSize();
    auto* background = row.AddComponent<platform::Image>();
    background->SetSprite(ResManager::LoadUISprite("row_bg"));
    background->SetSliceBorder(14);
    ChoiceRow parts;
    parts.button = row.AddComponent<platform::Button>();
    // For a row 580 wide and marks of 40 the title gets 580 - 80 - 48 = 452, from x -266 to 186.
    // The marks are centred at 250 and span 230 to 270.
    const float titleWidth = size.x - 2 * markSize - 48;
    parts.title = AddLabel(&row, "Title", {titleWidth, size.y - 8}, {-size.x / 2 + 24 + titleWidth / 2, 0}, 30,
                           platform::TextAlign::MiddleLeft);
    parts.title->SetColor(PANEL_INK);
    const platform::Vec3 markAt{size.x / 2 - markSize, 0};
    parts.selected = AddPicture(&row, "Selected", "radio_on", {markSize, markSize}, markAt);
    parts.unSelected = AddPicture(&row, "UnSelected", "radio_off", {markSize, markSize}, markAt);
    // Both marks share one place, so whoever changes the choice must switch the two together.
    parts.selected->gameObject().SetActive(false);
    return parts;
}

}  // namespace TorvelGame
