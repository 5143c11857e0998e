#include "play/GameSaveData.h"

#include <nlohmann/json.hpp>

#include "app/services/PrefsKey.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"

namespace TorvelGame {

namespace {

using Json = nlohmann::ordered_json;

platform::PreferenceStore& Prefs() { return platform::Runtime::Current().prefs(); }

Json RecordsToJson(const std::vector<RecordSaveData>& records) {
    Json list = Json::array();
    for (const RecordSaveData& r : records)
        list.push_back({{"cards", r.cards}, {"origins", r.origins}, {"orders", r.orders}, {"flips", r.flips}});
    return list;
}

std::vector<int> IntList(const Json& entry, const char* member) {
    return entry.contains(member) ? entry.at(member).get<std::vector<int>>() : std::vector<int>{};
}

std::vector<RecordSaveData> RecordsFromJson(const Json& list) {
    std::vector<RecordSaveData> records;
    for (const Json& entry : list.get_ref<const Json::array_t&>()) {
        if (!entry.is_object()) throw std::invalid_argument("undo entry is not an object");
        records.push_back(
            {IntList(entry, "cards"), IntList(entry, "origins"), IntList(entry, "orders"), IntList(entry, "flips")});
    }
    return records;
}

const char* TypeName(int type) { return type == 1 ? "Daily" : "Normal"; }

// Writes "MM<sep>dd<sep>yyyy".
std::string JoinDate(const std::optional<std::chrono::year_month_day>& day, const std::string& separator) {
    if (!day) return "";
    return platform::PadNumber(unsigned(day->month()), 2) + separator + platform::PadNumber(unsigned(day->day()), 2) +
           separator + platform::PadNumber(int(day->year()), 4);
}

}  // namespace

std::optional<std::chrono::year_month_day> GameSaveData::ParseDate(const std::string& text) {
    auto parts = platform::Split(text, '/');
    if (parts.size() != 3 || parts[0].size() != 2 || parts[1].size() != 2 || parts[2].size() != 4) return std::nullopt;
    try {
        std::chrono::year_month_day day{std::chrono::year(std::stoi(parts[2])),
                                        std::chrono::month(unsigned(std::stoi(parts[0]))),
                                        std::chrono::day(unsigned(std::stoi(parts[1])))};
        if (!day.ok()) return std::nullopt;
        return day;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void GameSaveData::Save() const {
    if (randomCards.empty() || cardState.empty() || stacks.empty()) return;
    const std::string stacksText = Json(stacks).dump();
    const std::string cardStateText = Json(cardState).dump();
    const std::string randomCardsText = Json(randomCards).dump();
    const std::string recordsText = RecordsToJson(records).dump();
    auto& prefs = Prefs();
    prefs.SetString(PrefsKey::GameData_Stacks, stacksText);
    prefs.SetString(PrefsKey::GameData_CardState, cardStateText);
    prefs.SetString(PrefsKey::GameData_RandomCards, randomCardsText);
    prefs.SetString(PrefsKey::GameData_Records, recordsText);
    prefs.SetInt(PrefsKey::GameData_Win, isWin ? 1 : 0);
    prefs.SetInt(PrefsKey::GameData_Score, score);
    prefs.SetInt(PrefsKey::GameData_Step, step);
    prefs.SetString(PrefsKey::GameData_Time, time);
    prefs.SetString(PrefsKey::GameData_Date, JoinDate(date, "/"));
    prefs.SetInt(PrefsKey::GameData_Type, type);
    prefs.SetInt(PrefsKey::GameData_LevelCode, levelCode);
    prefs.SetInt(PrefsKey::GameData_LevelID, levelId);
    prefs.SetInt(PrefsKey::GameData_GameSelected, gameSelected);
    platform::LogDebug(std::string(Tag) + " Save \r\nsaveStacks = " + stacksText +
                       "\r\n saveCardState = " + cardStateText + "\r\n saveRandomCards = " + randomCardsText);
    for (const RecordSaveData& record : records)
        platform::LogDebug(std::string(Tag) + " Save \r\n record = " + record.ToString());
    platform::LogDebug(platform::Format(
        "{0} Save \r\n isWin = {1}\r\n score = {2}\r\n step = {3}\r\n time = {4}\r\n level = {5}\r\n type = {6}"
        "\r\n date = {7}",
        Tag, isWin, score, step, time, levelCode, TypeName(type), JoinDate(date, " / ")));
    prefs.Flush();
}

bool GameSaveData::LoadFromPrefs() {
    auto& prefs = Prefs();
    const std::string stacksText = prefs.GetString(PrefsKey::GameData_Stacks);
    const std::string cardStateText = prefs.GetString(PrefsKey::GameData_CardState);
    const std::string randomCardsText = prefs.GetString(PrefsKey::GameData_RandomCards);
    const std::string recordsText = prefs.GetString(PrefsKey::GameData_Records);
    if (stacksText.empty() || cardStateText.empty() || randomCardsText.empty()) return false;
    try {
        stacks = Json::parse(stacksText).get<std::vector<std::vector<int>>>();
        cardState = Json::parse(cardStateText).get<std::vector<int>>();
        randomCards = Json::parse(randomCardsText).get<std::vector<int>>();
        records = recordsText.empty() ? std::vector<RecordSaveData>{} : RecordsFromJson(Json::parse(recordsText));
    } catch (const std::exception& failure) {
        platform::LogWarning(std::string(Tag) + " Load failed: " + failure.what());
        return false;
    }
    isWin = prefs.GetInt(PrefsKey::GameData_Win) == 1;
    score = prefs.GetInt(PrefsKey::GameData_Score);
    step = prefs.GetInt(PrefsKey::GameData_Step);
    time = prefs.GetString(PrefsKey::GameData_Time);
    levelCode = prefs.GetInt(PrefsKey::GameData_LevelCode);
    levelId = prefs.GetInt(PrefsKey::GameData_LevelID);
    type = prefs.GetInt(PrefsKey::GameData_Type);
    gameSelected = prefs.GetInt(PrefsKey::GameData_GameSelected);
    const std::string dateText = prefs.GetString(PrefsKey::GameData_Date);
    if (!dateText.empty()) date = ParseDate(dateText);
    platform::LogDebug(std::string(Tag) + " Load \r\nsaveStacks = " + stacksText +
                       "\r\n saveCardState = " + cardStateText + "\r\n saveRandomCards = " + randomCardsText);
    platform::LogDebug(std::string(Tag) + " Load \r\n records = " + recordsText);
    platform::LogDebug(platform::Format(
        "{0} Load \r\n isWin = {1}\r\n score = {2}\r\n step = {3}\r\n time = {4}\r\n level = {5}\r\n type = {6}"
        "\r\n date = {7}",
        Tag, isWin, score, step, time, levelCode, TypeName(type), date ? JoinDate(date, "/") + " 00:00:00" : ""));
    return !stacks.empty() && !cardState.empty() && !randomCards.empty();
}

std::optional<GameSaveData> GameSaveData::Load() {
    GameSaveData record;
    if (!record.LoadFromPrefs()) return std::nullopt;
    return record;
}

}  // namespace TorvelGame
