/*
 * Searches a seed's deals for solvable ones on several threads and writes them to a level file in
 * deal order. Workers draw deal numbers from a shared counter and put each result, solved or not,
 * in a map under a mutex. The calling thread alone touches the file: it takes results from the map
 * strictly by number and appends the solved ones. Entry ids carry the position, so a later run can
 * resume from the last entry.
 */
#include "tools/levelgen/LevelGenerator.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "tools/levelgen/ProgressBar.h"
#include "solver/DeckGenerator.h"
#include "solver/DifficultyRate.h"
#include "solver/DealLayout.h"

namespace levelgen {

LevelGenerator::LevelGenerator(const solver::Variant& variant, GeneratorSettings settings)
    : variant_(variant), settings_(settings) {}

std::string LevelGenerator::FileName(const solver::Variant& variant) {
    // "spider4" -> "spider_4.txt"
    std::string name = variant.name;
    return name.substr(0, name.size() - 1) + "_" + name.back() + ".txt";
}

// Workers call this at the same time without the lock; it only reads the members and builds its
// own generator and solver.
std::optional<nlohmann::ordered_json> LevelGenerator::Entry(std::uint64_t dealNumber) const {
    solver::Deck deck = solver::DeckGenerator(variant_, settings_.seed).DealNumber(dealNumber);
    solver::SolveResult result = solver::Solver(settings_.limits).Solve(variant_, deck);
    if (!result.solved) return std::nullopt;
    std::vector<std::string> moves;
    for (const auto& move : result.moves) moves.push_back(move.ToText());

    nlohmann::ordered_json entry;
    // Ids start at 1, so an entry's id is also the number of the next deal to try: after id 8,
    // which is deal 7, Fill resumes at deal 8.
    entry["id"] = dealNumber + 1;
    entry["difficulty"] = variant_.difficulty;
    entry["cards"] = deck.cardIds;
    entry["steps"] = moves.size();
    entry["moves"] = moves;
    entry["difficultyRate"] = solver::DifficultyRate::Of(solver::DealLayout(variant_, deck), result.moves);
    return entry;
}

size_t LevelGenerator::Fill(LevelFile& file, size_t target) {
    const auto& existing = file.Open();
    if (existing.size() >= target) return existing.size();
    // Entry ids are deal numbers plus one, and the file is a prefix of the seed's deals.
    std::uint64_t resumeAt = existing.empty() ? 0 : existing.back()["id"].get<std::uint64_t>();

    std::mutex mutex;
    std::condition_variable finished;
    std::map<std::uint64_t, std::optional<nlohmann::ordered_json>> results;
    std::atomic<std::uint64_t> nextDeal{resumeAt};
    std::atomic<bool> stop{false};

    std::vector<std::thread> workers;
    for (int t = 0; t < std::max(1, settings_.threads); ++t) {
        workers.emplace_back([&] {
            while (!stop) {
                std::uint64_t number = nextDeal++;
                auto entry = Entry(number);
                std::lock_guard lock(mutex);
                // Unsolved deals are stored as empty results too; without them the writer would
                // wait forever at the gap.
                results.emplace(number, std::move(entry));
                finished.notify_one();
            }
        });
    }

    ProgressBar progress(variant_.name, target, file.Size());
    std::uint64_t nextToWrite = resumeAt;
    std::unique_lock lock(mutex);
    while (file.Size() < target) {
        // A notification sent while the writer is busy may be missed, but workers go on until stop
        // is set, so a later deal wakes it.
        finished.wait(lock);
        std::vector<nlohmann::ordered_json> batch;
        // Stops at the first number not yet finished. If deals 5 and 7 are done but 6 is not, only
        // 5 is taken and 7 waits in the map. The size test keeps the file from passing target.
        for (auto at = results.find(nextToWrite); at != results.end() && file.Size() + batch.size() < target;
             at = results.find(nextToWrite)) {
            if (at->second) batch.push_back(std::move(*at->second));
            results.erase(at);
            ++nextToWrite;
        }
        file.Append(batch);
        progress.Update(file.Size());
    }
    stop = true;
    // Workers need the mutex to store their last result, so joining with it held would deadlock.
    // Those late results are discarded.
    lock.unlock();
    for (auto& worker : workers) worker.join();
    progress.Finish(file.Size());
    return file.Size();
}

}  // namespace levelgen
