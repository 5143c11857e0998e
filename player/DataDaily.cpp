#include "player/DataDaily.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/services/PlayerPrefsHelper.h"
#include "app/services/PrefsKey.h"
#include "platform/Strings.h"

namespace TorvelGame {
namespace {

bool IsDayOfRecord(int day) { return day >= 1 && day <= DataDaily::DAYS_PER_RECORD; }

// Empty unless the text is an array of exactly 31 integers.
std::vector<int> ParseMonth(const std::string& text) {
    const nlohmann::json month = nlohmann::json::parse(text, nullptr, false);
    if (!month.is_array() || month.size() != DataDaily::DAYS_PER_RECORD) return {};
    if (!std::all_of(month.begin(), month.end(), [](const nlohmann::json& day) { return day.is_number_integer(); }))
        return {};
    return month.get<std::vector<int>>();
}

}  // namespace

void DataDaily::Load() {
    totalCrown_ = PlayerPrefsHelper::GetInt(PrefsKey::Player_Daily_TotoalCrown, 0);
    showingMonth = 0;
    showingYear = 0;
}

std::string DataDaily::DailyMonthKey(int year, int month) {
    return PrefsKey::Player_Daily_Month + platform::Format("_{0}_{1}", year, month);
}

bool DataDaily::CacheMonthData(int year, int month) {
    const std::string key = DailyMonthKey(year, month);
    if (cachedScores.count(key)) return true;
    const std::string text = PlayerPrefsHelper::GetString(key);
    if (text.empty()) return false;
    // A damaged record cannot be read back; the month then starts again from zeros.
    std::vector<int> scores = ParseMonth(text);
    if (scores.empty()) return false;
    cachedScores[key] = std::move(scores);
    return true;
}

void DataDaily::InitMonthData(int year, int month) {
    const std::string key = DailyMonthKey(year, month);
    cachedScores[key] = std::vector<int>(DAYS_PER_RECORD, 0);
    PlayerPrefsHelper::SaveString(key, nlohmann::json(cachedScores[key]).dump());
}

std::vector<int>& DataDaily::Month(int year, int month) {
    if (!CacheMonthData(year, month)) InitMonthData(year, month);
    return cachedScores[DailyMonthKey(year, month)];
}

bool DataDaily::Solved(int year, int month, int day) { return GetScore(year, month, day) != 0; }

int DataDaily::GetScore(int year, int month, int day) {
    const std::vector<int>& scores = Month(year, month);
    return IsDayOfRecord(day) ? scores[day - 1] : 0;
}

int DataDaily::GetCompleteCount(int year, int month) {
    const std::vector<int>& scores = Month(year, month);
    return static_cast<int>(std::count_if(scores.begin(), scores.end(), [](int score) { return score > 0; }));
}

void DataDaily::SetTodayScore(int year, int month, int day, int score) {
    std::vector<int>& scores = Month(year, month);
    if (!IsDayOfRecord(day)) return;
    if (scores[day - 1] == 0) IncreaseAndSaveAllTimeCrown();
    scores[day - 1] = score;
    PlayerPrefsHelper::SetString(DailyMonthKey(year, month), nlohmann::json(scores).dump());
}

void DataDaily::IncreaseAndSaveAllTimeCrown() {
    PlayerPrefsHelper::SaveInt(PrefsKey::Player_Daily_TotoalCrown, ++totalCrown_);
}

}  // namespace TorvelGame
