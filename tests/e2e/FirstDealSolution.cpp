#include "tests/e2e/FirstDealSolution.h"

#include <cstdio>
#include <string>

#include "solver/Solver.h"
#include "tests/support/LevelFiles.h"

namespace e2e {
namespace {

// The table once a drop's 0.3 s flight is over and no deal or departing run keeps the table busy.
json Settled(HeadlessSpider& spider) {
    spider.Send("wait 0.32");
    json table = spider.Peek("game play");
    for (int polls = 0; polls < 40 && table["game"]["isAutoPlay"] == true; ++polls) {
        spider.Send("wait 0.1");
        table = spider.Peek("game play");
    }
    return table;
}

// In the level files' words: "T:from-index-to" for a run, "M:pile" for a deal.
std::vector<SolutionStep> Parse(const std::vector<std::string>& moves) {
    std::vector<SolutionStep> steps;
    for (const std::string& move : moves) {
        SolutionStep step{move[0] == 'M', 0, 0, 0};
        if (step.deal)
            std::sscanf(move.c_str(), "M:%d", &step.from);
        else
            std::sscanf(move.c_str(), "T:%d-%d-%d", &step.from, &step.index, &step.to);
        steps.push_back(step);
    }
    return steps;
}

}  // namespace

std::vector<SolutionStep> SolutionOf(const json& table) {
    const auto variant = solver::Variant::OfDifficulty(table["game"]["difficulty"].get<int>());
    if (!variant) return {};
    solver::TableSnapshot snapshot;
    for (int pile = 0; pile < variant->PileCount(); ++pile) {
        snapshot.piles.emplace_back();
        for (const json& card : PileCards(table, pile)) snapshot.piles.back().push_back({card["id"], card["up"]});
    }
    // Table budgets rather than a time limit, so that every run plays the same moves.
    const solver::SolveLimits limits{.seconds = 0, .tables = 4000000, .shorteningTables = 1000000};
    const solver::SolveResult result = solver::Solver(limits).Solve(*variant, snapshot);
    std::vector<SolutionStep> steps;
    for (const solver::Move& move : result.moves) {
        steps.push_back(SolutionStep{move.kind == solver::Move::Kind::Deal, move.from, move.index, move.to});
    }
    return steps;
}

std::vector<SolutionStep> RecordedSolution(int difficulty, int code) {
    const json entry = json::parse(testsupport::LevelFileEntry(SPIDER_LEVEL_DIR, difficulty, code));
    return Parse(entry.at("moves").get<std::vector<std::string>>());
}

json KeyStep(HeadlessSpider& spider, const json& table, const SolutionStep& step) {
    if (step.deal) {
        spider.Send("key d");
        return Settled(spider);
    }
    std::string keys;
    auto focusFromTo = [&keys](int from, int to) {
        for (int column = from; column != to; column += to > from ? 1 : -1) keys += to > from ? "key right\n" : "key left\n";
    };
    // The focus stands on a column after every move; a column it comes to, or whose cards change, offers its top
    // card first.
    focusFromTo(table["game"]["keys"]["pile"].get<int>(), step.from);
    const int depth = static_cast<int>(PileCards(table, step.from).size()) - step.index;
    for (int up = 1; up < depth; ++up) keys += "key up\n";
    keys += "key return\n";
    focusFromTo(step.from, step.to);
    keys += "key return";
    spider.Send(keys);
    return Settled(spider);
}

void SendStep(HeadlessSpider& spider, const json& table, const SolutionStep& step) {
    if (step.deal) {
        spider.Tap(Centre(PileCards(table, step.from).back()["rect"]));
        return;
    }
    // The run's lowest card comes to lie exactly on the target's top card (or its empty place): the columns
    // stand further apart than a card is wide, so it covers no other column.
    const json& card = PileCards(table, step.from)[step.index]["rect"];
    const json& target = PileCards(table, step.to).empty() ? table["game"]["piles"][step.to]["rect"]
                                                           : PileCards(table, step.to).back()["rect"];
    const Point grip = Grip(card), from = Centre(card), to = Centre(target);
    spider.Drag(grip, {grip.x + to.x - from.x, grip.y + to.y - from.y}, 2);
}

json PlayStep(HeadlessSpider& spider, const json& table, const SolutionStep& step) {
    SendStep(spider, table, step);
    return Settled(spider);
}

}  // namespace e2e
