#pragma once

#include <any>
#include <chrono>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/SceneOrientation.h"
#include "app/TableTheme.h"
#include "app/WinSequence.h"
#include "platform/GameObject.h"
#include "platform/MessageDispatcher.h"
#include "platform/Routine.h"
#include "player/GameType.h"
#include "player/Level.h"
#include "services/GameSelected.h"
#include "services/MyOrientation.h"

namespace platform {
class Canvas;
}

namespace TorvelSDK {
class AdConfig;
}

namespace TorvelGame {

class AutoPlay;
class FinishForMe;
class SolutionWatch;
class GameController;
class Game;
class RatePrompt;

// The game scene's controller: starts the scene in order, owns the mode being played, turns the game
// channel's messages into actions on the table, the statistics and the screens, runs the win sequence,
// relayouts the scene when the orientation changes, and answers the back key and the loss of focus.
class GameManager : public platform::Component {
public:
    int INTERSTITAL_ADS = 1;
    // The rating prompt the game-complete screen brings up; none until the SDK supplies it.
    RatePrompt* UIRate = nullptr;

    // The scene's controller; null when the scene has none.
    static GameManager* Instance();

    // The parts of the scene the controller works on.
    struct SceneParts {
        GameController* gameController = nullptr;
        // Canvases whose reference resolution follows the orientation.
        std::vector<platform::Canvas*> canvasList;
        platform::GameObject* panelTrans = nullptr;
        platform::GameObject* uiLoadingScene = nullptr;
    };

    explicit GameManager(SceneParts parts);
    ~GameManager() override;

    static GameSelected GetPlaySelected();
    static void SetPlaySelected(GameSelected mode);
    void SetGameSelected(GameSelected mode);
    GameSelected GetGameSelected() const { return gameSelected; }
    MyOrientation GetCurrentMyOrientation() const { return sceneOrientation.Current(); }
    bool IsLandscape() const { return sceneOrientation.IsLandscape(); }
    bool CanReplayGame() const;
    bool IsAutoPlay() const;
    // Whether the player can reach the table and the menu bar's buttons: no loading screen, dialog, toast or
    // start-game box lies over them and the table does not play by itself.
    bool IsTableOpenToPlayer() const;
    std::string GetGameSelectedName() const;
    void GameWin();
    void GameLevel(const std::optional<Level>& deal);
    void ChangePortraitLayout();
    void ChangeLandscapeLayout();
    void TestInterFace() { OnBackKey(); }

    // The SDK's configuration: applied now when it has arrived, else when "ad_config_inited" comes.
    void GetConfigReady();
    void OnAdConfigReady(TorvelSDK::AdConfig* config);
    void ShowLoadBanner() { ShowBannerControl(sceneOrientation.Current()); }
    // Portrait shows the banner a second after the configuration has loaded; landscape hides it.
    void ShowBannerControl(MyOrientation orientation);
    void FixRatedState();

    // The back key: closes the topmost dialog, else the start-game box, else saves and leaves the window.
    void OnBackKey();
    bool CloseTopUI();
    void OnFocusChanged(bool hasFocus);

    void StartNewGame(GameSelected mode, std::chrono::year_month_day date, GameType gameType);
    // The developers' solution replay, made on the first request.
    AutoPlay& GetAutoPlay();
    SolutionWatch& GetSolutionWatch() { return *watch; }
    FinishForMe& GetFinishForMe() { return *finish; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The driver's view of the game in play.
    nlohmann::json DumpPlay() const;
    void AddListener();
    platform::Routine DoInitGame();
    void InitGameController(bool loadGame);
    std::unique_ptr<Game> CreateGame();
    void SetupUI();
    void UpdateStatistics();

    void HandleEventUndo();
    void HandleEventHint();
    void HandleEventReplayGame();
    void HandleEventNewGame();
    void HandleEventDailyGame(const std::any& payload);
    void HandleEventAfterCardMove();
    void HandleEventSettingOrientation(const std::any& payload);
    void HandleEventSettingAutoHint();
    void HandleEventRestrictedDealTip();
    void HandleEventThemeChanged();
    void HandleAutoPlay();

    void StopHints();
    // The table asks for an interstitial at its third stock deal once the wins reach INTERSTITAL_ADS.
    void ConnectStockDealInterstitial(Game& game) const;

    GameController* gameController = nullptr;
    GameSelected gameSelected = GameSelected::Undefined;
    platform::GameObject* uiLoadingScene = nullptr;
    std::optional<Level> level;
    TableTheme theme;
    WinSequence winSequence;
    std::unique_ptr<AutoPlay> autoPlay;
    std::unique_ptr<SolutionWatch> watch;
    std::unique_ptr<FinishForMe> finish;
    SceneOrientation sceneOrientation;

    std::vector<std::pair<const char*, platform::MessageHandler>> handlers;
    int backKeyListener = 0;
    int focusListener = 0;
};

}  // namespace TorvelGame
