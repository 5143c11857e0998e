#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "play/GameSaveData.h"
#include "player/LevelOriginal.h"
#include "player/MoveRecord.h"
#include "tests/support/TestRuntime.h"

namespace TorvelGame::testing {

// The whole game scene in this process, as the program builds it, played through the input system in window
// pixels. A restart ends the runtime without a save and builds the scene again on the same data folder, so
// only what the game stored survives it.
class ProgramTable : public testsupport::RuntimeTest {
protected:
    // A returning player's first start: a deal of the catalogue in the default mode, on the desktop player or as
    // another platform.
    // A long play can run on fewer frames a second: every wait and flight lasts the same game time.
    explicit ProgramTable(platform::EnginePlatform platform = platform::EnginePlatform::Desktop, int framesPerSecond = 60);

    void Frames(int count);
    // From the next start on, the program draws on a surface of that size in pixels (which a stored orientation
    // turns); until then nothing is drawn.
    void DrawFromNextStart(int width, int height);
    // Ends the runtime without a save, as a killed program ends, and starts the program again on its data folder,
    // with `meanwhile` run on the data in between.
    void StartProgram(const std::function<void()>& meanwhile = {});
    // Frames until a game is dealt, no sequence, flight or clip of the table is under way and the loading screen
    // has gone.
    void Settle();
    bool TableIsQuiet() const;

    // The deal on the table as its level file holds it, with its recorded solution.
    static LevelOriginal Deal();
    // Plays one step of a recorded solution as a player: a tap on the stock, or a drag of the run by its lowest card.
    void Play(const MoveRecord& step);
    void TapStock();
    // A tap on the middle of the object, then half a second of frames.
    void TapOn(const platform::GameObject& object);
    // TapOn the first active object of that name or path suffix.
    void Click(std::string_view name);
    void Undo();

    // The game on the table as a saved game would hold it.
    static GameSaveData Position();
    static int FoundationCards();

private:
    platform::EnginePlatform platform_;
    int framesPerSecond_;
    std::optional<platform::Vec2> surface_;
};

}  // namespace TorvelGame::testing
