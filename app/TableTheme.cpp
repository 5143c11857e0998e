/*
 * Applies the player's theme to the table background and the cards. UpdateGameTheme finds the
 * background by its tag, swaps it if needed and remembers it; the orientation methods reach it
 * through that reference, so they do nothing until one has been found.
 */
#include "app/TableTheme.h"

#include "app/ThemeOrientation.h"
#include "app/UIGameBgItem.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "player/PlayerManager.h"
#include "services/ResManager.h"
#include "table/Card.h"
#include "table/ShareData.h"

namespace TorvelGame {

void TableTheme::UpdateGameTheme(bool landscape) {
    const std::string gameBg = PlayerManager::Instance().GetThemeList().GetGameBg();
    platform::LogInfo("gameBg : " + gameBg);
    if (platform::GameObject* shown = platform::CurrentScene().FindWithTag(UIGameBgItem::TAG)) {
        currentThemeGameObj = shown;
        // The object's name is compared with the theme's, so an empty or equal name keeps the
        // present background. It also stays when Create gives no replacement.
        if (!gameBg.empty() && gameBg != shown->name()) {
            if (platform::GameObject* replacement = UIGameBgItem::Create(gameBg, shown->parent())) {
                // Drawn where the old one was: behind the table.
                replacement->SetSiblingIndex(shown->GetSiblingIndex());
                currentThemeGameObj = replacement;
                shown->SetActive(false);
                // Detached only now, since the parent and sibling index were needed to place the
                // replacement.
                shown->SetParent(nullptr, false);
                platform::GameObject::Destroy(shown);
            }
        }
    }
    if (platform::GameObject* current = currentThemeGameObj.get()) current->SetActive(true);
    UpdateThemeOrientation(landscape);
}

ThemeOrientation* TableTheme::Versions() const {
    // The reference is weak, so a background destroyed elsewhere is treated as none.
    platform::GameObject* current = currentThemeGameObj.get();
    return current ? current->GetComponent<ThemeOrientation>() : nullptr;
}

void TableTheme::UpdateThemeOrientation(bool landscape) const {
    if (ThemeOrientation* versions = Versions()) versions->SetScreenOrientation(landscape);
}

void TableTheme::PrepareOrientation(bool landscape) const {
    if (ThemeOrientation* versions = Versions()) versions->Prepare(landscape);
}

void TableTheme::UpdateCardStyle() {
    const DataThemeList& themes = PlayerManager::Instance().GetThemeList();
    platform::SpritePtr back = ResManager::LoadCardSprite(themes.GetCardBg());
    for (Card* card : ShareData::registry().cards) {
        card->Style = themes.GetCardStyle();
        card->SetCardImage();
        // If the back sprite does not load, the cards still take the face style but are given no
        // new back.
        if (back) card->SetCardBackStyle(back);
    }
}

}  // namespace TorvelGame
