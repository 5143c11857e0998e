/*
 * Builds the theme catalogue from a shipped resource and lays the player's stored unlocks and
 * choice over it. Load must come first, since the lookups and the changes work on the list it
 * fills. Unlock and Selected alter that list and save at once. The card style and background
 * getters go through GetCurrentTheme, so they agree on one theme. Pointers handed out point into
 * the list and hold only until it is loaded into again.
 */
#include "player/DataThemeList.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Strings.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"
#include "services/ResManager.h"

namespace TorvelGame {

namespace {

// The reading keeps only the integer ids.
std::vector<int> ReadUnlockedIds() {
    std::optional<nlohmann::json> stored = PlayerPrefsHelper::GetJson(PrefsKey::Setting_ThemeUnLockIds);
    return stored ? stored->get<std::vector<int>>() : std::vector<int>{};
}

}  // namespace

void DataThemeList::Load(int totalWin) {
    const std::string themeStr = ResManager::ReadTextFile(THEME_RESOURCE).value_or("");
    platform::LogDebug("themeStr: " + themeStr);
    // A missing and an empty resource both end here, before the preferences are read, so
    // `selectId` keeps the value it had.
    if (themeStr.empty()) return;

    std::vector<DataTheme> tempList;
    try {
        tempList = nlohmann::ordered_json::parse(themeStr).get<std::vector<DataTheme>>();
    } catch (const nlohmann::json::exception& error) {
        // A broken resource leaves the catalogue empty, as a missing one does, instead of stopping the game.
        platform::LogError(std::string("theme resource unreadable: ") + error.what());
        return;
    }
    platform::LogDebug("tempList: " + std::to_string(tempList.size()));
    themeList.insert(themeList.end(), tempList.begin(), tempList.end());
    // Stable, so themes with equal `sort` keep the order of the resource.
    std::stable_sort(themeList.begin(), themeList.end(),
                     [](const DataTheme& a, const DataTheme& b) { return a.sort < b.sort; });

    const std::vector<int> unlockedIds = ReadUnlockedIds();
    selectId = PlayerPrefsHelper::GetInt(PrefsKey::Setting_ThemeId);
    for (DataTheme& theme : themeList) {
        const bool storedUnlock = std::find(unlockedIds.begin(), unlockedIds.end(), theme.id) != unlockedIds.end();
        // Wins lift only a win lock: with 12 wins a theme asking 10 opens and one asking 15 stays
        // locked. A video lock opens here only through a stored id.
        if (storedUnlock || (theme.state == DataTheme::STATE_WIN_LOCK && totalWin >= theme.win)) {
            theme.state = DataTheme::STATE_UNLOCKED;
        }
        // Overwrites whatever `inUse` the resource carried, so the stored id alone decides.
        theme.inUse = theme.id == selectId;
    }
    // An id that no theme has reads as the theme that dresses the table, so that the theme screen marks it.
    if (!themeList.empty() && !GetTheme(selectId)) {
        platform::LogWarning(platform::Format("theme id {0} is not in the catalogue; theme {1} is used",
                                              selectId, themeList.front().id));
        selectId = themeList.front().id;
        themeList.front().inUse = true;
    }
}

void DataThemeList::Save() const {
    nlohmann::json ids = nlohmann::json::array();
    for (const DataTheme& theme : themeList) {
        // Every unlocked theme is listed, also those opened by wins during Load. Once saved, such
        // a theme stays open even if the win total is later reset.
        if (theme.state == DataTheme::STATE_UNLOCKED) ids.push_back(theme.id);
    }
    PlayerPrefsHelper::SaveString(PrefsKey::Setting_ThemeUnLockIds, ids.dump());
    PlayerPrefsHelper::SaveInt(PrefsKey::Setting_ThemeId, selectId);
}

void DataThemeList::Unlock(int id) {
    for (DataTheme& theme : themeList) {
        if (theme.id != id) continue;
        theme.state = DataTheme::STATE_UNLOCKED;
        // Saving happens only on a match; an unknown id changes and writes nothing.
        Save();
    }
}

void DataThemeList::Selected(int id) {
    selectId = id;
    // Clears the old mark in the same pass. An id that no theme has leaves none marked, and
    // GetCurrentTheme then falls back to the first theme.
    for (DataTheme& theme : themeList) theme.inUse = theme.id == id;
    Save();
}

const DataTheme* DataThemeList::GetCurrentTheme() const {
    if (themeList.empty()) return nullptr;
    auto inUse = std::find_if(themeList.begin(), themeList.end(), [](const DataTheme& t) { return t.inUse; });
    return inUse != themeList.end() ? &*inUse : &themeList.front();
}

const DataTheme* DataThemeList::GetTheme(int id) const {
    auto found = std::find_if(themeList.begin(), themeList.end(), [id](const DataTheme& t) { return t.id == id; });
    return found != themeList.end() ? &*found : nullptr;
}

// Load has already opened the themes its total paid for, so a hit is normally one reached since
// then. The theme stays locked until Unlock is called with its id.
const DataTheme* DataThemeList::FindThemeUnlockedByWins(int totalWin) const {
    auto found = std::find_if(themeList.begin(), themeList.end(), [totalWin](const DataTheme& t) {
        return t.state == DataTheme::STATE_WIN_LOCK && t.win <= totalWin;
    });
    return found != themeList.end() ? &*found : nullptr;
}

int DataThemeList::GetCardStyle() const {
    const DataTheme* theme = GetCurrentTheme();
    return theme ? theme->cardStyle : 0;
}

std::string DataThemeList::GetGameBg() const {
    const DataTheme* theme = GetCurrentTheme();
    return theme ? theme->gameBg : std::string();
}

std::string DataThemeList::GetCardBg() const {
    const DataTheme* theme = GetCurrentTheme();
    return theme ? theme->cardBg : std::string();
}

}  // namespace TorvelGame
