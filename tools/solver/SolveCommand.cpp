/*
 * Answers a deck line by parsing it, solving the deck and dumping the outcome as JSON, whose keys
 * keep the order they are assigned in. An empty deck marks a failed parse, which is counted and
 * answered without a search.
 */
#include "tools/solver/SolveCommand.h"

#include <nlohmann/json.hpp>

#include "solver/DealLayout.h"
#include "solver/DifficultyRate.h"

namespace solver {

std::string SolveCommand::Answer(const std::string& line) {
    std::string error;
    Deck deck = Deck::Parse(line, variant_, error);
    nlohmann::ordered_json out;
    if (deck.IsEmpty()) {
        ++badLines_;
        out["error"] = error;
        return out.dump();
    }
    SolveResult result = solver_.Solve(variant_, deck);
    nlohmann::json moves = nlohmann::json::array();
    for (const auto& move : result.moves) moves.push_back(move.ToText());
    out["solved"] = result.solved;
    out["steps"] = result.moves.size();
    out["moves"] = std::move(moves);
    out["difficultyRate"] = result.solved ? DifficultyRate::Of(DealLayout(variant_, deck), result.moves) : 0;
    out["seconds"] = result.seconds;
    out["nodes"] = result.tables;
    // Written only when true, so readers must take a missing key as false.
    if (result.unwinnable) out["unwinnable"] = true;
    return out.dump();
}

}  // namespace solver
