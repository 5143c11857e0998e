#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// What a running process costs, read from /proc for the process and every one of its threads.
namespace bench {

// CPU time of every thread so far, in seconds.
double CpuSeconds(pid_t pid);
int ThreadCount(pid_t pid);
// The names of the threads with how many share each, a numbered pool under one name ("llvmpipe x15").
std::string ThreadNames(pid_t pid);
double ResidentMegabytes(pid_t pid);
// The resident peak so far: taken while the process runs, not at its end.
double PeakResidentMegabytes(pid_t pid);

// CPU share of one core (per cent) and wake-ups a second over a stretch of wall time: the times a thread
// went to sleep and was woken again, summed over the threads.
struct Activity {
    double cpuPercent = 0;
    double wakeUpsPerSecond = 0;
};
Activity Measure(pid_t pid, double seconds);

// The program's full path when it is installed on the PATH.
std::optional<std::string> FindProgram(const std::string& name);

}  // namespace bench
