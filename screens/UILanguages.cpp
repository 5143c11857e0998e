/*
 * Fills a grid with one row per supported language and holds the choice in currentSelectedId until
 * the screen has closed. A tap only moves the mark and starts the closing; AfterClose then
 * compares the choice with the stored language and makes the switch. BeforeShow sets the choice
 * back to the stored language, so that an earlier choice cannot linger into the next opening.
 */
#include "screens/UILanguages.h"

#include "app/UIParts.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"
#include "player/AnalyticsSink.h"
#include "screens/UILanguagesItem.h"
#include "services/EventManager.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "services/MsgType.h"
#include "services/SettingManager.h"

namespace TorvelGame {

namespace {

constexpr float kGap = 12;

}  // namespace

UILanguages* UILanguages::Create(platform::GameObject* parent) {
    platform::GameObject* root = UIFloatDialog::CreateFrame(parent, "UILanguages", LocalizationKey::OPTION_LANGUAGE);
    auto* screen = root->AddComponent<UILanguages>();
    screen->gridTrans = platform::GameObject::CreateRect("Grid", root->Find("Panel/Content"), {});
    // No extra size over anchors from 0 to 1: the grid fills the panel's content, whatever its
    // size.
    screen->gridTrans->SetRect({{0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
    return screen;
}

void UILanguages::Init() {
    UIFloatDialog::Init();
    LoadItems();
}

void UILanguages::LoadItems() {
    const I18NManager& i18n = I18NManager::Instance();
    for (const std::string& id : i18n.GetSuportLanguages()) {
        UILanguagesItem* item = UILanguagesItem::Create(gridTrans);
        item->gameObject().SetActive(true);
        item->gameObject().SetName(id);
        item->id = id;
        item->titleText->SetText(i18n.GetSuportLanguageDesc(id));
        item->selectedCallback = [this](const std::string& selected) { OnItemSelected(selected); };
        itemDict[id] = item;
    }
    currentSelectedId = SettingManager::Instance().GetLanguage();
    UpdateItemSelected(currentSelectedId);
}

void UILanguages::Layout() {
    UIFloatDialog::Layout();
    UIParts::ArrangeGrid(*gridTrans, kGap);
}

void UILanguages::BeforeShow() {
    currentSelectedId = SettingManager::Instance().GetLanguage();
    UpdateItemSelected(currentSelectedId);
}

void UILanguages::UpdateItemSelected(const std::string& id) {
    platform::LogDebug("语言id" + id);
    for (auto& [itemId, item] : itemDict) {
        platform::LogDebug("语言itemId" + itemId);
        if (itemId == id) platform::LogDebug("当前选中的语言id" + id);
        item->SetSelected(itemId == id);
    }
}

void UILanguages::OnItemSelected(const std::string& id) {
    // A tap on the row already marked needs no new marks, but it still closes the screen.
    if (id != currentSelectedId) {
        currentSelectedId = id;
        UpdateItemSelected(id);
    }
    Close(true);
}

void UILanguages::AfterClose() {
    // Without a new choice the two ids are equal, and neither a message nor an analytics event
    // goes out.
    if (currentSelectedId == SettingManager::Instance().GetLanguage()) return;
    // The switch comes before the messages, so that listeners which read their texts again get the
    // new language.
    I18NManager::Instance().SetLanguage(currentSelectedId);
    EventManager::Instance().PostMessage(MsgType::UI_Setting_Language_Changed);
    AnalyticsSink::Current().LogEvent("Setting_Language", currentSelectedId);
    EventManager::Instance().PostMessage(MsgType::UI_ModeText);
}

}  // namespace TorvelGame
