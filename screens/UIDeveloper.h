#pragma once

#include "app/UIFloatDialog.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace TorvelGame {

class ToggleGroupExtension;

// The developers' panel, reached from the options screen in a development build: which deal is on the table,
// the three stored developer switches, a solve button that replays the deal's recorded solution, and a reset of
// the player's progress. Closing it by its close button runs the win sequence, to see the game-complete screen.
class UIDeveloper : public UIFloatDialog {
public:
    static UIDeveloper* Create(platform::GameObject* parent);

    void Init() override;
    void Layout() override;
    void Refresh() override;
    void AfterClose() override;

    void OnWinChanged(int index);
    void OnMoveCardChanged(int index);
    void OnPlayCardChanged(int index);
    void OnSolveClick();
    // Forgets the player's first-play mark, play count, today's scores, statistics, crowns and today's ad count.
    static void OnResetDataClick();

    platform::Text* playInfoText = nullptr;
    ToggleGroupExtension* winToggle = nullptr;
    ToggleGroupExtension* moveCardToggle = nullptr;
    ToggleGroupExtension* playCardToggle = nullptr;
    platform::GameObject* autoPlayCell = nullptr;
    platform::Button* autoPlayButton = nullptr;
    platform::Button* resetDataButton = nullptr;

private:
    // The solve button starts a replay that wins by itself: closing for it is no call for the win sequence.
    bool closingForSolve = false;
};

}  // namespace TorvelGame
