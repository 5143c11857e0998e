#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/SingleInstance.h"
#include "platform/Strings.h"
#include "services/GameSelected.h"
#include "services/LocalizationTables.h"

namespace platform {
class Text;
}

namespace TorvelGame {

// The game's front to the localisation tables: chooses the language at start, switches it, looks texts up
// by key and names the modes. Texts of the scene that carry a localisation key follow every change.
class I18NManager : public platform::SingleInstance<I18NManager> {
public:
    // The tables' folder in the resources.
    static constexpr const char* LOCALIZATION_FOLDER = "Localization";

    // Reads the tables, then takes the stored language, else the device's when it is supported, else
    // English. A stored language that is not supported counts as none.
    void InitLanguage();
    // Makes the language current (change listeners run when it differs) and stores it.
    void SetLanguage(const std::string& language);
    const std::string& GetLanguage() const { return tables_.currentLanguage(); }
    const std::vector<std::string>& GetSuportLanguages() const;
    // The name the languages screen shows; empty for an unsupported id.
    std::string GetSuportLanguageDesc(std::string_view id) const;

    // A missing key or language is logged and gives the key itself.
    std::string Localize(std::string_view key) const { return tables_.Localize(key); }
    // The text used as a format: "{0}", "{1}", ... take the arguments.
    template <class... Args>
    std::string Localize(std::string_view key, const Args&... args) const {
        return platform::Format(Localize(key), args...);
    }

    // Runs the callback after every language change; returns an id for RemoveLocalizationChanged.
    int HandleLocalizationChanged(std::function<void()> callback) {
        return tables_.AddChangeListener(std::move(callback));
    }
    void RemoveLocalizationChanged(int id) { tables_.RemoveChangeListener(id); }

    // The mode's title (by difficulty 1, 2, 4, 10, 11 or by mode); none for any other value.
    std::optional<std::string> GetSuitTitleByDifficulty(int difficulty) const;
    std::optional<std::string> GetSuitTitleByGameSelected(GameSelected mode) const;

    // Gives the text its key and its text in the current language; from then on it follows each change.
    void SetLocalizedText(platform::Text& text, std::string key) const;

    const LocalizationTables& tables() const { return tables_; }

    void OnSingletonInit();

private:
    friend class platform::SingleInstance<I18NManager>;
    I18NManager() = default;
    // Every text of the scene with a key, active or not, takes its key's text.
    void RelocalizeScene() const;

    LocalizationTables tables_;
};

}  // namespace TorvelGame
