// The shipped tables against the languages the game offers and the keys its code looks up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "platform/Folders.h"
#include "platform/Fonts.h"
#include "platform/Strings.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "services/LocalizationTables.h"
#include "tests/support/TestRuntime.h"

namespace TorvelGame {
namespace {

// Loads the tables straight from the resources folder and takes the offered languages from the
// manager, so two separate sources are held against each other.
class LocalizationCatalogueTest : public testsupport::RuntimeTest {
protected:
    LocalizationCatalogueTest() {
        tables.Load(runtime().folders().resourcesDir() + "/" + I18NManager::LOCALIZATION_FOLDER);
    }
    const std::vector<std::string>& languages() { return I18NManager::Instance().GetSuportLanguages(); }

    LocalizationTables tables;
};

using testsupport::ReadFile;

// Gives a set, so order and repetition do not matter: a translation may move `{0}` behind `{1}` or
// use it twice, but may not drop it or add another. "Win {0} games" gives just `{0}`.
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+\})");
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) found.insert(it->str());
    return found;
}

// The keys the code names: every text of the key registry, and the literal keys handed to the look-ups.
std::map<std::string, std::string> KeysUsedInCode() {
    const std::filesystem::path root = SPIDER_SOURCE_DIR;
    // Takes every non-empty quoted text in the registry as a key, so any other quoted text put
    // into that header would be looked for in the tables too.
    static const std::regex literal(R"re("([^"]+)")re");
    // Skips one optional argument before the literal: `SetLocalizedText(*hint, "menu.hint")`
    // yields `menu.hint`. A call that passes a registry constant matches nothing here, but its key
    // is already collected from the registry.
    static const std::regex lookup(
        R"re(\b(?:Localize|SetLocalizedText|SetLocalizationKey)\s*\((?:[^,()"]*,\s*)?"([^"]*)")re");
    std::map<std::string, std::string> keys;  // key -> file naming it
    auto collect = [&](const std::filesystem::path& file, const std::regex& pattern) {
        // The regex iterators point into this string, so it has to be a named variable that lives
        // through the loop.
        std::string text = ReadFile(file);
        for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
            keys.emplace((*it)[1].str(), file.lexically_relative(root).string());
    };
    const std::filesystem::path registry = root / "services/LocalizationKey.h";
    collect(registry, literal);
    for (const char* folder : {"app", "screens", "table", "play", "player", "services", "sdk", "analytics"}) {
        // Iterating over a folder that does not exist would throw, so such a folder is passed
        // over.
        if (!std::filesystem::exists(root / folder)) continue;
        for (auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            auto extension = entry.path().extension();
            // The registry has been read with the broader pattern already. The tests folder is not
            // in the list, so keys that tests make up on purpose are not demanded of the tables.
            if (entry.path() != registry && (extension == ".h" || extension == ".cpp")) collect(entry.path(), lookup);
        }
    }
    return keys;
}

TEST_F(LocalizationCatalogueTest, TheTablesHaveAColumnForEachOfferedLanguageAndNoOther) {
    EXPECT_EQ(std::set<std::string>(tables.languages().begin(), tables.languages().end()),
              std::set<std::string>(languages().begin(), languages().end()));
}

TEST_F(LocalizationCatalogueTest, EveryKeyHasATextInEveryLanguageWithTheSamePlaceholders) {
    // With no tables loaded the loops below would check nothing and pass.
    ASSERT_FALSE(tables.keys().empty());
    for (const std::string& key : tables.keys()) {
        std::set<std::string> english = Placeholders(tables.Find(key, "English").value_or(""));
        for (const std::string& language : languages()) {
            std::optional<std::string> text = tables.Find(key, language);
            // This must stop the test, since the next line dereferences `text`. It also catches a
            // missing English text, which the line before the loop reads as empty.
            ASSERT_TRUE(text && !text->empty()) << key << " in " << language;
            EXPECT_EQ(Placeholders(*text), english) << key << " in " << language;
        }
    }
}

TEST_F(LocalizationCatalogueTest, EveryKeyTheCodeUsesIsInTheTables) {
    std::map<std::string, std::string> used = KeysUsedInCode();
    // A scan that finds no sources would leave nothing to check, so one key known to be in the
    // registry has to turn up first.
    ASSERT_TRUE(used.contains(LocalizationKey::MENU_HINT)) << "the key registry was not read";
    for (auto& [key, file] : used) EXPECT_TRUE(tables.Find(key, "English")) << key << " (" << file << ")";
}

TEST_F(LocalizationCatalogueTest, EveryCharacterOfEveryTextHasAFont) {
    std::vector<std::string> texts;
    for (const std::string& language : languages()) {
        // Display names are shown in their own script, so they need font coverage as much as the
        // table texts do.
        texts.push_back(I18NManager::Instance().GetSuportLanguageDesc(language));
        for (const std::string& key : tables.keys()) texts.push_back(tables.Find(key, language).value_or(""));
    }
    platform::Fonts fonts;
    // A set, so a character is reported once however many texts use it and whether the regular
    // face, the bold one or both lack it.
    std::set<char32_t> uncovered;
    for (const std::string& text : texts)
        for (char32_t character : platform::DecodeUtf8(text))
            for (bool bold : {false, true})
                if (!fonts.FaceFor(character, bold)) uncovered.insert(character);
    for (char32_t character : uncovered)
        ADD_FAILURE() << "no font for U+" << std::hex << static_cast<unsigned>(character);
}

}  // namespace
}  // namespace TorvelGame
