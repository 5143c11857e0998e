/*
 * Checks the store of localized texts that is filled from CSV tables, by `AddTable` one at a time
 * or by `Load` for a whole folder. Tables add up to one set of keys and languages, and `Find`
 * reads any language without logging a miss. `Localize` reads the current language only, and logs
 * and returns the key when there is no text. Broken tables are logged and skipped, and listeners
 * hear of real changes of language.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "services/LocalizationTables.h"
#include "tests/support/TestRuntime.h"

namespace TorvelGame {
namespace {

class LocalizationTablesTest : public ::testing::Test {
protected:
    // Feeds a table from memory, so most tests need no files; the name is what the log messages
    // call the table.
    void Add(std::string_view name, const std::string& csv) {
        std::istringstream in(csv);
        tables.AddTable(name, in);
    }

    LocalizationTables tables;
    testsupport::LogCapture log;
};

TEST_F(LocalizationTablesTest, TextsAreFoundByKeyAndLanguage) {
    Add("Menu.csv",
        "Key,English,German,#note\n"
        "menu.hint,Hint,Tipp,shown on the button\n"
        "menu.tip,\"Win {0} games, then \"\"unlock\"\"\",\"Gewinne {0} Spiele,\nzwei Zeilen\",\n"
        "menu.empty,,Leer\n"
        "menu.short,Short\n");
    // The columns stand in another order than in the first table, so they must be matched by
    // header name, not by position.
    Add("Daily.csv", "German,Key,English\nGelöst,daily.solved,Solved\n");

    EXPECT_EQ(tables.languages(), (std::vector<std::string>{"English", "German"}));
    // Unlike the cells of `CsvParser`, doubled quotes become single ones here, and a quoted cell
    // may run over a line break.
    EXPECT_EQ(tables.Find("menu.tip", "English"), "Win {0} games, then \"unlock\"");
    EXPECT_EQ(tables.Find("menu.tip", "German"), "Gewinne {0} Spiele,\nzwei Zeilen");
    EXPECT_EQ(tables.Find("daily.solved", "German"), "Gelöst");
    // A cell that is present but empty is a text; a cell the row does not reach is none.
    // `menu.empty` therefore gives an empty string, and the short row an empty optional.
    EXPECT_EQ(tables.Find("menu.empty", "English"), "");
    EXPECT_EQ(tables.Find("menu.short", "German"), std::nullopt);
    EXPECT_EQ(tables.Find("menu.hint", "note"), std::nullopt);
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(LocalizationTablesTest, MissingTextsAreLoggedAndShowTheKey) {
    Add("Menu.csv", "Key,English,German\nmenu.hint,Hint,Tipp\nmenu.empty,,Leer\n");
    tables.SetCurrentLanguage("English");
    EXPECT_EQ(tables.Localize("menu.hint"), "Hint");
    EXPECT_EQ(tables.Localize("menu.empty"), "");
    // An empty translation counts as found, so it is shown as it is and nothing is logged.
    EXPECT_EQ(log.lines().size(), 0u);

    EXPECT_EQ(tables.Localize("menu.none"), "menu.none");
    EXPECT_EQ(tables.Localize(""), "");
    tables.SetCurrentLanguage("Italian");
    EXPECT_EQ(tables.Localize("menu.hint"), "menu.hint");
    // The three misses are the unknown key, the empty key and a known key in a language without a
    // column.
    EXPECT_EQ(log.Count("Localization: "), 3);
}

TEST_F(LocalizationTablesTest, BrokenTablesAreLoggedAndSkipped) {
    Add("First.csv", "Key,English\nmenu.hint,Hint\n");
    // The first table to name a key keeps it: the text stays "Hint", the repeat is only logged,
    // and the key is listed once.
    Add("Again.csv", "Key,English\nmenu.hint,Other\n");
    Add("NoKey.csv", "Id,English\nmenu.undo,Undo\n");
    Add("Empty.csv", "");
    EXPECT_EQ(tables.Find("menu.hint", "English"), "Hint");
    EXPECT_EQ(tables.keys(), std::vector<std::string>{"menu.hint"});
    EXPECT_TRUE(log.Contains("key menu.hint appears again in table Again.csv"));
    EXPECT_TRUE(log.Contains("table NoKey.csv has no \"Key\" column"));
    EXPECT_TRUE(log.Contains("table Empty.csv is empty"));
}

TEST_F(LocalizationTablesTest, LoadReadsEveryCsvOfTheFolderAndReplacesEarlierTexts) {
    testsupport::TempDir dir;
    // Each temporary stream closes at the end of its statement, so the files are fully written
    // before `Load` reads them.
    std::ofstream(dir.path() + "/A.csv") << "Key,English\nmenu.hint,Hint\n";
    std::ofstream(dir.path() + "/B.csv") << "Key,English\nmenu.undo,Undo\n";
    std::ofstream(dir.path() + "/notes.txt") << "Key,English\nmenu.notes,Notes\n";
    Add("Old.csv", "Key,French\nmenu.old,Vieux\n");

    // `Load` starts afresh: the French table added before disappears with its language, and
    // `notes.txt` is passed over despite its valid content.
    tables.Load(dir.path());
    EXPECT_EQ(tables.keys(), (std::vector<std::string>{"menu.hint", "menu.undo"}));
    EXPECT_EQ(tables.languages(), std::vector<std::string>{"English"});

    // A folder that cannot be read still clears the earlier texts, so nothing stale is left to
    // look up.
    tables.Load(dir.path() + "/missing");
    EXPECT_TRUE(tables.keys().empty());
    EXPECT_TRUE(log.Contains("cannot read the folder"));
}

TEST_F(LocalizationTablesTest, ListenersRunWhenTheLanguageChanges) {
    int changes = 0;
    int id = tables.AddChangeListener([&] { ++changes; });
    // Going from no language to English counts as a change, while setting English again does not,
    // hence one call.
    tables.SetCurrentLanguage("English");
    tables.SetCurrentLanguage("English");
    EXPECT_EQ(changes, 1);
    tables.RemoveChangeListener(id);
    tables.SetCurrentLanguage("German");
    EXPECT_EQ(changes, 1);
    // The language still changes after the listener has been removed; only the notice stops.
    EXPECT_EQ(tables.currentLanguage(), "German");
}

}  // namespace
}  // namespace TorvelGame
