/*
 * Keeps the fixed table that ties each target's name to its entry, for callers that run them all
 * or pick one by name.
 */
#include "fuzz/FuzzTargets.h"

namespace fuzz {
namespace {

constexpr FuzzTarget kTargets[] = {
    {"csv", FuzzCsv},
    {"quoted_csv", FuzzQuotedCsv},
    {"option_string", FuzzOptionString},
    {"move_text", FuzzMoveText},
    {"level_file", FuzzLevelFile},
    {"solver_line", FuzzSolverLine},
    {"picture", FuzzPicture},
    {"theme_catalogue", FuzzThemeCatalogue},
    {"remote_config", FuzzRemoteConfig},
    {"cross_promotion", FuzzCrossPromotion},
    {"saved_game", FuzzSavedGame},
    {"player_records", FuzzPlayerRecords},
    {"script_lines", FuzzScriptLines},
};

}  // namespace

// The span views a constant array with static lifetime, so it stays valid throughout.
std::span<const FuzzTarget> FuzzTargets() { return kTargets; }

// Names must match exactly; an unknown one gives null.
const FuzzTarget* FindFuzzTarget(std::string_view name) {
    for (const FuzzTarget& target : kTargets)
        if (target.name == name) return &target;
    return nullptr;
}

}  // namespace fuzz
