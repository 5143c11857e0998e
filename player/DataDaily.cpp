#include "player/DataDaily.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Strings.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"

namespace TorvelGame {
namespace {

bool IsDayOfRecord(int day) { return day >= 1 && day <= DataDaily::DAYS_PER_RECORD; }

int DaysIn(int year, int month) {
    using namespace std::chrono;
    const year_month_day_last end{std::chrono::year{year}, month_day_last{std::chrono::month(static_cast<unsigned>(month))}};
    return end.ok() ? static_cast<int>(static_cast<unsigned>(end.day())) : DataDaily::DAYS_PER_RECORD;
}

}  // namespace

void DataDaily::Load() {
    totalCrown_ = PlayerPrefsHelper::GetInt(PrefsKey::Player_Daily_TotoalCrown);
    showingMonth = 0;
    showingYear = 0;
}

std::string DataDaily::DailyMonthKey(int year, int month) {
    return PrefsKey::Player_Daily_Month + platform::Format("_{0}_{1}", year, month);
}

bool DataDaily::CacheMonthData(int year, int month) {
    const std::string key = DailyMonthKey(year, month);
    if (cachedScores.count(key)) return true;
    // The reading accepts only 31 scores of 0 or more.
    std::optional<nlohmann::json> scores = PlayerPrefsHelper::GetJson(key);
    if (!scores) return false;
    std::vector<int>& monthScores = cachedScores[key] = scores->get<std::vector<int>>();
    // A score past the month's end is no day the player can have solved; counted, it would fake a medal.
    const int days = DaysIn(year, month);
    if (std::any_of(monthScores.begin() + days, monthScores.end(), [](int score) { return score != 0; })) {
        platform::LogWarning(platform::Format("prefs: '{0}' scores days after the month's end; read as unsolved", key));
        std::fill(monthScores.begin() + days, monthScores.end(), 0);
    }
    return true;
}

void DataDaily::InitMonthData(int year, int month) {
    const std::string key = DailyMonthKey(year, month);
    cachedScores[key] = std::vector<int>(DAYS_PER_RECORD, 0);
    PlayerPrefsHelper::SaveString(key, nlohmann::json(cachedScores[key]).dump());
}

std::vector<int>& DataDaily::Month(int year, int month) {
    const std::string key = DailyMonthKey(year, month);
    if (CacheMonthData(year, month)) return cachedScores[key];
    // A damaged month shows as unsolved but stays stored until a day of it is solved.
    if (!PlayerPrefsHelper::IsBlank(key)) return cachedScores[key] = std::vector<int>(DAYS_PER_RECORD, 0);
    InitMonthData(year, month);
    return cachedScores[key];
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
    const bool firstWin = scores[day - 1] == 0;
    // 0 stands for an unsolved day, so a win of no points still takes the least score that counts.
    scores[day - 1] = std::max(score, 1);
    PlayerPrefsHelper::SetString(DailyMonthKey(year, month), nlohmann::json(scores).dump());
    // The crown's flush stores the day with it: a crash can no more keep one without the other.
    if (firstWin) IncreaseAndSaveAllTimeCrown();
}

void DataDaily::IncreaseAndSaveAllTimeCrown() {
    totalCrown_ = platform::SaturatingAdd(totalCrown_, 1);
    PlayerPrefsHelper::SaveInt(PrefsKey::Player_Daily_TotoalCrown, totalCrown_);
}

}  // namespace TorvelGame
