// The readers of plain text: CSV documents, option strings, level files and their moves, the solver's input.
#include <optional>
#include <sstream>
#include <stdexcept>

#include "analytics/TorvelUtils.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "platform/Strings.h"
#include "player/LevelOriginal.h"
#include "sdk/config/AdConfig.h"
#include "sdk/config/RemoteConfigProvider.h"
#include "services/CsvParser.h"
#include "services/LocalizationTables.h"
#include "solver/Variant.h"
#include "tools/levelbuilder/LevelHelper.h"
#include "tools/levelverify/LevelVerifier.h"
#include "tools/solver/SolveCommand.h"

namespace fuzz {
namespace {

// The difficulty numbers in the order of the level files; a leading byte of the input picks one.
constexpr int kDifficulties[] = {1, 2, 4, 10, 11};

int DifficultyOf(std::string_view& input) {
    const int picked = input.empty() ? 0 : static_cast<unsigned char>(input.front()) % 5;
    if (!input.empty()) input.remove_prefix(1);
    return kDifficulties[picked];
}

}  // namespace

// The fallback remote document, strict and lenient.
void FuzzCsv(std::string_view input) {
    for (bool strict : {true, false}) {
        std::istringstream csv{std::string(input)};
        try {
            TorvelGame::CsvParser::LoadObjects<TorvelSDK::RemoteConfigObject>(csv, strict);
        } catch (const TorvelGame::CsvError&) {
            // A document that cannot be read is refused whole, which the provider logs.
        }
    }
}

// A localisation table, then a look-up of every key it gave in every language it named.
void FuzzQuotedCsv(std::string_view input) {
    SharedRuntime();
    TorvelGame::LocalizationTables tables;
    std::istringstream csv{std::string(input)};
    tables.AddTable("fuzz.csv", csv);
    for (const std::string& language : tables.languages()) {
        tables.SetCurrentLanguage(language);
        for (const std::string& key : tables.keys()) tables.Localize(key);
    }
}

// An option string as the SDK reads every option of its remote document.
void FuzzOptionString(std::string_view input) {
    SharedRuntime();
    const TorvelSDK::OptionList options = TorvelSDK::AdConfig::ParserParams(std::string(input));
    TorvelSDK::AdConfig::EnabledNames(options);
    for (const auto& [key, value] : options) TorvelSDK::TorvelUtils::ParserInt(value, 0);
}

// A deal of a level file (its card ids on the first line) and a recorded solution for it, one step a line,
// replayed through the game's rules as the level verifier replays every solution of the catalogue.
void FuzzMoveText(std::string_view input) {
    SharedRuntime();
    const int difficulty = DifficultyOf(input);
    std::vector<std::string> lines = Lines(input);
    if (lines.empty()) return;
    TorvelGame::LevelOriginal entry;
    entry.difficulty = difficulty;
    for (const std::string& id : platform::Split(lines.front(), ','))
        if (std::optional<int> number = platform::ParseInt(platform::Trim(id))) entry.cards.push_back(*number);
    entry.moves.assign(lines.begin() + 1, lines.end());
    entry.steps = static_cast<int>(entry.moves.size());
    TorvelGame::LevelVerifier verifier(difficulty);
    try {
        verifier.Replay(entry);
    } catch (const std::invalid_argument&) {
        // A step whose numbers are not decimal, which the verifier's caller reports.
    }
}

// A level file as the catalogue builder reads it.
void FuzzLevelFile(std::string_view input) {
    SharedRuntime();
    const int difficulty = DifficultyOf(input);
    const std::string path = WriteScratchFile("level.txt", input);
    try {
        for (const TorvelGame::Level& level : TorvelGame::LevelHelper::GetLevelFromFile(path, difficulty))
            level.GetCardIds();
    } catch (const std::runtime_error&) {
        // A bad file stops the build with the file, entry and problem named.
    }
}

// One line of the solver command, on a small budget: the search itself is the solver's tests' business.
void FuzzSolverLine(std::string_view input) {
    const std::optional<solver::Variant> variant = solver::Variant::OfDifficulty(DifficultyOf(input));
    solver::SolveLimits limits;
    limits.seconds = 1;
    limits.tables = 2000;
    limits.shorteningTables = 0;
    solver::SolveCommand command(*variant, limits);
    command.Answer(std::string(input));
}

}  // namespace fuzz
