/*
 * Turns a saved game into preference values and back. Save writes lists as JSON text and the other
 * fields as plain integers or strings, then flushes; LoadFromPrefs reads the same keys and refuses
 * when a required list is missing or empty. Only the form of the values is judged here: whether
 * they describe a playable table is decided when the game is restored. Both directions share the
 * member names of the record objects and the date format, so a change to one side needs the same
 * change on the other.
 */
#include "play/GameSaveData.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/Strings.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"

namespace TorvelGame {

namespace {

using Json = nlohmann::ordered_json;

// Looked up on each use, so the store is the one of the runtime current at that moment.
platform::PreferenceStore& Prefs() { return platform::Runtime::Current().prefs(); }

// The four member names are the stored format; RecordsFromJson looks for the same ones.
Json RecordsToJson(const std::vector<RecordSaveData>& records) {
    Json list = Json::array();
    for (const RecordSaveData& r : records)
        list.push_back({{"cards", r.cards}, {"origins", r.origins}, {"orders", r.orders}, {"flips", r.flips}});
    return list;
}

// The stored shape (a list of objects of integer lists) is checked as the value is read.
std::vector<int> IntList(const nlohmann::json& entry, const char* member) {
    // A record that lacks a member gets an empty list for it and is still loaded.
    return entry.contains(member) ? entry.at(member).get<std::vector<int>>() : std::vector<int>{};
}

// Keeps the stored order, on which the undo history depends. The braces fill RecordSaveData by
// position: cards, origins, orders, flips.
std::vector<RecordSaveData> RecordsFromJson(const nlohmann::json& list) {
    std::vector<RecordSaveData> records;
    for (const nlohmann::json& entry : list) {
        records.push_back(
            {IntList(entry, "cards"), IntList(entry, "origins"), IntList(entry, "orders"), IntList(entry, "flips")});
    }
    return records;
}

// For the log text alone; the number itself is what gets stored.
const char* TypeName(int type) { return type == 1 ? "Daily" : "Normal"; }

// Writes "MM<sep>dd<sep>yyyy".
std::string JoinDate(const std::optional<std::chrono::year_month_day>& day, const std::string& separator) {
    // An absent date becomes empty text, which LoadFromPrefs takes as no date. With "/" as
    // separator the result has the 2, 2 and 4 character parts that ParseDate requires; the log
    // uses a wider separator.
    if (!day) return "";
    return platform::PadNumber(unsigned(day->month()), 2) + separator + platform::PadNumber(unsigned(day->day()), 2) +
           separator + platform::PadNumber(int(day->year()), 4);
}

}  // namespace

std::optional<std::chrono::year_month_day> GameSaveData::ParseDate(const std::string& text) {
    auto parts = platform::Split(text, '/');
    // Month and day need their leading zero: "3/5" followed by a year is refused, "03/05" is
    // accepted.
    if (parts.size() != 3 || parts[0].size() != 2 || parts[1].size() != 2 || parts[2].size() != 4) return std::nullopt;
    // std::stoi throws on text that does not start with a number; the catch turns that into no
    // date.
    try {
        std::chrono::year_month_day day{std::chrono::year(std::stoi(parts[2])),
                                        std::chrono::month(unsigned(std::stoi(parts[0]))),
                                        std::chrono::day(unsigned(std::stoi(parts[1])))};
        // The numbers may be readable and still name no day: the 30th of February gets this far
        // and is refused here.
        if (!day.ok()) return std::nullopt;
        return day;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void GameSaveData::Save() const {
    // An unfinished record must not replace a good save, so this check stands before the first
    // write. An empty history is allowed, as a game without moves has none.
    if (randomCards.empty() || cardState.empty() || stacks.empty()) return;
    // The four texts are built before the first key is set, so a failure while building them
    // leaves the stored game whole; three of them are used again in the log.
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
    // Always in the "/" form, since ParseDate splits on that character.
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
    // Comes after the last key, so the whole set is flushed together.
    prefs.Flush();
}

// Fills this object in place and can return false with fields already filled, so the result must
// be checked before they are used.
bool GameSaveData::LoadFromPrefs() {
    // Each value is checked for its own form as it is read; whether they make a table is the restore's check.
    const std::optional<nlohmann::json> stacksJson = PlayerPrefsHelper::GetJson(PrefsKey::GameData_Stacks);
    const std::optional<nlohmann::json> cardStateJson = PlayerPrefsHelper::GetJson(PrefsKey::GameData_CardState);
    const std::optional<nlohmann::json> randomCardsJson = PlayerPrefsHelper::GetJson(PrefsKey::GameData_RandomCards);
    const std::optional<nlohmann::json> recordsJson = PlayerPrefsHelper::GetJson(PrefsKey::GameData_Records);
    // These three lists make up the position and have no usable default, unlike the history below.
    if (!stacksJson || !cardStateJson || !randomCardsJson) return false;
    // An unreadable history rejects the game as an inapplicable one does; only an absent one is empty.
    if (!recordsJson && !PlayerPrefsHelper::IsBlank(PrefsKey::GameData_Records)) return false;
    stacks = stacksJson->get<std::vector<std::vector<int>>>();
    cardState = cardStateJson->get<std::vector<int>>();
    randomCards = randomCardsJson->get<std::vector<int>>();
    records = recordsJson ? RecordsFromJson(*recordsJson) : std::vector<RecordSaveData>{};
    // Any stored number other than 1 counts as not won.
    isWin = PlayerPrefsHelper::GetInt(PrefsKey::GameData_Win) == 1;
    score = PlayerPrefsHelper::GetInt(PrefsKey::GameData_Score);
    step = PlayerPrefsHelper::GetInt(PrefsKey::GameData_Step);
    time = PlayerPrefsHelper::GetString(PrefsKey::GameData_Time);
    levelCode = PlayerPrefsHelper::GetInt(PrefsKey::GameData_LevelCode);
    levelId = PlayerPrefsHelper::GetInt(PrefsKey::GameData_LevelID);
    type = PlayerPrefsHelper::GetInt(PrefsKey::GameData_Type);
    gameSelected = PlayerPrefsHelper::GetInt(PrefsKey::GameData_GameSelected);
    const std::string dateText = PlayerPrefsHelper::GetString(PrefsKey::GameData_Date);
    // Text that does not parse clears the date but does not reject the game; without any text the
    // date keeps its earlier value.
    if (!dateText.empty()) date = ParseDate(dateText);
    const std::string stacksText = PlayerPrefsHelper::GetString(PrefsKey::GameData_Stacks);
    const std::string cardStateText = PlayerPrefsHelper::GetString(PrefsKey::GameData_CardState);
    const std::string randomCardsText = PlayerPrefsHelper::GetString(PrefsKey::GameData_RandomCards);
    const std::string recordsText = recordsJson ? PlayerPrefsHelper::GetString(PrefsKey::GameData_Records) : "";
    platform::LogDebug(std::string(Tag) + " Load \r\nsaveStacks = " + stacksText +
                       "\r\n saveCardState = " + cardStateText + "\r\n saveRandomCards = " + randomCardsText);
    platform::LogDebug(std::string(Tag) + " Load \r\n records = " + recordsText);
    platform::LogDebug(platform::Format(
        "{0} Load \r\n isWin = {1}\r\n score = {2}\r\n step = {3}\r\n time = {4}\r\n level = {5}\r\n type = {6}"
        "\r\n date = {7}",
        Tag, isWin, score, step, time, levelCode, TypeName(type), date ? JoinDate(date, "/") + " 00:00:00" : ""));
    // A stored "[]" is readable and passes the first check, so emptiness is tested here, matching
    // the condition under which Save writes.
    return !stacks.empty() && !cardState.empty() && !randomCards.empty();
}

std::optional<GameSaveData> GameSaveData::Load() {
    // Starts from a fresh record, so no field of an earlier game can remain, and a half-filled one
    // is dropped on failure.
    GameSaveData record;
    if (!record.LoadFromPrefs()) return std::nullopt;
    return record;
}

}  // namespace TorvelGame
