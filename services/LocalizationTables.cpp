/*
 * Reads CSV tables into a map from key to texts by language and answers lookups in the current
 * language. Load empties the map and feeds each file to AddTable, which takes the columns from the
 * header record and then stores row by row, the first row of a key winning. Localize builds on
 * Find and falls back to the key; SetCurrentLanguage tells the listeners.
 */
#include "services/LocalizationTables.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/Strings.h"
#include "services/CsvParser.h"
#include "services/QuotedCsv.h"

namespace TorvelGame {

// Leaves the current language and the listeners as they are, and runs no listener for the new
// texts.
void LocalizationTables::Load(const std::string& folder) {
    languages_.clear();
    texts_.clear();
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".csv") files.push_back(entry.path());
    // A folder that cannot be opened gives an end iterator, so the loop above runs zero times and
    // the error shows up here.
    if (error) {
        platform::LogError(platform::Format("Localization: cannot read the folder {0}: {1}", folder, error.message()));
        return;
    }
    // Directory order is unspecified; sorting makes it predictable which table's row wins for a
    // repeated key.
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
        std::ifstream csv(file, std::ios::binary);
        AddTable(file.filename().string(), csv);
    }
}

void LocalizationTables::AddTable(std::string_view name, std::istream& csv) {
    std::vector<std::string> cells;
    if (!QuotedCsv::ReadRecord(csv, cells)) {
        platform::LogError(platform::Format("Localization: table {0} is empty", name));
        return;
    }
    CsvParser::Header header = CsvParser::ParseHeaderCells(cells);
    auto keyColumn = header.find(KEY_COLUMN);
    if (keyColumn == header.end()) {
        platform::LogError(platform::Format("Localization: table {0} has no \"{1}\" column", name, KEY_COLUMN));
        return;
    }
    // The header is a map, so one table's new languages are added in name order, not column order.
    for (auto& [language, index] : header)
        if (language != KEY_COLUMN && std::find(languages_.begin(), languages_.end(), language) == languages_.end())
            languages_.push_back(language);

    while (QuotedCsv::ReadRecord(csv, cells)) {
        if (keyColumn->second >= static_cast<int>(cells.size()) || cells[keyColumn->second].empty()) continue;
        const std::string& key = cells[keyColumn->second];
        auto [row, added] = texts_.try_emplace(key);
        if (!added) {
            platform::LogError(platform::Format("Localization: key {0} appears again in table {1}", key, name));
            // The whole later row is dropped, even its texts for languages the first row lacks.
            continue;
        }
        // With Key, English and Japanese in columns 0 to 2, a row of two cells stores only
        // English; Find then gives none for Japanese.
        for (auto& [language, index] : header)
            if (language != KEY_COLUMN && index < static_cast<int>(cells.size())) row->second[language] = cells[index];
    }
}

std::vector<std::string> LocalizationTables::keys() const {
    std::vector<std::string> all;
    for (auto& [key, texts] : texts_) all.push_back(key);
    return all;
}

void LocalizationTables::SetCurrentLanguage(const std::string& language) {
    if (language == current_) return;
    // Set before the listeners run, so that they already localize in the new language.
    current_ = language;
    changed_.Invoke();
}

std::optional<std::string> LocalizationTables::Find(std::string_view key, std::string_view language) const {
    auto row = texts_.find(key);
    if (row == texts_.end()) return std::nullopt;
    auto text = row->second.find(language);
    if (text == row->second.end()) return std::nullopt;
    return text->second;
}

std::string LocalizationTables::Localize(std::string_view key) const {
    if (key.empty()) {
        platform::LogError("Localization: empty key");
        return {};
    }
    // Checked apart from the key, so the log tells a language without a column from a key without
    // a text.
    if (std::find(languages_.begin(), languages_.end(), current_) == languages_.end()) {
        platform::LogError(platform::Format("Localization: no texts in the language \"{0}\" (key {1})", current_, key));
        return std::string(key);
    }
    if (auto text = Find(key, current_)) return *text;
    platform::LogError(platform::Format("Localization: no text for key {0} in {1}", key, current_));
    return std::string(key);
}

}  // namespace TorvelGame
