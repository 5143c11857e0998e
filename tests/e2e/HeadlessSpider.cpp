/*
 * Runs the program as a child process and talks to it in lines of text: commands go out through
 * Send, and Dump and Peek each read back one line of JSON. The free functions pick points, piles
 * and objects out of that JSON for the next Tap or Drag. A data folder has to be filled before the
 * program is started on it.
 */
#include "tests/e2e/HeadlessSpider.h"

#include <csignal>
#include <filesystem>
#include <stdexcept>

#include "platform/PreferenceStore.h"
#include "platform/Strings.h"

namespace e2e {

Point Centre(const json& rect) {
    return {rect[0].get<float>() + rect[2].get<float>() / 2, rect[1].get<float>() + rect[3].get<float>() / 2};
}

// Four pixels below the top edge, centred across: [10, 20, 70, 100] gives (45, 24), where Centre
// gives (45, 70).
Point Grip(const json& rect) { return {Centre(rect).x, rect[1].get<float>() + 4}; }

const json& PileCards(const json& dump, int pile) { return dump["game"]["piles"][pile]["cards"]; }

// The pointer leads into `dump`, so the dump must outlive it; the first match wins.
const json* FindObject(const json& dump, std::string_view path) {
    for (const json& object : dump["objects"])
        if (object["path"] == path) return &object;
    return nullptr;
}

std::vector<json> RectsEndingIn(const json& dump, std::string_view pathEnd) {
    std::vector<json> rects;
    for (const json& object : dump["objects"])
        if (object["path"].get<std::string>().ends_with(pathEnd)) rects.push_back(object["rect"]);
    return rects;
}

const json& DayCell(const json& calendar, int day) {
    // Hidden cells are passed over even when their day matches.
    for (const json& cell : calendar["cells"])
        if (cell["shown"] == true && cell["day"] == day) return cell;
    throw std::out_of_range("no cell shows day " + std::to_string(day));
}

std::string DataFolderWith(const std::string& folder, const std::vector<std::pair<std::string, int>>& prefs,
                           const std::vector<std::pair<std::string, std::string>>& texts) {
    std::filesystem::create_directories(folder);
    platform::PreferenceStore store(folder + "/prefs.sqlite");
    for (const auto& [key, value] : prefs) store.SetInt(key, value);
    for (const auto& [key, value] : texts) store.SetString(key, value);
    store.Flush();
    return folder;
}

std::string DataFolderInMode(const std::string& folder, int mode, std::vector<std::pair<std::string, int>> more) {
    // Appended last, so the mode is stored after any value the caller gave for the same keys.
    more.push_back({"Player_GameSelected", mode});
    more.push_back({"Setting_GameSelected", mode});
    return DataFolderWith(folder, more);
}

namespace {

std::vector<std::string> Arguments(const std::string& dataDir, std::vector<std::string> extra,
                                   std::vector<std::string> launcher) {
    // The launcher's words come first, so that it receives the program and its arguments; without
    // one the list starts at the program itself.
    std::vector<std::string> args = std::move(launcher);
    for (const char* arg : {SPIDER_BINARY, "--headless", "--seed", "1", "--data-dir"}) args.emplace_back(arg);
    args.insert(args.end(), {dataDir, "--script", "-"});
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

}  // namespace

HeadlessSpider::HeadlessSpider(const std::string& dataDir, std::vector<std::string> extraArgs,
                               std::vector<std::string> launcher)
    : spider_(Arguments(dataDir, std::move(extraArgs), std::move(launcher))) {}

void HeadlessSpider::Send(const std::string& command) { spider_.Write(command + "\n"); }

json HeadlessSpider::Dump() { return Answer("dump"); }

json HeadlessSpider::Peek(const std::string& members) { return Answer("peek " + members); }

// Commands and answers are paired by order alone: an output line left unread earlier would be
// taken for this answer.
json HeadlessSpider::Answer(const std::string& command) {
    Send(command);
    auto line = spider_.ReadLine();
    if (!line) throw std::runtime_error("the program gave no answer to " + command);
    return json::parse(*line);
}

void HeadlessSpider::Tap(Point at) { Send(platform::Format("tap {0} {1}", at.x, at.y)); }

void HeadlessSpider::Drag(Point from, Point to, int steps) {
    Send(platform::Format("drag {0} {1} {2} {3} {4}", from.x, from.y, to.x, to.y, steps));
}

testsupport::ChildProcess::Result HeadlessSpider::Quit() {
    Send("quit");
    return spider_.Wait();
}

void HeadlessSpider::Kill() {
    spider_.Signal(SIGKILL);
    // Waits until the process is gone, so the caller can open its data folder or start another
    // program on it.
    spider_.Wait();
}

}  // namespace e2e
