#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/UIViewOrientation.h"
#include "platform/MessageDispatcher.h"
#include "player/GameState.h"

namespace TorvelGame {

class UIStartGameBoxItem;

// The box the menu's start button opens, over a dimming mask: new game, replay, statistics, daily challenge, watch the solution,
// in a portrait and a landscape twin wired alike. Never listed among the opened dialogs; the back key closes
// it after every listed one.
class UIStartGameBox : public UIViewOrientation {
public:
    static UIStartGameBox* Create(platform::GameObject* parent, platform::Vec2 size);

    void Init() override;
    void BeforeShow() override;
    void Refresh() override;
    void AfterClose() override;

    platform::GameObject* maskTrans = nullptr;
    UIStartGameBoxItem* itemP = nullptr;
    UIStartGameBoxItem* itemL = nullptr;

protected:
    void OnDestroy() override;

private:
    void WireButtons(UIStartGameBoxItem* item);
    void OnNewGame();
    void OnReplay();
    void OnStatistics();
    void OnDaily();
    void OnWatchSolution();
    void HandleGameStateChanged(const platform::Message& message);
    void UpdateNewGameTip(GameState state);
    // Both daily badges show until today's challenge is solved.
    void UpdateDailyTip();

    std::vector<std::pair<std::string, platform::MessageHandler>> handlers;
};

}  // namespace TorvelGame
