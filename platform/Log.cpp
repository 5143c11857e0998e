/*
 * Prints log lines to standard error and hands each one to the registered observers. The filter
 * and the print-every switch decide only what is printed; an observer gets a line of any level,
 * after the printing step.
 */
#include "platform/Log.h"

#include <cstdio>
#include <map>

namespace platform {
namespace {

LogLevel gFilter = LogLevel::Info;
bool gPrintEvery = false;
// The map is built on first use, so an observer can be added even during another file's static
// initialisation.
std::map<int, LogObserver>& Observers() {
    static std::map<int, LogObserver> observers;
    return observers;
}
int gNextObserver = 1;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log(LogLevel level, std::string_view line) {
    if (level >= gFilter || gPrintEvery) {
        // The view need not end in a zero byte, so its length goes in as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
    }
    for (auto& [id, observer] : Observers()) observer(level, line);
}

void SetLogFilter(LogLevel minimumPrinted) { gFilter = minimumPrinted; }
LogLevel GetLogFilter() { return gFilter; }
void PrintEveryLogLine(bool every) { gPrintEvery = every; }

int AddLogObserver(LogObserver observer) {
    int id = gNextObserver++;
    Observers().emplace(id, std::move(observer));
    return id;
}

void RemoveLogObserver(int id) { Observers().erase(id); }

}  // namespace platform
