#include "tools/solver/SolveCommand.h"

#include <nlohmann/json.hpp>

#include "solver/DifficultyRate.h"

namespace solver {

std::string SolveCommand::Answer(const std::string& line) const {
    std::string error;
    Deck deck = Deck::Parse(line, variant_, error);
    nlohmann::ordered_json out;
    if (deck.IsEmpty()) {
        out["error"] = error;
        return out.dump();
    }
    DealLayout layout(variant_, deck);
    SolveResult result = solver_.Solve(layout);
    nlohmann::json moves = nlohmann::json::array();
    for (const auto& move : result.moves) moves.push_back(move.ToText());
    out["solved"] = result.solved;
    out["steps"] = result.moves.size();
    out["moves"] = std::move(moves);
    out["difficultyRate"] = result.solved ? DifficultyRate::Of(layout, result) : 0;
    out["seconds"] = result.seconds;
    out["nodes"] = result.nodes;
    if (result.unwinnable) out["unwinnable"] = true;
    return out.dump();
}

}  // namespace solver
