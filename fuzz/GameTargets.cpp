// Stored records and script lines, read by the whole game as a player starts and plays it.
#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/ScriptDriver.h"
#include "player/DataThemeList.h"
#include "screens/GameScene.h"
#include "services/StoredKeys.h"
#include "table/Card.h"
#include "table/Game.h"
#include "table/Stack.h"
#include "table/Tools.h"
#include "table/ShareData.h"

namespace fuzz {
namespace {

// A data folder of its own for one input, removed after it.
class InputFolder {
public:
    InputFolder() : path_(ScratchFolder() + "/data") { std::filesystem::create_directories(path_); }
    ~InputFolder() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The game started on a data folder, driven through the script driver's commands.
class StartedGame {
public:
    explicit StartedGame(const std::string& dataDir) : runtime_(Options(dataDir)), driver_(runtime_, out_) {
        TorvelGame::GameScene::Build();
        Settle();
    }

    // Script errors are the driver's answer to a bad line, not a fault.
    void Run(std::string_view line) {
        try {
            driver_.Execute(line);
        } catch (const std::invalid_argument&) {
        }
    }

    // Plays on as a returning player does: undoes, asks for a hint, deals a row from the stock, sends the app
    // away and back, and deals a new game from the menu.
    void PlayOn() {
        for (int undo = 0; undo < 3; ++undo) Run("key ctrl+Z");
        Run("key H");
        const TorvelGame::Game* game = TorvelGame::ShareData::registry().currentGame;
        if (const TorvelGame::Card* top = game && game->GetDealStack() ? game->GetDealStack()->GetTopCard() : nullptr) {
            const platform::Vec2 at = TorvelGame::Tools::RectTransformToScreenSpace(top->gameObject()).Center();
            Run("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
        }
        Settle();
        Run("background");
        Run("foreground");
        Run("click StartButton");
        Run("wait 0.5");
        Run("click NewGameButton");
        Settle();
    }

    // Until the loading screen is gone and no deal or flight runs, for at most a minute of game time.
    void Settle() {
        for (int frame = 0; frame < 600; frame += 5) {
            Run("frames 5");
            const TorvelGame::ShareData::Registry& table = TorvelGame::ShareData::registry();
            if (table.currentGame && !table.currentGame->IsUpdateGamePlay() &&
                !runtime_.scene().FindActive("UILoadingScene"))
                return;
        }
    }

private:
    static platform::Runtime::Options Options(const std::string& dataDir) {
        platform::Runtime::Options options = HeadlessOptions(dataDir);
        options.fixedFps = 10;
        return options;
    }

    platform::Runtime runtime_;
    std::ostringstream out_;
    platform::ScriptDriver driver_;
};

// "key=value" lines of the stored keys whose names start with `prefix` (or, when `others`, do not), an integer
// where the value is one. The values are written as a run of the game writes them, and the game then starts on
// them and plays on.
void PlayOnStore(std::string_view input, std::string_view prefix, bool others) {
    InputFolder folder;
    {
        platform::PreferenceStore store(folder.path() + "/prefs.sqlite");
        for (const std::string& line : Lines(input)) {
            const size_t equals = line.find('=');
            if (equals == std::string::npos) continue;
            const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
            if (key.starts_with(prefix) == others || !TorvelGame::StoredKeys::Find(key)) continue;
            int number = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
            if (error == std::errc() && end == value.data() + value.size() && !value.empty())
                store.SetInt(key, number);
            else
                store.SetString(key, value);
        }
        store.Flush();
    }
    StartedGame(folder.path()).PlayOn();
    // What the session saved, read by the next start.
    StartedGame(folder.path());
}

// Commands that write files, and waits past a minute of game time, are left out: the one writes where the
// input says, the other only spends time.
std::optional<std::string> Harmless(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    double amount = 0;
    words >> command;
    if (command == "shot" || command == "dump") return "dump";
    if ((command == "frames" && words >> amount && amount > 600) || (command == "wait" && words >> amount && amount > 60))
        return std::nullopt;
    return line;
}

}  // namespace

void FuzzSavedGame(std::string_view input) { PlayOnStore(input, "GameData_", false); }

void FuzzPlayerRecords(std::string_view input) { PlayOnStore(input, "GameData_", true); }

void FuzzScriptLines(std::string_view input) {
    InputFolder folder;
    StartedGame game(folder.path());
    for (const std::string& line : Lines(input))
        if (std::optional<std::string> harmless = Harmless(line)) game.Run(*harmless);
}

// The theme catalogue as the game ships it under its resources, then the wins that unlock themes.
void FuzzThemeCatalogue(std::string_view input) {
    static const std::string assets = [] {
        const std::string folder = ScratchFolder() + "/assets";
        std::filesystem::create_directories(folder + "/resources/Theme");
        return folder;
    }();
    static const std::unique_ptr<platform::Runtime> runtime = [] {
        std::filesystem::create_directories(ScratchFolder() + "/theme-data");
        platform::Runtime::Options options = HeadlessOptions(ScratchFolder() + "/theme-data");
        options.assetsDir = assets;
        return std::make_unique<platform::Runtime>(options);
    }();
    WriteScratchFile("assets/resources/Theme/theme.json", input);
    for (int wins : {0, 1000}) {
        TorvelGame::DataThemeList themes;
        themes.Load(wins);
        for (const TorvelGame::DataTheme& theme : themes.GetThemeList()) themes.GetTheme(theme.id);
    }
}

}  // namespace fuzz
