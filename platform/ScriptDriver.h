#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace platform {

class Runtime;

// Runs a headless script against the real scene, one command a line ('#' starts a comment):
//   frames N, wait SECONDS (game time), press/move/release/tap X Y, drag X1 Y1 X2 Y2 [STEPS],
//   click NAME, key [ctrl+|shift+|alt+]NAME, background, foreground, close (the window's close button),
//   shot FILE.png, dump [FILE.json],
//   peek MEMBER... (a dump of only those members, for a script that looks after every step), quit.
// Coordinates are window pixels from the top left. Every input command is followed by one frame, so that
// the game sees the event as it would see a player's.
class ScriptDriver {
public:
    struct Error : std::runtime_error {
        Error(int line, const std::string& reason);
        int line;
    };

    // `out` receives dumps without a file, one JSON object a line.
    ScriptDriver(Runtime& runtime, std::ostream& out);

    // Runs commands as they arrive until the input ends or "quit". Throws Error with the line number.
    void Run(std::istream& commands);
    // The same from a file descriptor (the standard input); a quit signal ends the wait for a line at once.
    void Run(int input);
    // One line of a script; throws std::invalid_argument with the reason.
    void Execute(std::string_view line);
    bool quit() const { return quit_; }

private:
    void RunLines(const std::function<bool(std::string&)>& nextLine);
    // The next line of the input, read as it arrives into `pending`; false at its end or on a quit signal.
    bool ReadLine(int input, std::string& pending, std::string& line);
    void Press(Vec2 at);
    void Move(Vec2 at);
    void Release(Vec2 at);
    void Drag(Vec2 from, Vec2 to, int steps);
    Vec2 CentreOf(std::string_view name) const;
    void Key(std::string_view chord);
    void Close();
    void Shot(const std::string& path);
    void Dump(const std::string& path);

    Runtime& runtime_;
    std::ostream& out_;
    bool quit_ = false;
};

}  // namespace platform
