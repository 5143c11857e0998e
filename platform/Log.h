#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Every log line of the program goes through here. Lines below the filter are not printed, but every
// line reaches the observers (tests read them there).
void Log(LogLevel level, std::string_view line);
inline void LogDebug(std::string_view line) { Log(LogLevel::Debug, line); }
inline void LogInfo(std::string_view line) { Log(LogLevel::Info, line); }
inline void LogWarning(std::string_view line) { Log(LogLevel::Warning, line); }
inline void LogError(std::string_view line) { Log(LogLevel::Error, line); }

void SetLogFilter(LogLevel minimumPrinted);
LogLevel GetLogFilter();
// Prints every line whatever the filter, for someone watching the program run.
void PrintEveryLogLine(bool every);

using LogObserver = std::function<void(LogLevel, std::string_view)>;
// Returns an id for RemoveLogObserver.
int AddLogObserver(LogObserver observer);
void RemoveLogObserver(int id);

}  // namespace platform
