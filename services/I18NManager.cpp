/*
 * Chooses the game's language and turns keys into shown text on top of LocalizationTables.
 * InitLanguage loads the tables and picks a language; SetLanguage stores it and hands it to
 * tables_, whose change listeners rewrite the scene's keyed texts through RelocalizeScene. The
 * built-in language list, not the loaded tables, decides which ids are accepted at start, and a
 * small mode table maps modes and difficulties to title keys.
 */
#include "services/I18NManager.h"

#include <algorithm>

#include "platform/Device.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Text.h"
#include "services/LocalizationKey.h"
#include "services/SettingManager.h"

namespace TorvelGame {
namespace {

// The language ids, in the languages screen's order, with the names shown there.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kSuportLanguageDict{{
    {"ChineseSimplified", "简体中文"},
    {"English", "English"},
    {"ChineseTraditional", "繁體中文"},
    {"French", "Français"},
    {"German", "Deutsch"},
    {"Korean", "한국어"},
    {"Portuguese", "Português"},
    {"Russian", "русский"},
    {"Spanish", "Español"},
    {"Japanese", "日本語"},
    {"Indonesian", "Indonesia"},
    {"Filipino", "Filipino"},
    {"Malay", "Bahasa Melayu"},
}};

constexpr const char* kFallbackLanguage = "English";

struct ModeTitle {
    GameSelected mode;
    int difficulty;
    const char* key;
};
// Difficulty is a number of its own, not the enum's value: Expert is 3 as a GameSelected but 2
// here, and difficulty 3 matches no row, so its title is nullopt.
constexpr std::array<ModeTitle, 5> kModeTitles{{
    {GameSelected::Medium, 1, LocalizationKey::OPTION_CLASSICS_EASY},
    {GameSelected::Expert, 2, LocalizationKey::OPTION_CLASSICS_EXPERT},
    {GameSelected::Master, 4, LocalizationKey::OPTION_CLASSICS_MASTER},
    {GameSelected::Simple, 10, LocalizationKey::OPTION_ZANDOR1},
    {GameSelected::Nomal, 11, LocalizationKey::OPTION_ZANDOR2},
}};

// Exact match, case included: "english" does not count as "English".
bool IsSupported(std::string_view id) {
    return std::any_of(kSuportLanguageDict.begin(), kSuportLanguageDict.end(),
                       [id](auto& entry) { return entry.first == id; });
}

}  // namespace

// The listener's id is not kept, so it is never removed; capturing this holds because tables_,
// which keeps the callback, is a member of the same object.
void I18NManager::OnSingletonInit() {
    // Registered first, so that the scene's texts are current when the other listeners run.
    tables_.AddChangeListener([this] { RelocalizeScene(); });
}

void I18NManager::InitLanguage() {
    platform::Runtime& runtime = platform::Runtime::Current();
    // Loaded before a language is set, since the change listeners localize the scene at once and
    // would otherwise find no texts.
    tables_.Load(runtime.folders().resourcesDir() + "/" + LOCALIZATION_FOLDER);
    std::string stored = SettingManager::Instance().GetLanguage();
    if (!stored.empty() && IsSupported(stored)) {
        SetLanguage(stored);
        return;
    }
    if (!stored.empty()) platform::LogWarning(platform::Format("I18N: stored language {0} is not supported", stored));
    const std::string& system = runtime.device().systemLanguage();
    // SetLanguage also writes the setting, so the id chosen here replaces a missing or unsupported
    // stored one.
    SetLanguage(IsSupported(system) ? system : kFallbackLanguage);
}

void I18NManager::SetLanguage(const std::string& language) {
    // Stored first, so that listeners reading the setting see the new language.
    SettingManager::Instance().SetLanguage(language);
    tables_.SetCurrentLanguage(language);
}

const std::vector<std::string>& I18NManager::GetSuportLanguages() const {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> list;
        for (auto& [id, name] : kSuportLanguageDict) list.emplace_back(id);
        return list;
    }();
    return ids;
}

std::string I18NManager::GetSuportLanguageDesc(std::string_view id) const {
    for (auto& [known, name] : kSuportLanguageDict)
        if (known == id) return std::string(name);
    return {};
}

std::optional<std::string> I18NManager::GetSuitTitleByDifficulty(int difficulty) const {
    for (auto& title : kModeTitles)
        if (title.difficulty == difficulty) return Localize(title.key);
    return std::nullopt;
}

std::optional<std::string> I18NManager::GetSuitTitleByGameSelected(GameSelected mode) const {
    for (auto& title : kModeTitles)
        if (title.mode == mode) return Localize(title.key);
    return std::nullopt;
}

void I18NManager::SetLocalizedText(platform::Text& text, std::string key) const {
    // Screens built before the language is chosen get their text when it is.
    if (!GetLanguage().empty()) text.SetText(Localize(key));
    // Comes last because it moves key away, which Localize above still reads.
    text.SetLocalizationKey(std::move(key));
}

void I18NManager::RelocalizeScene() const {
    std::vector<platform::Text*> texts;
    for (auto& root : platform::CurrentScene().roots()) root->GetComponentsInChildren(texts, true);
    for (platform::Text* text : texts)
        if (!text->localizationKey().empty()) text->SetText(Localize(text->localizationKey()));
}

}  // namespace TorvelGame
