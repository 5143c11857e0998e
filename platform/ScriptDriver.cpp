/*
 * Turns script lines into injected input, stepped frames and written output. Both Run overloads
 * supply lines to RunLines, which passes them one at a time to Execute; Execute splits a line into
 * words, checks their number and calls the matching helper. Helpers that inject input step the
 * runtime one frame straight after, so each event is handled before the next is sent. Bad input is
 * thrown as std::invalid_argument where it is found, and RunLines adds the line number. The loop
 * ends on the first error, on quit_ or when the runtime has been asked to quit.
 */
#include "platform/ScriptDriver.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/Runtime.h"
#include "platform/StateDump.h"
#include "platform/Strings.h"
#include "platform/ui/Canvas.h"

namespace platform {
namespace {

constexpr int kDefaultDragSteps = 10;
// Bounds the frames one command can run: a drag of 10000 steps takes 10002, with its press and
// release.
constexpr int kMaxDragSteps = 10000;

// A day of game time is far beyond any test, and keeps the tick count well inside its range.
constexpr double kMaxWaitSeconds = 24 * 60 * 60;

// Without a '#', find gives npos and substr keeps the whole line. A '#' inside a word cuts there
// too: "click A#1" becomes "click" and "A". Runs of blanks, and a carriage return at the end,
// vanish in the split.
std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line.substr(0, line.find('#')))};
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

double Number(const std::string& word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be consumed, so "1.5x" is refused. from_chars also accepts "inf" and
    // "nan", which the last test keeps out of times and coordinates.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        throw std::invalid_argument(Format("not a number: '{0}'", word));
    return value;
}

int Count(const std::string& word) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // "-1" parses and is refused by its sign; a number too large for int is refused through ec.
    // Zero passes, so a caller needing at least one checks that itself.
    if (ec != std::errc() || end != word.data() + word.size() || value < 0)
        throw std::invalid_argument(Format("not a count: '{0}'", word));
    return value;
}

void ExpectArguments(const std::vector<std::string>& words, size_t least, size_t most, std::string_view usage) {
    // words[0] is the command, so the list must not be empty; Execute returns on an empty one
    // before it gets here.
    size_t given = words.size() - 1;
    if (given < least || given > most) throw std::invalid_argument(Format("usage: {0}", usage));
}

// Reads words[first] and words[first + 1] unchecked: call ExpectArguments first.
Vec2 Point(const std::vector<std::string>& words, size_t first) {
    return {static_cast<float>(Number(words[first])), static_cast<float>(Number(words[first + 1]))};
}

}  // namespace

ScriptDriver::Error::Error(int line_, const std::string& reason)
    : std::runtime_error(Format("line {0}: {1}", line_, reason)), line(line_) {}

ScriptDriver::ScriptDriver(Runtime& runtime, std::ostream& out) : runtime_(runtime), out_(out) {}

void ScriptDriver::Run(std::istream& commands) {
    // getline does not watch the quit signal, so a signal during this wait is noticed when the
    // line has arrived.
    RunLines([&commands](std::string& line) { return static_cast<bool>(std::getline(commands, line)); });
}

void ScriptDriver::Run(int input) {
    // Outlives the single ReadLine calls, because one read may bring several lines or only part of
    // one.
    std::string pending;
    RunLines([&](std::string& line) { return ReadLine(input, pending, line); });
}

void ScriptDriver::RunLines(const std::function<bool(std::string&)>& nextLine) {
    std::string line;
    // The script ends with the program, however that was asked for: a close, or a signal that came during a
    // step or while the driver waited for the line.
    for (int number = 1; !quit_ && !runtime_.quitRequested() && nextLine(line); ++number) {
        // A signal may have come while nextLine waited; taking it here keeps the line just read
        // from running.
        runtime_.TakeQuitSignal();
        if (runtime_.quitRequested()) return;
        try {
            Execute(line);
        } catch (const std::exception& e) {
            // Catches what the game throws during a step as well as script mistakes. Blank and
            // comment lines are counted too, so the number matches the script as an editor shows
            // it.
            throw Error(number, e.what());
        }
    }
}

bool ScriptDriver::ReadLine(int input, std::string& pending, std::string& line) {
    for (;;) {
        // Buffered lines go out before any waiting, or a command already received would sit until
        // more input came. After reading "frames 1\nwa" the line is "frames 1" and "wa" stays for
        // the next call.
        if (size_t end = pending.find('\n'); end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        pollfd waits[] = {{input, POLLIN, 0}, {runtime_.quitSignalFd(), POLLIN, 0}};
        // With no signal descriptor (below zero) only the input is polled.
        const nfds_t count = waits[1].fd >= 0 ? 2 : 1;
        // An interrupted poll goes on to the quit check, since a signal may be what interrupted
        // it. The revents fields are then still zero, so without a quit the loop simply waits
        // again.
        if (poll(waits, count, -1) < 0 && errno != EINTR) return false;
        runtime_.TakeQuitSignal();
        if (runtime_.quitRequested()) return false;
        // A hang-up or error may come without POLLIN; read has to run then too, to report the end,
        // or the loop would spin.
        if (!(waits[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char chunk[4096];
        const ssize_t got = read(input, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // The last line may lack its newline.
            line = std::move(pending);
            pending.clear();
            // A last "quit" without newline is returned as a line; the next call finds pending
            // empty at the end and returns false.
            return !line.empty();
        }
        pending.append(chunk, static_cast<size_t>(got));
    }
}

void ScriptDriver::Execute(std::string_view line) {
    std::vector<std::string> words = Words(line);
    if (words.empty()) return;
    const std::string& command = words[0];
    if (command == "frames") {
        ExpectArguments(words, 1, 1, "frames N");
        runtime_.StepFrames(Count(words[1]));
    } else if (command == "wait") {
        ExpectArguments(words, 1, 1, "wait SECONDS");
        double seconds = Number(words[1]);
        if (seconds < 0 || seconds > kMaxWaitSeconds)
            throw std::invalid_argument(Format("wait needs 0 to {0} seconds", kMaxWaitSeconds));
        runtime_.StepSeconds(seconds);
    } else if (command == "press" || command == "move" || command == "release" || command == "tap") {
        ExpectArguments(words, 2, 2, command + " X Y");
        Vec2 at = Point(words, 1);
        if (command == "press") Press(at);
        if (command == "move") Move(at);
        if (command == "release") Release(at);
        // Takes two frames, so the game sees the pointer down in one and up in the next.
        if (command == "tap") {
            Press(at);
            Release(at);
        }
    } else if (command == "drag") {
        ExpectArguments(words, 4, 5, "drag X1 Y1 X2 Y2 [STEPS]");
        // Six words are the command, four coordinates and STEPS.
        int steps = words.size() == 6 ? Count(words[5]) : kDefaultDragSteps;
        if (steps < 1 || steps > kMaxDragSteps) throw std::invalid_argument(Format("drag needs 1 to {0} steps", kMaxDragSteps));
        Drag(Point(words, 1), Point(words, 3), steps);
    } else if (command == "click") {
        ExpectArguments(words, 1, 1, "click NAME");
        // Looked up once, before the press, so the release lands on the same point even if the
        // press moves or hides the object.
        Vec2 at = CentreOf(words[1]);
        Press(at);
        Release(at);
    } else if (command == "key") {
        ExpectArguments(words, 1, 1, "key [ctrl+|shift+|alt+]NAME");
        Key(words[1]);
    } else if (command == "type") {
        ExpectArguments(words, 1, SIZE_MAX, "type TEXT");
        std::string text = words[1];
        // Words are joined by single blanks, so wider gaps in the script are not typed as written.
        for (size_t i = 2; i < words.size(); ++i) text += " " + words[i];
        runtime_.input().InjectText(text);
        runtime_.StepFrames(1);
    } else if (command == "close") {
        ExpectArguments(words, 0, 0, "close");
        Close();
    } else if (command == "background" || command == "foreground") {
        ExpectArguments(words, 0, 0, command);
        runtime_.input().InjectFocus(command == "foreground");
        runtime_.StepFrames(1);
    } else if (command == "resize") {
        ExpectArguments(words, 2, 2, "resize WIDTH HEIGHT");
        Renderer* renderer = runtime_.renderer();
        if (!renderer) throw std::invalid_argument("nothing is drawn in this run, so there is no window to resize");
        const int width = Count(words[1]), height = Count(words[2]);
        if (std::max(width, height) > Renderer::MAX_WINDOW_SIDE)
            throw std::invalid_argument(Format("resize needs at most {0} pixels a side", Renderer::MAX_WINDOW_SIDE));
        renderer->Resize(width, height);
        runtime_.StepFrames(1);
    } else if (command == "shot") {
        ExpectArguments(words, 1, 1, "shot FILE.png");
        Shot(words[1]);
    } else if (command == "dump") {
        ExpectArguments(words, 0, 1, "dump [FILE.json]");
        Dump(words.size() == 2 ? words[1] : "");
    } else if (command == "peek") {
        ExpectArguments(words, 1, SIZE_MAX, "peek MEMBER...");
        // endl flushes, so a program reading the output through a pipe has the answer before it
        // sends its next command.
        out_ << StateDump::Current().Build(runtime_, {words.begin() + 1, words.end()}).dump() << std::endl;
    } else if (command == "quit") {
        ExpectArguments(words, 0, 0, "quit");
        // Set only here: after a close or a signal the loop ends through the runtime's request,
        // and quit() stays false.
        quit_ = true;
        runtime_.Quit();
    } else {
        throw std::invalid_argument(Format("unknown command '{0}'", command));
    }
}

void ScriptDriver::Press(Vec2 at) {
    runtime_.input().InjectPointerDown(at);
    runtime_.StepFrames(1);
}

void ScriptDriver::Move(Vec2 at) {
    runtime_.input().InjectPointerMove(at);
    runtime_.StepFrames(1);
}

void ScriptDriver::Release(Vec2 at) {
    runtime_.input().InjectPointerUp(at);
    runtime_.StepFrames(1);
}

void ScriptDriver::Drag(Vec2 from, Vec2 to, int steps) {
    Press(from);
    // Starts at 1 and ends at the full fraction, so the last move is on the target before the
    // release. From x 0 to 100 in 4 steps it moves to 25, 50, 75 and 100, six frames in all. The
    // cast keeps i / steps from being an integer division.
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
    Release(to);
}

Vec2 ScriptDriver::CentreOf(std::string_view name) const {
    GameObject* object = runtime_.scene().FindActive(name);
    if (!object) throw std::invalid_argument(Format("no active object named '{0}'", name));
    const Canvas* canvas = object->GetComponentInParent<Canvas>();
    // Having a rectangle is not enough: the canvas turns it into window pixels, the units Press
    // expects.
    if (!object->hasRect() || !canvas) throw std::invalid_argument(Format("'{0}' has no place on the screen", object->Path()));
    return canvas->ScreenRect(*object).Center();
}

void ScriptDriver::Key(std::string_view chord) {
    KeyModifiers modifiers;
    std::vector<std::string> parts = Split(chord, '+');
    // All parts but the last are modifiers, in any letter case: "Ctrl+shift+S" sets ctrl and shift
    // and leaves "S" as the key. An unknown one throws before anything is injected.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        std::string modifier = ToLower(parts[i]);
        if (modifier == "ctrl") modifiers.ctrl = true;
        else if (modifier == "shift") modifiers.shift = true;
        else if (modifier == "alt") modifiers.alt = true;
        else throw std::invalid_argument(Format("unknown modifier '{0}' in '{1}'", parts[i], chord));
    }
    const std::string& key = parts.back();
    // SDL's own key names decide what is valid, so a misspelt key fails its line instead of
    // passing as a key press without effect.
    if (key.empty() || SDL_GetKeyFromName(key.c_str()) == SDLK_UNKNOWN)
        throw std::invalid_argument(Format("unknown key '{0}'", key));
    runtime_.input().InjectKey(key, modifiers);
    runtime_.StepFrames(1);
}

// What the window's close button sends: SDL's quit event, through the event queue as any other.
void ScriptDriver::Close() {
    // A run without a window may not have started SDL's events, and the push below needs the
    // queue.
    if (!SDL_WasInit(SDL_INIT_EVENTS) && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        throw std::invalid_argument(Format("no event queue: {0}", SDL_GetError()));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL returns 1 only when the event was queued; 0 means a filter dropped it, a negative value
    // an error.
    if (SDL_PushEvent(&quit) != 1) throw std::invalid_argument(Format("cannot send the close: {0}", SDL_GetError()));
    runtime_.StepFrames(1);
}

// Steps no frame, so the game stays where the previous command left it.
void ScriptDriver::Shot(const std::string& path) {
    Renderer* renderer = runtime_.renderer();
    if (!renderer) throw std::invalid_argument("nothing is drawn in this run, so there is no frame to save");
    if (!renderer->SaveScreenshot(path)) throw std::invalid_argument(Format("cannot save the screenshot '{0}'", path));
}

void ScriptDriver::Dump(const std::string& path) {
    // Built before the file is opened, so an exception while building leaves an existing file as
    // it was.
    std::string text = StateDump::Current().Build(runtime_).dump();
    if (path.empty()) {
        out_ << text << std::endl;
        return;
    }
    std::ofstream file(path, std::ios::trunc);
    file << text << '\n';
    // Closed by hand because buffered text may fail only when flushed, and the destructor would
    // swallow that. The test below also catches a file that never opened.
    file.close();
    if (!file) throw std::invalid_argument(Format("cannot write the dump '{0}'", path));
}

}  // namespace platform
