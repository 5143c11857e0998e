#pragma once

#include <nlohmann/json_fwd.hpp>

#include "app/UDDaily.h"
#include "app/UIDialog.h"

namespace platform {
class Animator;
class Button;
class CanvasGroup;
class Text;
}  // namespace platform

namespace TorvelGame {

struct UDGameScore;

// The screen after a win: the game's score, moves and time with the best and today's best score, the
// victory sound, and the way on: a new game, or back to the calendar after a daily challenge, which it
// marks solved. The crown and title drop in, then the result box slides in, then the buttons fade in; at
// the end of that entrance a theme earned by the wins is unlocked.
class UIGameComplete : public dog::UIDialog {
public:
    static constexpr const char* START_CLIP = "AM_Complete_Start";
    static constexpr const char* BOX_CLIP = "AM_Complete_Box";
    static constexpr const char* BUTTONS_CLIP = "AM_Complete_Buttons";
    static constexpr const char* DAILY_SCREEN = "UIDaily";

    static UIGameComplete* Create(platform::GameObject* parent, platform::Vec2 size);

    void Init() override;
    void BeforeShow() override;
    void Layout() override;
    void Refresh() override;

    // Marks the record's day solved with its score, unless it already was, and prepares what the calendar
    // is to celebrate: medal 0, 1, 2 for the month's 10th, 20th and last solved day, else the crown.
    void UpdateDaily(const UDGameScore& record);
    void OnShowAnimComplete();

    platform::Text* scoreText = nullptr;
    platform::Text* moveText = nullptr;
    platform::Text* timeText = nullptr;
    platform::Text* recordScoreText = nullptr;
    platform::Text* todayText = nullptr;
    platform::Button* newGameButton = nullptr;
    platform::Button* dailyCompleteButton = nullptr;
    platform::Button* nextLevelButton = nullptr;
    platform::Animator* startAnim = nullptr;
    platform::Animator* boxAnim = nullptr;
    platform::Animator* buttonsAnim = nullptr;
    platform::GameObject* uiPanel = nullptr;
    UDDaily currentUDDaily;

protected:
    void OnDestroy() override;

private:
    // The driver's view of the screen: the shown figures and the buttons offered.
    nlohmann::json DumpResult() const;
    void OnNewGameClick();
    void OnDailyCompleteClick();
    // The table waits for the next deal with a fresh score.
    static void ResetTable();
    void ShowRatePrompt();

    platform::CanvasGroup* buttonsGroup = nullptr;
};

}  // namespace TorvelGame
