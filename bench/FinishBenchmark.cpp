// How long "Finish" takes to answer on typical all-face-up tables: deals of the level files played along their
// recorded solutions until every card lies face up and the stock is empty, then solved on a thread of their own
// with the game's budget, as the game asks.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "play/FinishForMe.h"
#include "player/LevelOriginal.h"
#include "solver/BackgroundSolve.h"
#include "solver/ReplayChecker.h"
#include "solver/TableSnapshot.h"
#include "solver/Variant.h"

namespace {

constexpr int kDealsPerVariant = 12;

bool AllFaceUpAndStockEmpty(const solver::Variant& variant, const solver::ReplayChecker& table) {
    for (int id = variant.firstStockId; id <= variant.LastStockId(); ++id)
        if (!table.Pile(id).empty()) return false;
    for (int column = 0; column < variant.columnCount; ++column)
        for (int card : table.Pile(column))
            if (!table.IsFaceUp(card)) return false;
    return true;
}

// The first all-face-up table on the way of each of the file's first deals whose win it does not yet reach.
std::vector<solver::TableSnapshot> Positions(const solver::Variant& variant, const std::string& file) {
    std::ifstream in(std::string(SPIDER_LEVEL_DIR) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<solver::TableSnapshot> positions;
    for (const TorvelGame::LevelOriginal& entry : TorvelGame::LevelOriginal::ParseList(text.str())) {
        solver::ReplayChecker table(variant, solver::Deck{entry.cards});
        for (const std::string& move : entry.moves) {
            if (AllFaceUpAndStockEmpty(variant, table)) break;
            table.Replay({move});
        }
        if (table.IsWon() || !AllFaceUpAndStockEmpty(variant, table)) continue;
        positions.push_back(table.Snapshot());
        if (static_cast<int>(positions.size()) == kDealsPerVariant) break;
    }
    return positions;
}

void BM_FinishAnswers(benchmark::State& state, const char* variantName, const char* file) {
    const solver::Variant variant = *solver::Variant::Named(variantName);
    const std::vector<solver::TableSnapshot> positions = Positions(variant, file);
    if (positions.empty()) return state.SkipWithError("no all-face-up table found");
    size_t next = 0, solved = 0, asked = 0;
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        solver::BackgroundSolve solve(variant, positions[next], TorvelGame::FinishForMe::LIMITS);
        while (!solve.IsDone()) std::this_thread::sleep_for(std::chrono::microseconds(100));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, seconds);
        solved += solve.Result()->solved;
        ++asked;
        state.SetIterationTime(seconds);
        next = (next + 1) % positions.size();
    }
    state.counters["tables"] = static_cast<double>(positions.size());
    state.counters["solved_share"] = asked ? static_cast<double>(solved) / asked : 0;
    state.counters["slowest_ms"] = slowest * 1000;
}

BENCHMARK_CAPTURE(BM_FinishAnswers, OneSuit, "spider1", "spider_1.txt")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FinishAnswers, TwoSuits, "spider2", "spider_2.txt")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FinishAnswers, FourSuits, "spider4", "spider_4.txt")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FinishAnswers, Zandor, "zandor2", "zandor_2.txt")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
