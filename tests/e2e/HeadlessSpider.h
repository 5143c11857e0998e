#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace e2e {

using nlohmann::json;

struct Point {
    float x, y;
};

// Centre of a dumped rectangle [x, y, w, h] in window pixels.
Point Centre(const json& rect);
// On the strip of a card that the cards fanned over it leave visible.
Point Grip(const json& rect);
// The cards of a dumped pile, bottom first.
const json& PileCards(const json& dump, int pile);
// The dumped object with this path, or null.
const json* FindObject(const json& dump, std::string_view path);
// The rectangles of the dumped objects whose path ends so ("/UIDifficultyItem"), in drawing order.
std::vector<json> RectsEndingIn(const json& dump, std::string_view pathEnd);
// The shown cell of that day in the daily calendar's dump (`peek daily`'s "daily").
const json& DayCell(const json& calendar, int day);

// The mode values of the stored settings ("Player_GameSelected" and "Setting_GameSelected").
constexpr int kQuickOneSuit = 1, kFourSuits = 4;
// Makes the data folder with these integer and text preferences stored; gives the folder.
std::string DataFolderWith(const std::string& folder, const std::vector<std::pair<std::string, int>>& prefs,
                           const std::vector<std::pair<std::string, std::string>>& texts = {});
// A player who has picked and played the mode: the program starts in it.
std::string DataFolderInMode(const std::string& folder, int mode, std::vector<std::pair<std::string, int>> more = {});

// The real program run headless on a fixed seed, reading the driver's commands one at a time, so a test can
// look at the dump before it decides where to touch next.
class HeadlessSpider {
public:
    // `launcher` runs the program (its arguments follow), for a test that sets up the program's surroundings.
    explicit HeadlessSpider(const std::string& dataDir, std::vector<std::string> extraArgs = {},
                            std::vector<std::string> launcher = {});

    void Send(const std::string& command);
    json Dump();
    // Only the named members of the dump ("game play dialogs"): far smaller and quicker than the whole.
    json Peek(const std::string& members);
    void Tap(Point at);
    // Press, `steps` moves on the straight line, release.
    void Drag(Point from, Point to, int steps = 8);
    // Ends the script and waits for the program's end.
    testsupport::ChildProcess::Result Quit();
    // Ends the program at once, as a killed task ends, so that only what it has stored already survives.
    void Kill();

private:
    json Answer(const std::string& command);

    testsupport::ChildProcess spider_;
};

}  // namespace e2e
