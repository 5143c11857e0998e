#include "services/StoredKeys.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <optional>
#include <nlohmann/json.hpp>

#include "platform/Renderer.h"
#include "services/PrefsKey.h"

namespace TorvelGame {
namespace {

using Json = nlohmann::json;
using Type = StoredKey::Type;

constexpr int kDifficultyNumbers[] = {1, 2, 4, 10, 11};

bool IsInteger(const Json& value, int64_t min, int64_t max) {
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        return max >= 0 && number <= uint64_t(max) && (min <= 0 || number >= uint64_t(min));
    }
    if (!value.is_number_integer()) return false;
    const int64_t number = value.get<int64_t>();
    return number >= min && number <= max;
}

bool IsInt(const Json& value) { return IsInteger(value, INT_MIN, INT_MAX); }
bool IsCount(const Json& value) { return IsInteger(value, 0, INT_MAX); }
bool IsDayStamp(const Json& value) { return IsInteger(value, 0, INT64_MAX); }
bool IsBool(const Json& value) { return value.is_boolean(); }
bool IsDifficulty(const Json& value) {
    return IsCount(value) && std::ranges::count(kDifficultyNumbers, value.get<int>()) > 0;
}
// "yyyy-M-d".
bool IsDayKey(const Json& value) { return value.is_string() && value.get_ref<const std::string&>().size() <= 10; }

bool IsArrayOf(const Json& value, bool (*element)(const Json&)) {
    return value.is_array() && std::all_of(value.begin(), value.end(), element);
}

struct Member {
    const char* name;
    bool (*check)(const Json&);
};

// Every listed member present and sound; other members are ignored (a later version may add some).
bool HasMembers(const Json& object, std::initializer_list<Member> members) {
    if (!object.is_object()) return false;
    return std::all_of(members.begin(), members.end(), [&](const Member& member) {
        auto found = object.find(member.name);
        return found != object.end() && member.check(*found);
    });
}

// Keeps the elements `keep` accepts.
bool FilterArray(Json& value, bool (*keep)(const Json&)) {
    if (!value.is_array()) return false;
    Json kept = Json::array();
    for (Json& element : value)
        if (keep(element)) kept.push_back(std::move(element));
    value = std::move(kept);
    return true;
}

bool IsSeconds(std::string_view text) {
    int seconds = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    return error == std::errc() && end == text.data() + text.size() && seconds >= 0;
}

// "MM/dd/yyyy": a real calendar day from 1970 to 9999.
bool IsSavedDate(std::string_view text) {
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return false;
    auto number = [&](size_t at, size_t length) {
        unsigned value = 0;
        auto [end, error] = std::from_chars(text.data() + at, text.data() + at + length, value);
        return error == std::errc() && end == text.data() + at + length ? std::optional(value) : std::nullopt;
    };
    const auto month = number(0, 2), day = number(3, 2), year = number(6, 4);
    if (!month || !day || !year || *year < 1970) return false;
    return std::chrono::year_month_day{std::chrono::year(static_cast<int>(*year)), std::chrono::month(*month),
                                       std::chrono::day(*day)}
        .ok();
}

bool IsPiles(Json& value) {
    return IsArrayOf(value, [](const Json& pile) { return IsArrayOf(pile, IsCount); });
}

bool IsFaces(Json& value) {
    return IsArrayOf(value, [](const Json& face) { return IsInteger(face, 0, 2); });
}

bool IsCardIds(Json& value) { return IsArrayOf(value, IsCount); }

// Undo entries: the four lists, each optional.
bool IsRecords(Json& value) {
    return IsArrayOf(value, [](const Json& entry) {
        if (!entry.is_object()) return false;
        for (const char* member : {"cards", "origins", "orders", "flips"}) {
            auto found = entry.find(member);
            if (found != entry.end() && !IsArrayOf(*found, IsInt)) return false;
        }
        return true;
    });
}

bool IsSuitStatistics(const Json& entry) {
    return HasMembers(entry, {{"difficulty", IsDifficulty},
                              {"gamePlayed", IsCount},
                              {"gameWin", IsCount},
                              {"winningStreak", IsCount},
                              {"lastGameResult", IsBool},
                              {"bestSteps", IsCount},
                              {"bestScore", IsCount},
                              {"bestTime", IsCount},
                              {"totalScore", IsCount}});
}

// Keeps the records of known difficulty numbers, each under its own number.
bool IsStatistics(Json& value) {
    if (!value.is_object()) return false;
    Json kept = Json::object();
    for (int difficulty : kDifficultyNumbers) {
        auto found = value.find(std::to_string(difficulty));
        if (found != value.end() && IsSuitStatistics(*found) && found->at("difficulty") == difficulty)
            kept[found.key()] = std::move(*found);
    }
    value = std::move(kept);
    return !value.empty();
}

bool IsTodayScores(Json& value) {
    return FilterArray(value, [](const Json& entry) {
        return HasMembers(entry, {{"score", IsCount},
                                  {"step", IsCount},
                                  {"time", IsCount},
                                  {"day", IsDayKey},
                                  {"difficulty", IsDifficulty}});
    });
}

bool IsDailyMonth(Json& value) { return value.is_array() && value.size() == 31 && IsArrayOf(value, IsCount); }

// Any desktop's coordinates, and a window of a size the program can have.
bool IsWindow(Json& value) {
    auto isSide = [](const Json& side) {
        return IsInteger(side, platform::Renderer::MIN_WINDOW_SIDE, platform::Renderer::MAX_WINDOW_SIDE);
    };
    auto isCoordinate = [](const Json& at) { return IsInteger(at, -(1 << 20), 1 << 20); };
    return HasMembers(value, {{"x", isCoordinate},
                              {"y", isCoordinate},
                              {"width", isSide},
                              {"height", isSide},
                              {"maximised", IsBool},
                              {"fullScreen", IsBool}});
}

bool IsThemeIds(Json& value) { return FilterArray(value, IsInt); }

bool IsUserLogin(Json& value) {
    return HasMembers(value, {{"lastPlayTimestamp", IsDayStamp},
                              {"lastSignTimestamp", IsDayStamp},
                              {"winOneDay", IsCount},
                              {"win2TimesStreak", IsCount},
                              {"signStreak", IsCount},
                              {"signAndWinStreak", IsCount},
                              {"signAndWinTimestamp", IsDayStamp},
                              {"recordWin6TimesStreak3", IsBool},
                              {"recordWin6TimesStreak5", IsBool},
                              {"recordSignStreak", IsBool},
                              {"recordSignAndWinStreak", IsBool}});
}

// The ad SDK's save store: its values are JSON texts.
bool IsMomentText(Json& value) { return value.is_string() && value.get_ref<const std::string&>().size() <= 40; }

bool IsAgreement(Json& value) { return HasMembers(value, {{"firstShow", IsBool}, {"agree", IsBool}}); }

bool IsRatingRecord(Json& value) { return HasMembers(value, {{"askedRateTime", IsCount}, {"isRated", IsBool}}); }

bool IsString(const Json& value) { return value.is_string(); }
bool IsOfferState(const Json& value) { return IsInteger(value, 1, 3); }

// The rewards board's offers; one that cannot be read is dropped and the others kept.
bool IsRewardOffers(Json& value) {
    return FilterArray(value, [](const Json& offer) {
        return HasMembers(offer, {{"appId", IsString},
                                  {"state", IsOfferState},
                                  {"version", IsString},
                                  {"title", IsString},
                                  {"desc", IsString},
                                  {"url", IsString},
                                  {"icon", IsString},
                                  {"reward", IsInt}});
    });
}

constexpr StoredKey Count(std::string_view name, int fallback = 0) {
    return {.name = name, .fallback = fallback, .min = 0};
}
constexpr StoredKey Range(std::string_view name, int fallback, int min, int max) {
    return {.name = name, .fallback = fallback, .min = min, .max = max};
}
constexpr StoredKey OneOf(std::string_view name, int fallback, std::span<const int> values) {
    return {.name = name, .fallback = fallback, .only = values};
}
// A switch is on or off by its own reading (1 or 0 means on); any other integer is read as it stands.
constexpr StoredKey Switch(std::string_view name) { return {.name = name, .fallback = 1}; }
constexpr StoredKey Text(std::string_view name, size_t maxBytes, bool (*shape)(std::string_view) = nullptr) {
    return {.name = name, .type = Type::Text, .maxBytes = maxBytes, .textShape = shape};
}
constexpr StoredKey JsonValue(std::string_view name, bool (*shape)(Json&)) {
    return {.name = name, .type = Type::Json, .jsonShape = shape};
}

constexpr int kModes = 5;  // GameSelected Simple .. Nomal
constexpr int kLastGameState = 3;

const StoredKey kKeys[] = {
    // The saved game. Its mode is Undefined (0) when unreadable; whether the table fits is the restore's check.
    JsonValue(PrefsKey::GameData_Stacks, IsPiles),
    JsonValue(PrefsKey::GameData_CardState, IsFaces),
    JsonValue(PrefsKey::GameData_RandomCards, IsCardIds),
    // About 70 bytes an undo entry: room for a very long game's history.
    {.name = PrefsKey::GameData_Records,
     .type = Type::Json,
     .maxBytes = 4 * StoredKey::MAX_BYTES,
     .jsonShape = IsRecords},
    Range(PrefsKey::GameData_Win, 0, 0, 1),
    Count(PrefsKey::GameData_Score),
    Count(PrefsKey::GameData_Step),
    Text(PrefsKey::GameData_Time, 10, IsSeconds),
    Text(PrefsKey::GameData_Date, 10, IsSavedDate),
    Range(PrefsKey::GameData_State, 0, 0, kLastGameState),
    OneOf(PrefsKey::GameData_Difficulty, 0, kDifficultyNumbers),
    Range(PrefsKey::GameData_Type, 0, 0, 1),
    Count(PrefsKey::GameData_LevelCode),
    Count(PrefsKey::GameData_LevelID),
    Range(PrefsKey::GameData_GameSelected, 0, 1, kModes),

    // Player progress.
    Count(PrefsKey::Player_Daily_TotoalCrown),
    {.name = "Player_Daily_Month_", .type = Type::Json, .family = true, .jsonShape = IsDailyMonth},
    JsonValue(PrefsKey::Player_Statistics, IsStatistics),
    JsonValue(PrefsKey::Player_GameToday, IsTodayScores),
    Count(PrefsKey::Player_PlayTime),
    Range(PrefsKey::Player_IsFirstPlay, 1, 0, 1),
    Range(PrefsKey::Player_IsFirstCompleted, 0, 0, 1),
    Range(PrefsKey::Player_GameSelected, 2, 1, kModes),
    {.name = "Player_OneDayAdTimes", .family = true, .min = 0},
    Count(PrefsKey::Wining_Code),
    // The streak record of the attribution events (UserLoadData).
    JsonValue("user_login_data", IsUserLogin),

    // The analytics' once-only milestones (FirebaseEvent): Unix seconds of the first start, and 1 once sent.
    Count("fa_first_login_time"),
    Range("fa_play_3", 0, 0, 1),
    Range("fa_play_15", 0, 0, 1),
    Range("fa_play_45", 0, 0, 1),
    Range("fa_success_1", 0, 0, 1),
    Range("fa_success_5", 0, 0, 1),
    Range("fa_success_10", 0, 0, 1),
    Range("fa_day_2_user", 0, 0, 1),
    Range("fa_day_5_user", 0, 0, 1),
    Range("fa_play_2_day_3", 0, 0, 1),

    // Settings.
    Range(PrefsKey::Setting_GameSelected, 2, 1, kModes),
    // Any other setting value counts as difficulty number 1 where it is turned into one.
    {.name = PrefsKey::Setting_Difficulty, .fallback = 10},
    Switch(PrefsKey::Setting_AutoHint),
    Switch(PrefsKey::Setting_Sound),
    Switch(PrefsKey::Setting_LeftHand),
    Switch(PrefsKey::Setting_RestrictedDeal),
    // Portrait or landscape; the fallback is the device's (see SettingManager).
    Range(PrefsKey::Setting_Orientation, 0, 0, 1),
    JsonValue(PrefsKey::Setting_Window, IsWindow),
    Text(PrefsKey::Setting_Language, 64),
    Switch(PrefsKey::Setting_DeveloperWin),
    Switch(PrefsKey::Setting_DeveloperMoveCard),
    Switch(PrefsKey::Setting_DeveloperPlayCard),

    // Themes.
    Range(PrefsKey::Setting_ThemeId, 1, 1, INT_MAX),
    JsonValue(PrefsKey::Setting_ThemeUnLockIds, IsThemeIds),

    // The ad SDK's, written on the phone only. The developer's test switches:
    Range("testAd", 0, 0, 1),
    Range("testAdmobBidding", 0, 0, 1),
    Text("testDeviceHash", 256),
    // The consent decision (-1: never ask) and the draw kept for one "show_cmp" percentage.
    Range("cmp_cloud_rate", 0, -1, 100),
    Range("cmp_cache_rate", 0, 0, 100),
    Range("cmp_cache_val", 0, 0, 1),
    // When a resume video was last offered, the personalised-ads agreement and the rating state.
    JsonValue("lastDT", IsMomentText),
    JsonValue("GDPRConfirm", IsAgreement),
    JsonValue("RateCtrlSaveDate", IsRatingRecord),
    // The rewards board's offers for the promoted apps.
    JsonValue("AdRewardSave", IsRewardOffers),
};

}  // namespace

bool StoredKey::Allows(int64_t value) const {
    if (!only.empty()) return std::ranges::count(only, value) > 0;
    return value >= min && value <= max;
}

std::span<const StoredKey> StoredKeys::All() { return kKeys; }

const StoredKey* StoredKeys::Find(std::string_view name) {
    for (const StoredKey& key : kKeys)
        if (key.family ? name.starts_with(key.name) && name.size() > key.name.size() : name == key.name) return &key;
    return nullptr;
}

}  // namespace TorvelGame
