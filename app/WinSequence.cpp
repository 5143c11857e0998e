/*
 * Carries one won game through its consequences in a fixed order. The clock is stopped first, the
 * figures are read once into locals, and those same values then feed the result record, the stored
 * scores and statistics, the analytics and the completion screen. The registry must hold a game
 * score and a game logic, since both are dereferenced here.
 */
#include "app/WinSequence.h"

#include <algorithm>

#include "app/UDGameScore.h"
#include "app/UIManager.h"
#include "platform/Math.h"
#include "play/GameController.h"
#include "play/GameLogic.h"
#include "play/GameSaveHelper.h"
#include "play/GameScore.h"
#include "player/AnalyticsSink.h"
#include "player/PlayerManager.h"
#include "player/UserLoadData.h"
#include "services/PlayerPrefsHelper.h"
#include "services/PrefsKey.h"
#include "table/ShareData.h"

namespace TorvelGame {

void WinSequence::Run(GameSelected mode, MyOrientation orientation, const std::optional<Level>& level) const {
    gameController->StopTimer();
    const int difficulty = GameSaveHelper::GetGameDifficulty();
    const ShareData::Registry& table = ShareData::registry();
    const GameScore& gameScore = *table.gameScore;
    const int score = gameScore.GetScore();
    const int steps = gameScore.GetStep();
    const int time = static_cast<int>(gameScore.GetTime());
    PlayerManager& player = PlayerManager::Instance();
    const int best = player.GetSuitStatisticsBestScore(difficulty);
    const int todayBest = player.GetGameScore().GetTodayBestScore(difficulty);
    const GameLogic& logic = *table.gameLogic;

    UDGameScore record;
    record.score = score;
    record.steps = steps;
    record.time = gameScore.TimeString();
    // The bests were read before the scores are updated, so this game is merged in by hand: a best
    // of 900 and a score of 950 give 950.
    record.record = std::max(best, score);
    record.today = std::max(todayBest, score);
    record.difficulty = difficulty;
    record.type = logic.GetGameType();
    record.date = logic.GetDateTime();
    record.dailyDeal = logic.IsDailyDeal();

    // Saturating, so a counter at the largest int stays there instead of overflowing.
    const int wins = platform::SaturatingAdd(PlayerPrefsHelper::GetInt(PrefsKey::Wining_Code), 1);
    PlayerPrefsHelper::SetInt(PrefsKey::Wining_Code, wins);

    player.GetGameScore().UpdateScore(score, time, steps, difficulty);
    player.UpdateStatistics(mode, difficulty, true, steps, score, time);

    AnalyticsSink& analytics = AnalyticsSink::Current();
    // Compared for equality, so a rising counter reports each milestone once; the third win sends
    // af_game_success_3.
    if (wins == 1 || wins == 3 || wins == 6 || wins == 10) {
        const std::string times = std::to_string(wins);
        analytics.SendAttribution("af_game_success_" + times, "af_success_times", times);
    }
    if (UserLoadData* userData = UserLoadData::Instance()) userData->SetWinResult(logic.GetGameType());
    analytics.LogLevelComplete(logic.GetGameType(), difficulty, orientation);
    // A catalogue deal passed in takes precedence over the logic's own level id.
    const std::string id = GameLogic::UmentID(logic.GetGameType(), level ? level->Id : logic.GetLevelID());
    analytics.SendProgression(AnalyticsSink::ProgressionStatus::Complete, id);
    analytics.UmengFinishLevel(id);

    if (UIManager* ui = UIManager::Instance()) ui->Show("UIGameComplete", record);
}

}  // namespace TorvelGame
