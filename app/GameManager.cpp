/*
 * Runs the game scene: Awake publishes the controller and restores the saved mode, Start lays out
 * the scene and subscribes to messages, and a routine builds the first game at the end of that
 * frame. After that, control arrives from outside, as messages, the back key, focus changes and
 * the SDK's configuration, and is passed on to the table, the statistics or the screens. The mode
 * in play decides which Game is created, while the running game is reached through the ShareData
 * registry, whose entries are tested for null in most handlers. OnDestroy takes back the
 * registrations made in Start, because their callbacks hold this object.
 */
#include "app/GameManager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "analytics/TorvelUtils.h"
#include "app/UIManager.h"
#include "app/UIToast.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Renderer.h"
#include "platform/Routine.h"
#include "platform/Runtime.h"
#include "platform/StateDump.h"
#include "platform/Strings.h"
#include "platform/phone/AndroidBridge.h"
#include "app/SolutionWatch.h"
#include "play/AutoPlay.h"
#include "play/FinishForMe.h"
#include "play/GameController.h"
#include "play/GameLogic.h"
#include "play/GameSaveHelper.h"
#include "play/GameScore.h"
#include "play/KeyboardPlay.h"
#include "play/RecordList.h"
#include "player/AnalyticsSink.h"
#include "player/InterstitialPacing.h"
#include "player/LocalTime.h"
#include "player/PlayerManager.h"
#include "player/UserLoadData.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/config/AdConfig.h"
#include "sdk/dialogs/RateController.h"
#include "services/EventManager.h"
#include "services/I18NManager.h"
#include "services/LocalizationKey.h"
#include "services/Messenger.h"
#include "services/MsgType.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"
#include "services/PubSub.h"
#include "services/SettingManager.h"
#include "services/SoundManager.h"
#include "services/SoundRes.h"
#include "table/Game.h"
#include "table/ShareData.h"

namespace TorvelGame {
namespace {

// Kept among the runtime's singletons, so the current controller belongs to the current Runtime.
// The reference is weak and does not keep the manager alive.
struct CurrentController {
    platform::Weak<GameManager> manager;
};

CurrentController& Current() { return platform::Runtime::Current().singletons().GetOrCreate<CurrentController>(); }

const char* GameSelectedName(GameSelected mode) {
    switch (mode) {
        case GameSelected::Simple:
            return "Simple";
        case GameSelected::Medium:
            return "Medium";
        case GameSelected::Expert:
            return "Expert";
        case GameSelected::Master:
            return "Master";
        case GameSelected::Nomal:
            return "Nomal";
        case GameSelected::Undefined:
            break;
    }
    return "Undefined";
}

constexpr const char* kDumpMember = "play";

// A mode the player picks: the settings difficulty it stores and the kind of game it is played with.
struct ModeGame {
    GameSelected mode;
    int settingDifficulty;
    GameKind kind;
};

// CreateGame looks the mode up here. A mode without a row, such as Undefined, yields no game, so a
// new mode needs a row before it can be played.
constexpr ModeGame kModeGames[] = {
    {GameSelected::Simple, 10, GameKind::Zandor}, {GameSelected::Medium, 0, GameKind::Spider},
    {GameSelected::Expert, 1, GameKind::Spider},  {GameSelected::Master, 2, GameKind::Spider},
    {GameSelected::Nomal, 11, GameKind::Zandor},
};
constexpr const char* kBannerControl = "bannerControl";

// The SDK is looked up after the wait, so one that is gone by then is simply skipped.
platform::Routine ShowBannerAfterASecond() {
    co_await platform::WaitSeconds{1.0};
    if (TorvelSDK::AdSdk* sdk = TorvelSDK::AdSdk::Instance()) sdk->ShowBanner();
}

// Read from the registry at each use instead of being kept, so callers see the logic that is
// registered now. It can be null, and callers test for that.
GameLogic* Logic() { return ShareData::registry().gameLogic; }

}  // namespace

GameManager* GameManager::Instance() { return Current().manager.get(); }

// The game controller must not be null, since its object is used right here. The scene orientation
// receives a pointer to the theme, which is declared before it and is therefore built earlier and
// destroyed later; keep that order in the class.
GameManager::GameManager(SceneParts parts)
    : gameController(parts.gameController),
      uiLoadingScene(parts.uiLoadingScene),
      winSequence(parts.gameController),
      watch(std::make_unique<SolutionWatch>(&parts.gameController->gameObject())),
      finish(std::make_unique<FinishForMe>(&parts.gameController->gameObject())),
      sceneOrientation({parts.gameController, std::move(parts.canvasList), parts.panelTrans, &theme,
                        [this](MyOrientation laidOut) { ShowBannerControl(laidOut); }}) {}

// Defined here because the header only forward-declares the types held by unique_ptr, and
// destroying them needs their full definitions.
GameManager::~GameManager() = default;

void GameManager::Awake() {
    Current().manager = this;
    platform::SetLogFilter(platform::LogLevel::Error);
    if (uiLoadingScene) uiLoadingScene->SetActive(true);
    I18NManager::Instance().InitLanguage();

    platform::Runtime& runtime = platform::Runtime::Current();
    const float dpi = runtime.device().dpi();
    // A tenth of an inch in pixels, rounded up, so a drag needs about the same finger travel on
    // any density: 160 dpi gives 16 and 401 dpi gives 41.
    const int threshold = static_cast<int>(std::ceil(dpi / 10));
    platform::LogInfo(platform::Format("dpi: {0} ,threshold : {1}", dpi, threshold));
    runtime.input().SetDragThreshold(threshold);

    gameSelected = GetPlaySelected();
    platform::LogInfo(std::string("current gameSelected : ") + GameSelectedName(gameSelected));
}

void GameManager::Start() {
    PlayerManager::Instance().IsFirstPlay();
    // The orientation is settled before the first game is built, because DoInitGame passes
    // IsLandscape() to the theme and to the game controller.
    sceneOrientation.SetupOrientation(gameObject());
    AddListener();
    if (UserLoadData* userData = UserLoadData::Instance()) userData->Init();
    platform::Runtime& runtime = platform::Runtime::Current();
    backKeyListener = runtime.input().onBackKey().Add([this] { OnBackKey(); });
    focusListener = runtime.AddFocusListener([this](bool hasFocus) { OnFocusChanged(hasFocus); });
    runtime.routines().Start(DoInitGame(), &gameObject());
    platform::StateDump::Current().SetMember(kDumpMember, [this] { return DumpPlay(); });
    GetConfigReady();
}

void GameManager::GetConfigReady() {
    TorvelSDK::AdSdk* sdk = TorvelSDK::AdSdk::Instance();
    if (sdk && sdk->IsAdConfInited()) {
        OnAdConfigReady(sdk->adConfig.get());
        return;
    }
    // OnDestroy removes this same object and method pair, whether or not the configuration had to
    // be waited for.
    TorvelSDK::PubSub::AddListener<TorvelSDK::AdConfig*>(TorvelSDK::AdConfig::AD_CONFIG_INITED,
                                                         {this, &GameManager::OnAdConfigReady});
}

void GameManager::OnAdConfigReady(TorvelSDK::AdConfig* config) {
    platform::LogInfo("ad config ready");
    if (!config) return;
    for (const auto& [name, value] : config->GetGameOpts()) {
        platform::LogInfo("ad config name" + name);
        if (name == "ad_full_in_level") INTERSTITAL_ADS = TorvelSDK::TorvelUtils::ParserInt(value, INTERSTITAL_ADS);
    }
    // A game created before the configuration arrived was given the earlier threshold, so it is
    // connected again; later games get the new value in CreateGame.
    if (Game* game = ShareData::registry().currentGame) ConnectStockDealInterstitial(*game);
}

void GameManager::ConnectStockDealInterstitial(Game& game) const {
    game.interstitialWinThreshold = INTERSTITAL_ADS;
    // The callback captures nothing, so it does not depend on this manager still existing when the
    // game calls it.
    game.requestInterstitial = [] { InterstitialPacing::Current().WaitForInterstitial(); };
}

void GameManager::ShowBannerControl(MyOrientation orientation) {
    TorvelSDK::AdSdk* sdk = TorvelSDK::AdSdk::Instance();
    if (!sdk) return;
    if (orientation == MyOrientation::Landscape) {
        sdk->HideBanner();
        return;
    }
    platform::Scheduler& routines = platform::Runtime::Current().routines();
    // Calls can come in quick succession, for example when focus returns just after a layout.
    // Dropping the pending routine restarts the second and leaves one banner request instead of
    // several.
    routines.StopTag(kBannerControl);
    if (!sdk->IsAdConfInited()) return;
    routines.Start(ShowBannerAfterASecond(), &gameObject(), kBannerControl);
}

// Acts once: when the rating is already marked, or there is no rate controller, neither the flag
// nor the event is touched.
void GameManager::FixRatedState() {
    TorvelSDK::RateController* rate = TorvelSDK::RateController::Instance();
    if (!rate || rate->rated()) return;
    rate->SetIsRated(true);
    AnalyticsSink::Current().LogEvent("FixRated");
}

void GameManager::Update() { sceneOrientation.FollowWindowShape(); }

void GameManager::OnDestroy() {
    for (auto& [name, handler] : handlers) EventManager::Instance().RemoveListener(name, handler);
    TorvelSDK::PubSub::RemoveListener<TorvelSDK::AdConfig*>(TorvelSDK::AdConfig::AD_CONFIG_INITED,
                                                            {this, &GameManager::OnAdConfigReady});
    platform::Runtime& runtime = platform::Runtime::Current();
    runtime.input().onBackKey().Remove(backKeyListener);
    runtime.RemoveFocusListener(focusListener);
    platform::StateDump::Current().RemoveMember(kDumpMember);
    // The slot is emptied only while it still names this object, because another manager's Awake
    // may have taken it over already.
    if (Current().manager.get() == this) Current().manager = nullptr;
}

nlohmann::json GameManager::DumpPlay() const {
    // Wins and best score belong to the difficulty reported by GameSaveHelper, not to the selected
    // mode reported beside them.
    const int played = GameSaveHelper::GetGameDifficulty();
    const PlayerManager& player = PlayerManager::Instance();
    return {{"state", GameStateName(gameController->GetGameState())},
            {"mode", GameSelectedName(gameSelected)},
            {"clock", gameController->IsTimerRunning()},
            {"hint", gameController->userHintOverlay() != nullptr},
            {"autoHint", gameController->autoHintOverlay() != nullptr},
            {"wins", player.GetSuitStatisticsWin(played)},
            {"bestScore", player.GetSuitStatisticsBestScore(played)}};
}

GameSelected GameManager::GetPlaySelected() {
    return static_cast<GameSelected>(PlayerPrefsHelper::GetInt(PrefsKey::Player_GameSelected));
}

void GameManager::SetPlaySelected(GameSelected mode) {
    // The mode is stored as its number and cast straight back in GetPlaySelected, so renumbering
    // GameSelected would change the meaning of preferences already saved.
    PlayerPrefsHelper::SaveInt(PrefsKey::Player_GameSelected, static_cast<int>(mode));
}

// Records and stores the choice without replacing the game on the table; that happens in
// InitGameController. Undefined is ignored, so it cannot overwrite a real mode.
void GameManager::SetGameSelected(GameSelected mode) {
    if (mode == GameSelected::Undefined) return;
    gameSelected = mode;
    SetPlaySelected(mode);
}

bool GameManager::CanReplayGame() const {
    const GameState state = gameController->GetGameState();
    return state == GameState::Started || state == GameState::Playing;
}

bool GameManager::IsAutoPlay() const { return gameController->IsAutoPlay(); }

// The start-game box is asked for by name in addition to the dialogs. A scene without a UI manager
// has nothing that could cover the table and counts as open.
bool GameManager::IsTableOpenToPlayer() const {
    if (IsAutoPlay() || (uiLoadingScene && uiLoadingScene->activeInHierarchy())) return false;
    const UIManager* ui = UIManager::Instance();
    return !ui || (!ui->IsShowDialog() && !ui->IsOpen("UIStartGameBox"));
}

std::string GameManager::GetGameSelectedName() const {
    const I18NManager& texts = I18NManager::Instance();
    // A daily deal takes its own name whatever the mode, so this test comes before those on
    // gameSelected.
    if (Logic() && Logic()->GetGameType() == GameType::Daily) return texts.Localize("menu.daily");
    if (gameSelected == GameSelected::Simple || gameSelected == GameSelected::Nomal) return "QUICKER";
    return texts.Localize("menu.classics");
}

void GameManager::GameLevel(const std::optional<Level>& deal) {
    // An empty deal keeps the previous level, which GameWin later hands to the win sequence.
    if (deal) level = deal;
}

void GameManager::AddListener() {
    auto on = [this](const char* name, auto action) {
        // The handler is kept with its channel name because OnDestroy has to pass both to
        // RemoveListener.
        handlers.emplace_back(name, platform::MessageHandler(this, std::move(action)));
        EventManager::Instance().AddListener(name, handlers.back().second);
    };
    on(MsgType::UI_Menu_Undo, [this](const platform::Message&) { HandleEventUndo(); });
    on(MsgType::UI_Menu_Hit, [this](const platform::Message&) { HandleEventHint(); });
    on(MsgType::UI_Menu_Replay, [this](const platform::Message&) { HandleEventReplayGame(); });
    on(MsgType::UI_Menu_NewGame, [this](const platform::Message&) { HandleEventNewGame(); });
    on(MsgType::Game_Card_Move, [this](const platform::Message&) { HandleEventAfterCardMove(); });
    on(MsgType::UI_Setting_Orientation_Changed,
       [this](const platform::Message& message) { HandleEventSettingOrientation(message.data); });
    on(MsgType::UI_Setting_AutoHint_Changed, [this](const platform::Message&) { HandleEventSettingAutoHint(); });
    on(MsgType::UI_Menu_DailyGame, [this](const platform::Message& message) { HandleEventDailyGame(message.data); });
    on(MsgType::UI_RestrictedDeal_Tip, [this](const platform::Message&) { HandleEventRestrictedDealTip(); });
    on(MsgType::UI_Theme, [this](const platform::Message&) { HandleEventThemeChanged(); });
    on(MsgType::Game_AutoPlay, [this](const platform::Message&) { HandleAutoPlay(); });
    on(MsgType::UI_Menu_WatchSolution, [this](const platform::Message&) { watch->Request(); });
    on(MsgType::UI_Menu_Finish, [this](const platform::Message&) { finish->Request(); });
}

platform::Routine GameManager::DoInitGame() {
    co_await platform::EndOfFrame{};
    theme.UpdateGameTheme(IsLandscape());
    // The first-play answer is inverted into loadGame: a returning player's game may be loaded,
    // while a first-time player starts without loading.
    InitGameController(!PlayerManager::Instance().IsFirstPlay());
    SetupUI();
}

void GameManager::SetupUI() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Show("UITop");
    ui->Show("UIMenu");
}

std::unique_ptr<Game> GameManager::CreateGame() {
    const auto* entry = std::find_if(std::begin(kModeGames), std::end(kModeGames),
                                     [this](const ModeGame& candidate) { return candidate.mode == gameSelected; });
    if (entry == std::end(kModeGames)) return nullptr;
    // Creating a game also writes the difficulty setting, and does so before the game is made.
    // Expert, for instance, stores 1 and creates a Spider game; Simple stores 10 and creates a
    // Zandor game.
    SettingManager::Instance().SetDifficulty(entry->settingDifficulty);
    std::unique_ptr<Game> game = GameKinds::Create(entry->kind);
    ConnectStockDealInterstitial(*game);
    return game;
}

void GameManager::InitGameController(bool loadGame) {
    // Ownership of the game passes to the game controller. When the mode has no game, the table
    // keeps what it had, and only the card style and the hints below are refreshed.
    if (std::unique_ptr<Game> game = CreateGame()) gameController->Init(std::move(game), IsLandscape(), loadGame);
    TableTheme::UpdateCardStyle();
    StopHints();
}

void GameManager::StopHints() {
    gameController->StopAutoHint();
    gameController->StopUserHint();
}

// Settles the game being left: play time is updated in any case, but a result is recorded only for
// a game that was started, not won and not watched.
void GameManager::UpdateStatistics() {
    PlayerManager& player = PlayerManager::Instance();
    player.GetStatistics().UpdatePlayTime();
    // A watched game was given up by watching it, and counts for nothing.
    const bool watched = Logic() && Logic()->IsWatched();
    if (gameController->GetGameState() != GameState::UnStart && !gameController->IsWin() && !watched)
        player.UpdateStatistics(gameSelected, GameSaveHelper::GetGameDifficulty(), false, 0, 0, 0);
}

void GameManager::StartNewGame(GameSelected mode, std::chrono::year_month_day date, GameType gameType) {
    // Must come first: gameSelected, the saved difficulty and the table state still describe the
    // game being left, and the steps below replace them.
    UpdateStatistics();
    // The game is rebuilt only for a different mode; the same mode, or Undefined, deals anew with
    // the existing one. Nothing is loaded on a rebuild because NewGame follows at once.
    if (mode != GameSelected::Undefined && mode != gameSelected) {
        gameSelected = mode;
        SetPlaySelected(mode);
        InitGameController(false);
    }
    // Looked up after the possible rebuild, so the new deal goes to the logic registered for the
    // current game.
    if (GameLogic* logic = Logic()) {
        logic->NewGame(gameType, date);
        GameLevel(logic->GetCurrentLevel());
    }
    AnalyticsSink::Current().SendUserProgress();
}

void GameManager::HandleEventNewGame() {
    StartNewGame(SettingManager::Instance().GetGameSelected(), LocalTime::Today(), GameType::Normal);
}

void GameManager::HandleEventDailyGame(const std::any& payload) {
    // The pointer form of any_cast gives null for an empty payload or another type instead of
    // throwing, and today's date is then used.
    const auto* date = std::any_cast<std::chrono::year_month_day>(&payload);
    StartNewGame(SettingManager::Instance().GetGameSelected(), date ? *date : LocalTime::Today(), GameType::Daily);
}

void GameManager::HandleEventReplayGame() {
    if (GameLogic* logic = Logic()) logic->ReplayGame();
}

void GameManager::HandleEventUndo() {
    const GameState state = gameController->GetGameState();
    if (gameController->IsWin() || gameController->IsAutoPlay()) return;
    if (state == GameState::UnStart || state == GameState::Complete) return;
    const ShareData::Registry& table = ShareData::registry();
    // With nothing to take back, the handler leaves before the sound, so a vain undo costs no
    // points and adds no step.
    if (!table.recordList || !table.recordList->Undo()) return;
    SoundManager::Instance().PlaySound(SoundRes::undo);
    StopHints();
    GameScore& score = *table.gameScore;
    score.ReduceScore(table.currentGame->UndoCostScore());
    // An undo counts as a step of its own; the step count goes up here as the score goes down.
    score.AddStep();
}

void GameManager::HandleEventHint() { gameController->Hint(); }

void GameManager::HandleEventAfterCardMove() {
    // Taken before TestIfWon can change the answer. Comparing before and after singles out the one
    // move that turns an unfinished game into a won one.
    const bool wonBefore = gameController->IsWin();
    GameLogic* logic = Logic();
    if (!wonBefore) {
        ShareData::registry().currentGame->TestAfterMove();
        // The clock starts with a card move, not with the deal, and does not start for a game
        // whose solution is being watched.
        if (!gameController->IsTimerRunning() && !(logic && logic->IsWatched())) gameController->StartTimer();
    }
    if (!logic) return;
    logic->TestIfWon();
    // Only the move that wins runs the win sequence: runs still landing after it announce moves of their own.
    if (wonBefore || !gameController->IsWin()) return;
    StopHints();
    // A watched win ends here, so it neither runs the win sequence nor marks the first completed
    // game.
    if (logic->IsWatched()) return watch->OnWatchedWin();
    GameWin();
    PlayerManager& player = PlayerManager::Instance();
    if (!player.IsFirstCompleted()) player.UpdateFirstComplete(GameSaveHelper::GetGameDifficulty());
}

void GameManager::HandleEventSettingOrientation(const std::any& payload) {
    const auto* value = std::any_cast<int>(&payload);
    // Without a number in the message, the current orientation is applied again. Listeners of the
    // broadcast below get this chosen value, after the scene has been told of it.
    const MyOrientation chosen = value ? static_cast<MyOrientation>(*value) : sceneOrientation.Current();
    sceneOrientation.ChangeOrientationOnSetting(chosen);
    TorvelSDK::Messenger::Broadcast(MsgType::UI_LAYOUT_CHANGED, chosen);
}

void GameManager::HandleEventSettingAutoHint() {
    // Stopped before starting again, so a hint begun under the previous setting does not linger.
    StopHints();
    gameController->StartAutoHint();
}

void GameManager::HandleEventRestrictedDealTip() {
    const std::string tip = I18NManager::Instance().Localize("option.dealTip");
    if (!tip.empty()) UIToast::Show(tip);
}

void GameManager::HandleEventThemeChanged() {
    // The theme depends on the orientation as well as on the player's choice, so the present
    // layout is passed in before the cards are restyled.
    theme.UpdateGameTheme(IsLandscape());
    TableTheme::UpdateCardStyle();
}

AutoPlay& GameManager::GetAutoPlay() {
    if (!autoPlay) {
        autoPlay = std::make_unique<AutoPlay>(&gameController->gameObject(), AutoPlay::FindLevelFolder());
        autoPlay->onFailed = [](const char* messageKey, const std::string& problem) {
            platform::LogWarning("[Auto Play] " + problem);
            UIToast::Show(I18NManager::Instance().Localize(messageKey), 3);
        };
    }
    return *autoPlay;
}

void GameManager::HandleAutoPlay() {
    // Outside the development platform the message ends here, before GetAutoPlay would create the
    // replay and search for its level folder.
    if (platform::Runtime::Current().options().platform != platform::EnginePlatform::Development) return;
    AutoPlay& replay = GetAutoPlay();
    GameLogic* logic = Logic();
    if (!logic || !CanReplayGame()) return;
    StopHints();
    replay.Start(logic->GetLevelCode(), GameSaveHelper::GetGameDifficulty());
}

void GameManager::GameWin() { winSequence.Run(gameSelected, sceneOrientation.Current(), level); }

void GameManager::ChangePortraitLayout() { sceneOrientation.StartLayout(MyOrientation::Portrait); }

void GameManager::ChangeLandscapeLayout() { sceneOrientation.StartLayout(MyOrientation::Landscape); }

void GameManager::OnBackKey() {
    // One press does one thing: each step that finds something to close, stop or put back ends the
    // handling, and only a press that finds nothing leaves the game.
    if (CloseTopUI()) return;
    if (watch->IsWatching()) return watch->Stop();
    // Cards picked up by keys are put back first.
    if (auto* keys = gameController->gameObject().GetComponent<KeyboardPlay>(); keys && keys->Cancel()) return;
    // Saved before the app leaves the foreground, since a phone may end a background process
    // without further notice.
    if (GameLogic* logic = Logic()) logic->Save();
    // The phone's task goes to the back and the app to the background; a desktop window is minimised.
    if (platform::phone::AndroidBridge* android = platform::phone::AndroidBridge::Current()) {
        // As in Android's own call, true allows the move even when the activity is not the root of
        // its task.
        android->MoveTaskToBack(true);
    } else if (platform::Renderer* renderer = platform::Runtime::Current().renderer()) {
        renderer->Minimise();
    }
}

bool GameManager::CloseTopUI() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return false;
    if (ui->Close()) return true;
    // The start-game box is tried only after the general close found nothing. False tells
    // OnBackKey to go on to its next step.
    return ui->Close(std::string("UIStartGameBox"));
}

void GameManager::OnFocusChanged(bool hasFocus) {
    TorvelSDK::AdSdk* sdk = TorvelSDK::AdSdk::Instance();
    if (hasFocus) {
        if (sdk) sdk->OnResume();
        // Goes through the same path as a layout change, so regaining focus in landscape hides the
        // banner, while in portrait it is asked for again after the delay.
        ShowBannerControl(sceneOrientation.Current());
        return;
    }
    // The game is saved before the SDK is paused, because losing focus may be the last event the
    // app receives.
    if (GameLogic* logic = Logic()) logic->Save();
    if (sdk) sdk->OnPause();
}

}  // namespace TorvelGame
