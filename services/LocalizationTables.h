#pragma once

#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Listeners.h"

namespace TorvelGame {

// The texts of every language by key, read from CSV tables, with the current language and listeners told
// when it changes. Each table has a "Key" column and one column per language id ("English", "Japanese",
// ...); the tables of a folder are one table split by screen, so a key may appear in one of them only.
class LocalizationTables {
public:
    static constexpr const char* KEY_COLUMN = "Key";

    // Replaces the texts by those of every ".csv" file of the folder; a missing folder or a file without
    // a "Key" column is logged and skipped.
    void Load(const std::string& folder);
    // Adds one table; `name` is for the log. A key already known is logged and keeps its first texts.
    void AddTable(std::string_view name, std::istream& csv);

    // The language columns in the order first seen.
    const std::vector<std::string>& languages() const { return languages_; }
    std::vector<std::string> keys() const;

    const std::string& currentLanguage() const { return current_; }
    // Listeners run when the language differs from the current one.
    void SetCurrentLanguage(const std::string& language);
    int AddChangeListener(std::function<void()> listener) { return changed_.Add(std::move(listener)); }
    void RemoveChangeListener(int id) { changed_.Remove(id); }

    // The key's text in the language (an empty cell is an empty text); none when either is unknown or
    // the key's row has no cell for the language.
    std::optional<std::string> Find(std::string_view key, std::string_view language) const;
    // The key's text in the current language. An empty key, a language without a column or a key without
    // a text is a logged error and gives the key itself, so a screen shows something recognisable.
    std::string Localize(std::string_view key) const;

private:
    std::vector<std::string> languages_;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> texts_;
    std::string current_;
    platform::Listeners<> changed_;
};

}  // namespace TorvelGame
