/*
 * Builds settings rows out of platform UI objects, with every position measured from the row's
 * centre. A caller makes a row first and then hangs a switch, stacked choices or a button on it.
 * Those controls share one right edge, so they line up from row to row. Switches and choices come
 * from the same toggle helper and differ only in pictures, sizes and the group. Nothing is kept
 * here: the objects belong to the tree under the given parent, and the caller gets plain pointers
 * to them.
 */
#include "screens/OptionRows.h"

#include "app/UIParts.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "services/ResManager.h"

namespace TorvelGame {

namespace {

constexpr platform::Vec2 kRow = OptionRows::ROW;
constexpr float kTitleWidth = 250;
constexpr platform::Vec2 kSwitch{104, 56};
// Choices stand one above the other, so that long names keep a legible size.
constexpr platform::Vec2 kChoice{300, 44};
constexpr platform::Vec2 kRadio{38, 38};
// With the right edge at 604 / 2 - 20 = 282, a button covers 32 to 282 and a choice -18 to 282.
// The title ends at -28, so widening a choice by more than 10 would run it into the title.
constexpr platform::Vec2 kRowButton{250, 70};
// Where a row's controls end, from its centre.
constexpr float kControlsRight = kRow.x / 2 - 20;

// A switch whose picture is `off` and which shows `on` over it while it is on; its whole rectangle takes the tap.
platform::Toggle* AddToggle(platform::GameObject* parent, const char* name, platform::Vec2 size, platform::Vec3 at,
                            const char* off, const char* on, platform::Vec2 pictureSize, platform::Vec3 pictureAt) {
    platform::GameObject* object = platform::GameObject::CreateRect(name, parent, size);
    object->SetLocalPosition(at);
    // The radio picture covers only 38 of a choice's 300 units of width; this colourless image
    // spans the rest.
    object->AddComponent<platform::Image>()->SetColor(platform::Color::Clear());
    auto* toggle = object->AddComponent<platform::Toggle>();
    UIParts::AddPicture(object, "Background", off, pictureSize, pictureAt);
    // Added after "Background" with the same size and place, so that it covers the off picture
    // exactly.
    toggle->SetGraphic(UIParts::AddPicture(object, "Checkmark", on, pictureSize, pictureAt));
    return toggle;
}

}  // namespace

platform::GameObject* OptionRows::AddRow(platform::GameObject* parent, const char* name, platform::Text** title) {
    platform::GameObject* row = platform::GameObject::CreateRect(name, parent, kRow);
    auto* background = row->AddComponent<platform::Image>();
    background->SetSprite(ResManager::LoadUISprite("row_bg"));
    background->SetSliceBorder(14);
    *title = UIParts::AddLabel(row, "Title", {kTitleWidth, kRow.y - 20}, {-kRow.x / 2 + 24 + kTitleWidth / 2, 0}, 30,
                               platform::TextAlign::MiddleLeft);
    (*title)->SetColor(UIParts::PANEL_INK);
    return row;
}

platform::Toggle* OptionRows::AddSwitch(platform::GameObject* row, const char* name) {
    return AddToggle(row, name, kSwitch, {kControlsRight - kSwitch.x / 2, 0}, "toggle_off", "toggle_on", kSwitch, {});
}

float OptionRows::ChoiceHeight() { return kChoice.y; }

platform::Toggle* OptionRows::AddChoice(platform::GameObject* row, const char* name, float y,
                                        platform::ToggleGroup* group, platform::Text** label) {
    // The mark sits flush with the choice's left edge: -300 / 2 + 38 / 2 = -131. The label, 254
    // wide around 23, then starts 8 units after it.
    const platform::Vec3 radioAt{-kChoice.x / 2 + kRadio.x / 2, 0};
    const platform::Vec3 at{kControlsRight - kChoice.x / 2, y};
    platform::Toggle* toggle = AddToggle(row, name, kChoice, at, "radio_off", "radio_on", kRadio, radioAt);
    *label = UIParts::AddLabel(&toggle->gameObject(), "Text", {kChoice.x - kRadio.x - 8, kChoice.y - 4},
                               {kRadio.x / 2 + 4, 0}, 26, platform::TextAlign::MiddleLeft);
    (*label)->SetColor(UIParts::PANEL_INK);
    // ToggleGroupExtension looks only at direct children of the group's object, so a group read
    // through it has to sit on this row.
    toggle->SetGroup(group);
    return toggle;
}

platform::Button* OptionRows::AddRowButton(platform::GameObject* row, const char* name, platform::Text** label) {
    platform::GameObject* object = platform::GameObject::CreateRect(name, row, kRowButton);
    object->SetLocalPosition({kControlsRight - kRowButton.x / 2, 0});
    object->AddComponent<platform::Image>()->SetSprite(ResManager::LoadUISprite("button_blue"));
    *label = UIParts::AddLabel(object, "Text", {kRowButton.x - 24, kRowButton.y - 18}, {0, 3}, 28);
    (*label)->SetBold(true);
    return object->AddComponent<platform::Button>();
}

}  // namespace TorvelGame
