#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ScriptDriver.h"
#include "play/GameLogic.h"
#include "play/GameScore.h"
#include "player/LocalTime.h"
#include "screens/GameScene.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/dialogs/RateController.h"
#include "sdk/rewards/AdRewardBoard.h"
#include "sdk/startup/AdInit.h"
#include "sdk/startup/AdLogicManager.h"
#include "sdk/startup/DataGDPRConfirm.h"
#include "services/PrefsKey.h"
#include "services/StoredKeys.h"
#include "table/Card.h"
#include "table/Game.h"
#include "table/ShareData.h"
#include "table/Stack.h"
#include "table/Tools.h"
#include "tests/support/SdkServer.h"
#include "tests/support/TestRuntime.h"

namespace TorvelGame {
namespace {

using Json = nlohmann::ordered_json;

// A value as SQLite holds it.
struct Blob {
    std::string bytes;
};
using Value = std::variant<int64_t, double, std::string, Blob>;
using Store = std::map<std::string, Value>;

std::string Shown(const Value& value) {
    if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
    if (const auto* real = std::get_if<double>(&value)) return std::to_string(*real);
    if (const auto* blob = std::get_if<Blob>(&value)) return "blob of " + std::to_string(blob->bytes.size());
    const std::string& text = std::get<std::string>(value);
    return text.size() > 60 ? "text of " + std::to_string(text.size()) + " bytes: " + text.substr(0, 40) : text;
}

bool operator==(const Blob& a, const Blob& b) { return a.bytes == b.bytes; }

class Database {
public:
    explicit Database(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)", nullptr,
                     nullptr, nullptr);
    }
    ~Database() { sqlite3_close(db_); }

    void Put(const std::string& key, const Value& value) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (const auto* number = std::get_if<int64_t>(&value)) sqlite3_bind_int64(statement, 2, *number);
        if (const auto* real = std::get_if<double>(&value)) sqlite3_bind_double(statement, 2, *real);
        if (const auto* text = std::get_if<std::string>(&value))
            sqlite3_bind_text(statement, 2, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        if (const auto* blob = std::get_if<Blob>(&value))
            sqlite3_bind_blob(statement, 2, blob->bytes.data(), static_cast<int>(blob->bytes.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << key;
        sqlite3_finalize(statement);
    }

    Store All() {
        Store all;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 1));
            const std::string raw(bytes ? bytes : "", sqlite3_column_bytes(statement, 1));
            switch (sqlite3_column_type(statement, 1)) {
                case SQLITE_INTEGER:
                    all[key] = static_cast<int64_t>(sqlite3_column_int64(statement, 1));
                    break;
                case SQLITE_FLOAT:
                    all[key] = sqlite3_column_double(statement, 1);
                    break;
                case SQLITE_TEXT:
                    all[key] = raw;
                    break;
                default:
                    all[key] = Blob{raw};
            }
        }
        sqlite3_finalize(statement);
        return all;
    }

private:
    sqlite3* db_ = nullptr;
};

std::string TodayKey() { return LocalTime::DayKey(LocalTime::Today()); }

std::string MonthKey() {
    const auto today = LocalTime::Today();
    return "Player_Daily_Month_" + std::to_string(int(today.year())) + "_" + std::to_string(unsigned(today.month()));
}

// What a returning player's store holds besides the game under way: records worth keeping.
Store PlayerRecords() {
    const std::string day = TodayKey();
    Json statistics = Json::object();
    for (int difficulty : {1, 2, 4, 10, 11})
        statistics[std::to_string(difficulty)] = {
            {"difficulty", difficulty}, {"gamePlayed", 9},        {"gameWin", 4},
            {"winningStreak", 2},       {"lastGameResult", true}, {"bestSteps", 150},
            {"bestScore", 1100},        {"bestTime", 400},        {"totalScore", 4000}};
    const Json today = Json::array({{{"score", 900}, {"step", 180}, {"time", 500}, {"day", day}, {"difficulty", 1}}});
    const Json login = {{"lastPlayTimestamp", LocalTime::TodayStamp()},
                        {"lastSignTimestamp", LocalTime::TodayStamp()},
                        {"winOneDay", 1},
                        {"win2TimesStreak", 1},
                        {"signStreak", 2},
                        {"signAndWinStreak", 1},
                        {"signAndWinTimestamp", LocalTime::TodayStamp()},
                        {"recordWin6TimesStreak3", false},
                        {"recordWin6TimesStreak5", false},
                        {"recordSignStreak", false},
                        {"recordSignAndWinStreak", false}};
    Json month = Json::array();
    for (int d = 0; d < 31; ++d) month.push_back(d == 2 ? 800 : 0);
    return {{PrefsKey::Player_Statistics, statistics.dump()},
            {PrefsKey::Player_GameToday, today.dump()},
            {PrefsKey::Player_Daily_TotoalCrown, int64_t{6}},
            {MonthKey(), month.dump()},
            {PrefsKey::Player_IsFirstCompleted, int64_t{1}},
            {"Player_OneDayAdTimes" + day, int64_t{1}},
            {PrefsKey::Wining_Code, int64_t{20}},
            {"user_login_data", login.dump()},
            {PrefsKey::Setting_AutoHint, int64_t{1}},
            {PrefsKey::Setting_Sound, int64_t{1}},
            {PrefsKey::Setting_LeftHand, int64_t{1}},
            {PrefsKey::Setting_RestrictedDeal, int64_t{1}},
            {PrefsKey::Setting_Orientation, int64_t{0}},
            {PrefsKey::Setting_Window,
             R"({"x":80,"y":40,"width":405,"height":720,"maximised":false,"fullScreen":false})"},
            {PrefsKey::Setting_DeveloperWin, int64_t{1}},
            {PrefsKey::Setting_DeveloperMoveCard, int64_t{1}},
            {PrefsKey::Setting_DeveloperPlayCard, int64_t{1}},
            {PrefsKey::Setting_GameSelected, int64_t{2}},
            {PrefsKey::Player_GameSelected, int64_t{2}},
            {PrefsKey::Setting_ThemeId, int64_t{1}},
            {PrefsKey::Setting_ThemeUnLockIds, "[1,2]"},
            // First started five days ago, every once-only milestone sent (so that no damaged count sends one).
            {"fa_first_login_time", LocalTime::TodayStamp() - 5 * 86400},
            {"fa_play_3", int64_t{1}},
            {"fa_play_15", int64_t{1}},
            {"fa_play_45", int64_t{1}},
            {"fa_success_1", int64_t{1}},
            {"fa_success_5", int64_t{1}},
            {"fa_success_10", int64_t{1}},
            {"fa_day_2_user", int64_t{1}},
            {"fa_day_5_user", int64_t{1}},
            {"fa_play_2_day_3", int64_t{1}}};
}

// What the ad SDK keeps on a phone: test switches off, a consent draw kept for the document's percentage, a resume
// video offered once, the agreement refused and the rating prompt considered twice without a rating (so that the
// banner is held back and the table stays clear).
Store SdkRecords() {
    using namespace TorvelSDK;
    return {{AdInit::TEST_AD, int64_t{0}},
            {AdInit::TEST_ADMOB_BIDDING, int64_t{0}},
            {AdInit::TEST_DEVICE_HASH, "33BE2250B43518CCDA7DE426D04EE231"},
            {AdLogicManager::CMP_CLOUD_RATE, int64_t{0}},
            {AdLogicManager::CMP_CACHE_RATE, int64_t{50}},
            {AdLogicManager::CMP_CACHE_VAL, int64_t{0}},
            {AdSdk::LAST_DT, Json("2024-05-01 10:00:00").dump()},
            {DataGDPRConfirm::KEY, Json{{"firstShow", false}, {"agree", false}}.dump()},
            {RateController::KEY, Json{{"askedRateTime", 2}, {"isRated", false}}.dump()},
            {AdRewardBoard::SAVE_KEY, Json::array({{{"appId", "com.maker.gone"},
                                                    {"state", 3},
                                                    {"version", "1.0"},
                                                    {"title", "Gone"},
                                                    {"desc", "An app no longer promoted"},
                                                    {"url", "market://details?id=com.maker.gone"},
                                                    {"icon", ""},
                                                    {"reward", 5}}})
                                          .dump()}};
}

// A document under which the phone reads every key of the SDK's: the consent percentage of the kept draw, a
// banner held back until the player has rated, the adapter that reads the agreement, and cross-promotion, whose
// rewards board reads its offers.
nlohmann::json PhoneDocument() {
    return {{"ad_provider", "admob=1;own=1"},
            {"ad_opts", "banner_on=1"},
            {"banner_opts", "admob_b=1"},
            {"admob_ids", "admob_b=admob-banner"},
            {"app_opts", "show_cmp=50;ad_after_rate=1"}};
}

// The game run in this process on a fresh runtime, through the driver's commands as a player would play it.
class Game {
public:
    // With a server, the game runs as the simulated phone with the SDK's services there.
    Game(const std::string& dataDir, const testsupport::SdkServer* phone)
        : phone_(phone), runtime_(Options(dataDir, phone)), driver_(runtime_, out_) {
        LocalTime::Pin(SessionsMoment());
        GameScene::Build();
    }

    void Start() {
        Settle();
        if (phone_) AwaitAdapters();
    }
    void Execute(const std::string& command) { driver_.Execute(command); }
    void PlayAMove() {
        TapStockOrUndo();
        Settle();
    }
    void Background() {
        driver_.Execute("background");
        driver_.Execute("foreground");
    }
    void NewGameFromTheMenu() {
        driver_.Execute("click StartButton");
        driver_.Execute("wait 0.5");
        driver_.Execute("click NewGameButton");
        // The program ends while the new deal is still flying to the table.
        EXPECT_EQ(ShareData::registry().gameLogic->GetGameState(), GameState::Started) << "a new deal";
    }

private:
    // Every session of the process lives at one moment: a sweep running past midnight would otherwise find the
    // baseline's records of today turned into yesterday's.
    static std::chrono::local_seconds SessionsMoment() {
        static const std::chrono::local_seconds moment = std::chrono::floor<std::chrono::seconds>(LocalTime::Now());
        return moment;
    }

    static platform::Runtime::Options Options(const std::string& dataDir, const testsupport::SdkServer* phone) {
        platform::Runtime::Options options = testsupport::HeadlessOptions(dataDir);
        if (phone) {
            options.platform = platform::EnginePlatform::Android;
            options.services = {phone->Url("/remote-config"), phone->Url("/cdn"), phone->Url()};
        }
        // Nothing here looks at pictures, and a coarser frame reaches the same moments in fewer steps.
        options.render = false;
        options.fixedFps = 10;
        return options;
    }

    // Until the loading screen is gone and no automatic sequence (a deal, a flight) runs.
    void Settle() {
        for (int frame = 0; frame < 600; frame += 5) {
            driver_.Execute("frames 5");
            const ShareData::Registry& table = ShareData::registry();
            const platform::GameObject* loading = runtime_.scene().FindActive("UILoadingScene");
            if (table.currentGame && !table.currentGame->IsUpdateGamePlay() && !loading) return;
        }
        ADD_FAILURE() << "the table never settled";
    }

    // The SDK has read its configuration, decided on consent, made its adapters and built the rewards board. The
    // server answers in real time, so the guard is on the wall clock, generous for a loaded machine.
    void AwaitAdapters() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        TorvelSDK::AdSdk& sdk = *TorvelSDK::AdSdk::Instance();
        while (sdk.adList.size() < 2 || !sdk.IsShowRewardBoard()) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the SDK made no adapters or no rewards board";
                return;
            }
            driver_.Execute("frames 1");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // A row from the stock when it has one, else an undo.
    void TapStockOrUndo() {
        const std::vector<Stack*>& piles = ShareData::registry().stacks;
        for (auto pile = piles.rbegin(); pile != piles.rend(); ++pile) {
            const Card* top = (*pile)->GetTopCard();
            if (!top) continue;
            if (top->IsUp()) break;
            const platform::Vec2 at = Tools::RectTransformToScreenSpace(top->gameObject()).Center();
            driver_.Execute("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
            return;
        }
        driver_.Execute("key ctrl+z");
    }

    const testsupport::SdkServer* phone_;
    platform::Runtime runtime_;
    std::ostringstream out_;
    platform::ScriptDriver driver_;
};

// A returning player's data folder: a game under way (the first deal, a move, backgrounded) and records of
// every kind; on the phone also the ad SDK's.
class Baseline {
public:
    explicit Baseline(bool onPhone) {
        if (onPhone) {
            phone = std::make_unique<testsupport::SdkServer>();
            phone->SetRemoteConfig(PhoneDocument());
            phone->SetAdUnit("admob-banner", {});
            const nlohmann::json catalogue = {{"show", "true"},
                                              {"icon", {"gift.png"}},
                                              {"app",
                                               {{{"portrait_pic", {"poster.png"}},
                                                 {"url", "market://details?id=com.maker.one"},
                                                 {"id", "com.maker.one"}}}}};
            using Reply = testsupport::SdkServer::Reply;
            phone->SetAsset("remote_config/conf/normal.conf", {Reply::Kind::Ok, catalogue.dump(), 0});
            phone->SetAsset("remote_config/icon/gift.png", {Reply::Kind::Ok, testsupport::PngPicture(96, 96), 0});
            phone->SetAsset("remote_config/pic/poster.png", {Reply::Kind::Ok, testsupport::PngPicture(60, 100), 0});
        }
        Store records;
        {
            Game game(dir_.path(), phone.get());
            game.Start();
            game.PlayAMove();
            game.Background();
            // Today's keys are today's in the game's clock.
            records = PlayerRecords();
        }
        if (onPhone) records.merge(SdkRecords());
        Database db(File());
        for (const auto& [key, value] : records) db.Put(key, value);
        values = db.All();
    }
    std::string File() const { return dir_.path() + "/prefs.sqlite"; }

    std::unique_ptr<testsupport::SdkServer> phone;
    Store values;

private:
    testsupport::TempDir dir_;
};

// The lines of a routine, handler or callback that failed and was stopped: the game goes on without what it did.
class FailureLines {
public:
    FailureLines()
        : observer_(platform::AddLogObserver([this](platform::LogLevel level, std::string_view line) {
              for (std::string_view failure :
                   {"routine failed", "input: a pointer handler failed", "tween: a callback failed"})
                  if (level == platform::LogLevel::Error && line.starts_with(failure)) lines.emplace_back(line);
          })) {}
    ~FailureLines() { platform::RemoveLogObserver(observer_); }

    std::vector<std::string> lines;

private:
    int observer_;
};

// The store after a player's session on a copy of the baseline with one value replaced.
Store PlayOn(const Baseline& baseline, const std::optional<std::pair<std::string, Value>>& damage) {
    testsupport::TempDir dir;
    std::filesystem::copy_file(baseline.File(), dir.path() + "/prefs.sqlite");
    if (damage) Database(dir.path() + "/prefs.sqlite").Put(damage->first, damage->second);
    FailureLines failures;
    {
        Game game(dir.path(), baseline.phone.get());
        game.Start();
        game.PlayAMove();
        game.Background();
        game.NewGameFromTheMenu();
    }
    for (const std::string& line : failures.lines) ADD_FAILURE() << line;
    return Database(dir.path() + "/prefs.sqlite").All();
}

struct Damage {
    std::string what;
    Value value;
};

std::string RandomBytes() {
    std::mt19937 random(12);
    std::string bytes(64, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// Every number of the JSON value replaced.
Json WithNumbers(Json value, const Json& number) {
    if (value.is_number()) return number;
    if (value.is_structured())
        for (auto& element : value) element = WithNumbers(element, number);
    return value;
}

std::vector<Damage> DamagesOf(const StoredKey& key, const Value& sample) {
    // A blob takes the store's path of a real; the store's own tests hold both.
    std::vector<Damage> damages = {{"random bytes", RandomBytes()}, {"a real", 1.5}};
    auto add = [&](std::string what, Value value) { damages.push_back({std::move(what), std::move(value)}); };
    switch (key.type) {
        case StoredKey::Type::Integer:
            for (int64_t number : {int64_t{INT_MAX}, int64_t{INT_MAX} + 1, int64_t{INT_MIN} - 1, int64_t{-1}})
                add(std::to_string(number), number);
            break;
        case StoredKey::Type::Text:
            for (const char* text : {"", "-1", "2147483648"}) add(text, std::string(text));
            add("an integer", int64_t{5});
            add("a 10 MB string", std::string(10 << 20, '7'));
            break;
        case StoredKey::Type::Json: {
            const std::string text = std::get<std::string>(sample);
            const Json parsed = Json::parse(text);
            add("empty text", std::string());
            add("truncated JSON", text.substr(0, text.size() / 2));
            add("deeply nested JSON", std::string(100000, '[') + std::string(100000, ']'));
            add("numbers as text", WithNumbers(parsed, "7").dump());
            add("the other container",
                (parsed.is_array() ? Json::object({{"0", parsed}}) : Json::array({parsed})).dump());
            for (const Json& number : {Json(INT_MAX), Json(int64_t{INT_MAX} + 1), Json(-1), Json(1e300)})
                add("numbers at " + number.dump(), WithNumbers(parsed, number).dump());
            add("an integer", int64_t{2147483648});
            add("a 10 MB string", "\"" + std::string(10 << 20, 'x') + "\"");
            break;
        }
    }
    return damages;
}

// The keys whose values belong together: a saved game is one record, whatever key of it is damaged.
bool SameRecord(const std::string& a, const std::string& b) {
    for (std::string_view record : {"GameData_", "cmp_cache_"})
        if (a.starts_with(record) && b.starts_with(record)) return true;
    return a == b;
}

// Counts that only ever grow: games, wins, points, the play count, the wins in all and the crowns.
std::map<std::string, int64_t> Counts(const Store& store, const std::string& damaged) {
    std::map<std::string, int64_t> counts;
    for (const char* key : {PrefsKey::Player_PlayTime, PrefsKey::Wining_Code, PrefsKey::Player_Daily_TotoalCrown}) {
        auto found = store.find(key);
        if (key != damaged && found != store.end() && std::holds_alternative<int64_t>(found->second))
            counts[key] = std::get<int64_t>(found->second);
    }
    auto statistics = store.find(PrefsKey::Player_Statistics);
    if (damaged == PrefsKey::Player_Statistics || statistics == store.end()) return counts;
    const Json records = Json::parse(std::get<std::string>(statistics->second), nullptr, false);
    if (!records.is_object()) return counts;
    for (const auto& [difficulty, record] : records.items())
        for (const char* member : {"gamePlayed", "gameWin", "bestScore", "totalScore"})
            if (record.contains(member)) counts[difficulty + "." + member] = record[member].get<int64_t>();
    return counts;
}

// The stored keys in four groups, each a test of its own so that they run side by side.
enum class Group { SavedGame, Settings, PlayerProgress, AdSdk };

// The keys only the phone's ad SDK writes, swept on a phone of its own.
bool IsSdkKey(std::string_view key) {
    using namespace TorvelSDK;
    for (std::string_view sdkKey :
         {AdInit::TEST_AD, AdInit::TEST_ADMOB_BIDDING, AdInit::TEST_DEVICE_HASH, AdLogicManager::CMP_CLOUD_RATE,
          AdLogicManager::CMP_CACHE_RATE, AdLogicManager::CMP_CACHE_VAL, AdSdk::LAST_DT, DataGDPRConfirm::KEY,
          RateController::KEY, AdRewardBoard::SAVE_KEY})
        if (key == sdkKey) return true;
    return false;
}

Group GroupOf(std::string_view key) {
    if (key.starts_with("GameData_")) return Group::SavedGame;
    if (key.starts_with("Setting_")) return Group::Settings;
    if (IsSdkKey(key)) return Group::AdSdk;
    return Group::PlayerProgress;
}

// A baseline and the keys a session on it changes by itself.
struct Sweep {
    explicit Sweep(bool onPhone) : baseline(onPhone) {
        const Store after = PlayOn(baseline, std::nullopt);
        for (const auto& [key, value] : after)
            if (!baseline.values.count(key) || !(baseline.values.at(key) == value)) changedByPlay.insert(key);
    }
    Baseline baseline;
    std::set<std::string> changedByPlay;
};

class StoredValuesGameTest : public ::testing::TestWithParam<Group> {
protected:
    // Made on first use: a run of one group makes only the baseline it needs.
    static Sweep& SweepFor(Group group) {
        std::unique_ptr<Sweep>& sweep = group == Group::AdSdk ? phone : desktop;
        if (!sweep) sweep = std::make_unique<Sweep>(group == Group::AdSdk);
        return *sweep;
    }
    static void TearDownTestSuite() {
        desktop.reset();
        phone.reset();
    }

    static std::unique_ptr<Sweep> desktop, phone;
};

std::unique_ptr<Sweep> StoredValuesGameTest::desktop, StoredValuesGameTest::phone;

// Whatever one stored value holds, the game starts, plays, is saved and deals again; the other values stay as
// they were and no count goes down.
TEST_P(StoredValuesGameTest, ADamagedValueCostsItsOwnKeyOnly) {
    const Sweep& sweep = SweepFor(GetParam());
    const Store& before = sweep.baseline.values;
    for (const auto& [key, value] : before)
        EXPECT_NE(StoredKeys::Find(key), nullptr) << key << " is stored but read past StoredKeys";
    for (const StoredKey& key : StoredKeys::All()) {
        if (GroupOf(key.name) != GetParam()) continue;
        // A family by the member the baseline holds.
        auto held = std::find_if(before.begin(), before.end(),
                                 [&](const auto& entry) { return StoredKeys::Find(entry.first) == &key; });
        ASSERT_NE(held, before.end()) << key.name
                                      << ": the baseline holds every stored key (one the desktop never "
                                         "writes belongs to the phone's group)";
        const std::string& damaged = held->first;
        for (const Damage& damage : DamagesOf(key, held->second)) {
            SCOPED_TRACE(damaged + " = " + damage.what);
            const Store after = PlayOn(sweep.baseline, std::pair{damaged, damage.value});
            for (const auto& [other, value] : before) {
                if (SameRecord(other, damaged) || sweep.changedByPlay.count(other)) continue;
                auto kept = after.find(other);
                EXPECT_TRUE(kept != after.end() && kept->second == value) << other << " was " << Shown(value);
            }
            const auto countsAfter = Counts(after, damaged);
            for (const auto& [count, value] : Counts(before, damaged)) {
                auto now = countsAfter.find(count);
                EXPECT_TRUE(now != countsAfter.end() && now->second >= value) << count << " went down from " << value;
            }
        }
    }
}

std::string GroupName(const ::testing::TestParamInfo<Group>& info) {
    constexpr const char* kNames[] = {"SavedGame", "Settings", "PlayerProgress", "AdSdk"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Keys, StoredValuesGameTest,
                         ::testing::Values(Group::SavedGame, Group::Settings, Group::PlayerProgress, Group::AdSdk),
                         GroupName);

class StoredModeAndFlagTest : public ::testing::Test {
protected:
    std::string File() const { return dir.path() + "/prefs.sqlite"; }
    testsupport::TempDir dir;
};

TEST_F(StoredModeAndFlagTest, AGameUnderWayWinsOverTheFirstPlayDealWhenTheFlagIsMissing) {
    {
        Game game(dir.path(), nullptr);
        game.Start();
        game.PlayAMove();
        game.PlayAMove();
        game.Background();
        ASSERT_EQ(ShareData::registry().gameScore->GetStep(), 2);
    }
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "DELETE FROM prefs WHERE key = 'Player_IsFirstPlay';"
                               "UPDATE prefs SET value = 0 WHERE key = 'Player_PlayTime'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    Game game(dir.path(), nullptr);
    game.Start();
    EXPECT_EQ(ShareData::registry().gameLogic->GetGameState(), GameState::Playing);
    EXPECT_EQ(ShareData::registry().gameScore->GetStep(), 2) << "the saved game, not a fresh first deal";
}

// Every button and shortcut works on the table of the default mode.
TEST_F(StoredModeAndFlagTest, AStoredModeOutsideTheModesPlaysTheDefaultMode) {
    for (int64_t mode : {0, -1, 6, 10, 99}) {
        SCOPED_TRACE(mode);
        Database(File()).Put(PrefsKey::Player_GameSelected, mode);
        Game game(dir.path(), nullptr);
        game.Start();
        ASSERT_NE(ShareData::registry().gameLogic, nullptr);
        for (const char* command :
             {"click HitButton", "click UndoButton", "click StartButton", "key h", "key ctrl+z", "key n", "frames 30"})
            game.Execute(command);
        EXPECT_EQ(ShareData::registry().gameLogic->GetGameState(), GameState::Started);
    }
}

}  // namespace
}  // namespace TorvelGame
