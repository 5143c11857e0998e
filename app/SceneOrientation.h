#pragma once

#include <functional>
#include <vector>

#include "app/ScreenShape.h"
#include "platform/Routine.h"
#include "services/MyOrientation.h"

namespace platform {
class Canvas;
class GameObject;
}  // namespace platform

namespace TorvelGame {

class GameController;
class TableTheme;

// The orientation the game scene is laid out in and the change to the other one: the screen held in it, the
// canvases' reference resolution, the table's insets, every screen and the table laid out again, and the
// theme background's version. A window the player reshapes is followed.
class SceneOrientation {
public:
    struct Parts {
        GameController* gameController = nullptr;
        // Canvases whose reference resolution follows the orientation.
        std::vector<platform::Canvas*> canvasList;
        platform::GameObject* panelTrans = nullptr;
        TableTheme* theme = nullptr;
        // Shows the banner for an orientation, or hides it.
        std::function<void(MyOrientation)> showBanner;
    };

    explicit SceneOrientation(Parts parts);

    MyOrientation Current() const { return myOrientation; }
    bool IsLandscape() const { return myOrientation == MyOrientation::Landscape; }

    // The stored orientation (or a command-line size's) at start: screen, screens, canvases and table size. The
    // layout routines run on `owner`.
    void SetupOrientation(platform::GameObject& owner);
    // The orientation chosen in the options: the screen is held in it and the scene laid out; `Auto` does nothing.
    void ChangeOrientationOnSetting(MyOrientation value);
    // Lays the scene out for the orientation, replacing a layout under way, without changing the one in force.
    void StartLayout(MyOrientation orientation);
    // A window, or the offscreen surface of a headless run, that the player gives the other shape (wider than
    // tall is landscape) is the other orientation chosen, as in the options; a new size of the same shape lays
    // the scene out again for it.
    void FollowWindowShape();

private:
    void ChangeOrientation(MyOrientation value);
    platform::Routine DoChangeLandscapeLayout();
    platform::Routine DoChangePortraitLayout();
    // The surface as it is now, in the orientation in force: canvases, the table's insets and metrics.
    void MeasureSurface();
    void UpdateReferenceResolution();
    void SetupGameTableSize(bool updateTableSize);

    GameController* gameController;
    std::vector<platform::Canvas*> canvasList;
    platform::GameObject* panelTrans;
    TableTheme* theme;
    std::function<void(MyOrientation)> showBanner;
    platform::GameObject* owner = nullptr;
    MyOrientation myOrientation = MyOrientation::Portrait;
    ScreenShape screenShape;
};

}  // namespace TorvelGame
