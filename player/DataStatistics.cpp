#include "player/DataStatistics.h"

#include <numeric>

#include "app/services/PlayerPrefsHelper.h"
#include "app/services/PrefsKey.h"
#include "platform/Strings.h"
#include "player/AnalyticsSink.h"

namespace TorvelGame {

void DataStatistics::Load() {
    playTime = PlayerPrefsHelper::GetInt(PrefsKey::Player_PlayTime, 0);
    statisticsDict = FromJson(PlayerPrefsHelper::GetString(PrefsKey::Player_Statistics));
    if (!statisticsDict.empty()) {
        for (int difficulty : DIFFICULTIES) statisticsDict.try_emplace(difficulty, difficulty);
        return;
    }
    statisticsDict = DefaultStatistics();
    Save();
}

void DataStatistics::Save() const {
    PlayerPrefsHelper::SaveInt(PrefsKey::Player_PlayTime, playTime);
    if (!statisticsDict.empty()) PlayerPrefsHelper::SaveString(PrefsKey::Player_Statistics, ToJson(statisticsDict));
}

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
    return std::accumulate(statisticsDict.begin(), statisticsDict.end(), 0,
                           [](int sum, const auto& entry) { return sum + entry.second.gameWin; });
}

void DataStatistics::UpdatePlayTime() {
    if (playTime++ == 2) AnalyticsSink::Current().SendAttribution("af_game_start_3", "af_start_times", "3");
}

void DataStatistics::UpdateStatistics(int difficulty, bool completed, int steps, int score, int time) {
    SuitStatistics& entry = statisticsDict.try_emplace(difficulty, difficulty).first->second;
    ++entry.gamePlayed;
    if (completed) {
        ++entry.gameWin;
        if (entry.lastGameResult) ++entry.winningStreak;
    }
    entry.lastGameResult = completed;
    if (entry.bestSteps == 0 || (steps > 0 && steps < entry.bestSteps)) entry.bestSteps = steps;
    if (entry.bestScore < score) entry.bestScore = score;
    if (entry.bestTime == 0 || (time > 0 && time < entry.bestTime)) entry.bestTime = time;
    entry.totalScore += score;
    Save();
}

std::string DataStatistics::ToJson(const std::map<int, SuitStatistics>& statistics) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [difficulty, entry] : statistics) object[std::to_string(difficulty)] = entry;
    return object.dump();
}

std::map<int, SuitStatistics> DataStatistics::FromJson(const std::string& text) {
    std::map<int, SuitStatistics> statistics;
    try {
        auto object = nlohmann::ordered_json::parse(text);
        if (!object.is_object()) return {};
        for (const auto& [key, value] : object.items()) {
            std::optional<int> difficulty = platform::ParseInt(key);
            if (!difficulty) return {};
            statistics[*difficulty] = value.get<SuitStatistics>();
        }
    } catch (const nlohmann::json::exception&) {
        return {};
    }
    return statistics;
}

}  // namespace TorvelGame
