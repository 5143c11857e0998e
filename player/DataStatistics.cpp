/*
 * Keeps the play count and one result record per difficulty, in memory and in the preferences.
 * Load fills the map, and the getters return fresh records for difficulties it lacks.
 * UpdateStatistics folds one finished game into its record and saves, while UpdatePlayTime changes
 * only memory. ToJson and FromJson translate between the map and the stored text.
 */
#include "player/DataStatistics.h"

#include <algorithm>
#include <numeric>

#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Strings.h"
#include "player/AnalyticsSink.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"

namespace TorvelGame {

void DataStatistics::Load() {
    playTime = PlayerPrefsHelper::GetInt(PrefsKey::Player_PlayTime);
    std::optional<nlohmann::json> stored = PlayerPrefsHelper::GetJson(PrefsKey::Player_Statistics);
    if (stored) {
        statisticsDict = FromJson(*stored);
        // Fills gaps without touching records already read; the added ones reach the preferences
        // with the next Save.
        for (int difficulty : DIFFICULTIES) statisticsDict.try_emplace(difficulty, difficulty);
        return;
    }
    statisticsDict = DefaultStatistics();
    // Damaged records stay stored until the next result replaces them: they may be another version's.
    if (PlayerPrefsHelper::IsBlank(PrefsKey::Player_Statistics)) Save();
}

void DataStatistics::Save() const {
    PlayerPrefsHelper::SaveInt(PrefsKey::Player_PlayTime, playTime);
    // An empty map means nothing has been loaded or reset yet, and writing it would replace the
    // stored records with an empty object.
    if (!statisticsDict.empty()) PlayerPrefsHelper::SaveString(PrefsKey::Player_Statistics, ToJson(statisticsDict));
}

// The play count is left alone; only the records start over.
void DataStatistics::Reset() {
    statisticsDict = DefaultStatistics();
    Save();
}

std::map<int, SuitStatistics> DataStatistics::DefaultStatistics() {
    std::map<int, SuitStatistics> fresh;
    for (int difficulty : DIFFICULTIES) fresh.emplace(difficulty, SuitStatistics(difficulty));
    return fresh;
}

SuitStatistics DataStatistics::GetSuitStatistics(int difficulty) const {
    auto found = statisticsDict.find(difficulty);
    return found == statisticsDict.end() ? SuitStatistics(difficulty) : found->second;
}

int DataStatistics::GetTotalWin() const {
    return std::accumulate(statisticsDict.begin(), statisticsDict.end(), 0, [](int sum, const auto& entry) {
        return platform::SaturatingAdd(sum, entry.second.gameWin);
    });
}

void DataStatistics::UpdatePlayTime() {
    // The test comes before the increment, so a count of 2 means this is the third request, which
    // matches the "3" that is sent.
    if (playTime == 2) AnalyticsSink::Current().SendAttribution("af_game_start_3", "af_start_times", "3");
    playTime = platform::SaturatingAdd(playTime, 1);
}

void DataStatistics::UpdateStatistics(int difficulty, bool completed, int steps, int score, int time) {
    // A damaged saved game may name no difficulty at all; its result has no record to go into.
    if (std::ranges::count(DIFFICULTIES, difficulty) == 0) {
        platform::LogWarning(
            platform::Format("statistics: no record for difficulty {0}; result not counted", difficulty));
        return;
    }
    SuitStatistics& entry = statisticsDict.try_emplace(difficulty, difficulty).first->second;
    // Stored counts may stand at their limit already.
    auto add = [](int& counter, int amount) { counter = platform::SaturatingAdd(counter, amount); };
    add(entry.gamePlayed, 1);
    if (completed) {
        add(entry.gameWin, 1);
        if (entry.lastGameResult) add(entry.winningStreak, 1);
    }
    // Must follow the streak test above, which still needs the previous game's result.
    entry.lastGameResult = completed;
    // 0 means no best yet. With a best of 120, a win in 95 steps stores 95; the 0 of a lost game
    // then fails `steps > 0` and leaves 95.
    if (entry.bestSteps == 0 || (steps > 0 && steps < entry.bestSteps)) entry.bestSteps = steps;
    if (entry.bestScore < score) entry.bestScore = score;
    if (entry.bestTime == 0 || (time > 0 && time < entry.bestTime)) entry.bestTime = time;
    // A negative score adds nothing, so the total never falls.
    add(entry.totalScore, std::max(score, 0));
    Save();
}

std::string DataStatistics::ToJson(const std::map<int, SuitStatistics>& statistics) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // The map yields numeric order and ordered_json keeps it: 1, 2, 4, 10, 11. A plain json object
    // would sort the keys as text and put 10 and 11 before 2.
    for (const auto& [difficulty, entry] : statistics) object[std::to_string(difficulty)] = entry;
    return object.dump();
}

std::map<int, SuitStatistics> DataStatistics::FromJson(const nlohmann::json& stored) {
    std::map<int, SuitStatistics> statistics;
    for (const auto& [key, value] : stored.items()) {
        SuitStatistics entry = value.get<SuitStatistics>();
        // The record's own number becomes the key, not the text key it was stored under; of two
        // records with one number the later stays.
        statistics[entry.difficulty] = entry;
    }
    return statistics;
}

}  // namespace TorvelGame
