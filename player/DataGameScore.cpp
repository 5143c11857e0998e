/*
 * Collects won games in memory and keeps the current day's share in the preferences. UpdateScore
 * appends a game and saves at once; saving and the readers filter through GetTodayGameScores,
 * which compares each entry with a freshly made day key. A list held past midnight therefore stops
 * yielding yesterday's games without a reload.
 */
#include "player/DataGameScore.h"

#include <algorithm>

#include "player/LocalTime.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"

namespace TorvelGame {

void DataGameScore::Load() {
    gameResultList.clear();
    // Entries that do not read as a won game are dropped by the reading.
    if (std::optional<nlohmann::json> stored = PlayerPrefsHelper::GetJson(PrefsKey::Player_GameToday))
        gameResultList = stored->get<std::vector<DataScore>>();
}

void DataGameScore::Save() const {
    std::vector<DataScore> today = GetTodayGameScores();
    // With no game won today nothing is written, so stored text from an earlier day stays until
    // today's first win replaces it.
    if (today.empty()) return;
    PlayerPrefsHelper::SetString(PrefsKey::Player_GameToday, nlohmann::ordered_json(today).dump());
}

void DataGameScore::UpdateScore(int score, int time, int step, int difficulty) {
    // The braces follow DataScore's field order, step before time, while the parameters come time
    // first.
    gameResultList.push_back({score, step, time, TodayKey(), difficulty});
    Save();
}

std::string DataGameScore::TodayKey() { return LocalTime::DayKey(LocalTime::Today()); }

std::vector<DataScore> DataGameScore::GetTodayGameScores() const {
    const std::string today = TodayKey();
    std::vector<DataScore> scores;
    std::copy_if(gameResultList.begin(), gameResultList.end(), std::back_inserter(scores),
                 [&](const DataScore& entry) { return entry.day == today; });
    std::stable_sort(scores.begin(), scores.end(),
                     [](const DataScore& a, const DataScore& b) { return a.score > b.score; });
    return scores;
}

int DataGameScore::GetTodayBestScore(int difficulty) const {
    // The list is sorted by falling score, so the first match is the best: 900 (difficulty 2), 700
    // (1), 500 (1) gives 700 for difficulty 1.
    for (const DataScore& entry : GetTodayGameScores())
        if (entry.difficulty == difficulty) return entry.score;
    return 0;
}

}  // namespace TorvelGame
