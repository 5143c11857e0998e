#include "tests/e2e/FirstDealSolution.h"

#include <cstdio>
#include <sstream>
#include <string>

#include "tests/support/LevelFiles.h"

namespace e2e {
namespace {

// In the solver's words: "T:from-index-to" for a run, "M:pile" for a deal.
constexpr const char* kRecorded =
    "T:9-4-6 T:9-3-5 T:9-2-2 T:6-4-9 T:5-4-2 T:2-5-3 T:8-4-2 T:8-3-4 T:7-4-8 T:6-3-4 T:0-5-9 T:0-4-9 T:8-2-0 "
    "T:0-3-4 T:9-2-7 T:4-9-7 T:7-4-3 T:3-8-5 T:5-10-4 T:5-4-1 T:4-5-9 T:9-6-1 T:9-2-7 T:3-6-8 T:7-4-4 T:2-5-6 "
    "T:8-2-3 T:6-3-0 T:1-8-9 T:9-6-4 T:9-2-7 T:3-6-8 T:7-4-1 T:4-5-9 T:9-6-1 T:1-8-7 T:1-6-8 T:9-2-8 T:8-4-5 "
    "T:8-2-3 T:7-8-5 T:0-3-6 M:22 T:9-1-4 T:8-2-6 T:7-8-5 T:9-0-7 T:6-4-8 T:4-5-8 T:7-4-4 T:7-3-9 T:7-2-4 T:9-0-7 "
    "T:6-2-4 T:4-6-8 T:4-5-7 T:7-1-9 T:8-0-7 T:9-2-4 T:6-1-8 T:7-0-6 T:6-0-2 T:4-4-6 T:4-3-9 T:4-2-3 T:5-11-3 "
    "T:2-6-5 T:5-3-7 T:7-0-5 T:5-2-0 T:8-0-0 T:3-9-2 T:4-1-7 T:9-0-4 T:2-6-3 T:5-1-8 T:4-0-5 T:3-9-2 T:2-5-4 "
    "T:1-6-2 T:4-1-3 T:2-4-9 T:1-5-2 T:9-0-1 T:1-4-4 T:3-9-1 T:2-3-9 T:4-0-2 T:2-2-8 T:1-4-3 T:2-1-4 T:7-0-2 "
    "T:3-9-1 T:1-3-7 T:6-0-1 T:1-2-4 T:1-1-6 T:8-0-1 T:1-0-5 T:0-2-1 T:0-1-8 T:2-0-0 T:4-1-9 T:3-8-2 T:5-2-3 "
    "T:0-0-4 T:3-4-0 T:3-3-5 T:1-0-3 T:3-2-2 T:4-2-5 T:3-1-1 T:7-0-3 T:3-0-8 M:21 T:8-6-9 T:8-0-4 T:6-1-5 T:5-5-6 "
    "T:5-0-3 T:4-2-3 T:9-5-4 T:9-0-2 T:1-1-0 T:0-1-6 M:20 T:5-0-6 T:3-0-9 T:0-0-4 T:6-6-4 T:7-1-0 T:7-0-8 T:4-7-6 "
    "T:6-5-3 T:6-0-4 T:0-0-4 T:4-8-3 T:2-10-0 T:3-0-2 M:19 T:2-4-9 T:2-0-8 T:0-1-5 T:0-0-9 T:5-1-3 T:9-2-0 T:9-0-5 "
    "T:7-0-5 T:5-2-3 T:4-8-2 T:8-2-4 T:8-1-5 T:4-9-1 T:4-4-3 T:5-2-8 T:4-1-8 T:3-7-6 T:8-1-5 T:6-1-2 T:3-6-5 "
    "T:5-3-4 T:5-2-8 T:3-3-8 T:4-4-8 T:3-2-5 T:8-2-5 T:2-1-6 T:8-1-3 T:1-3-6 T:6-1-5 T:1-2-5 T:1-1-7 T:6-0-4 "
    "T:5-0-1 T:4-0-8 T:1-0-8 T:8-2-3 M:18 T:9-0-4 T:4-0-7 T:1-0-8 T:8-2-0 T:8-0-6 T:7-1-5 T:7-0-2 T:2-1-5 T:5-3-3 "
    "T:5-0-2 T:2-0-0 T:0-3-6 T:0-0-6";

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

std::vector<SolutionStep> FirstDealSolution() {
    std::vector<std::string> moves;
    std::stringstream words(kRecorded);
    for (std::string word; words >> word;) moves.push_back(word);
    return Parse(moves);
}

std::vector<SolutionStep> RecordedSolution(int difficulty, int code) {
    const json entry = json::parse(testsupport::LevelFileEntry(SPIDER_LEVEL_DIR, difficulty, code));
    return Parse(entry.at("moves").get<std::vector<std::string>>());
}

json PlayStep(HeadlessSpider& spider, const json& table, const SolutionStep& step) {
    if (step.deal) {
        spider.Tap(Centre(PileCards(table, step.from).back()["rect"]));
        return Settled(spider);
    }
    // The run's lowest card comes to lie exactly on the target's top card (or its empty place): the columns
    // stand further apart than a card is wide, so it covers no other column.
    const json& card = PileCards(table, step.from)[step.index]["rect"];
    const json& target = PileCards(table, step.to).empty() ? table["game"]["piles"][step.to]["rect"]
                                                           : PileCards(table, step.to).back()["rect"];
    const Point grip = Grip(card), from = Centre(card), to = Centre(target);
    spider.Drag(grip, {grip.x + to.x - from.x, grip.y + to.y - from.y}, 2);
    return Settled(spider);
}

}  // namespace e2e
