#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A program started with its standard input, output and error on pipes, for tests and benchmarks that
// drive the real binary.
class ChildProcess {
public:
    struct Result {
        int exitCode = -1;  // -1 when ended by a signal
        std::string out, err;
        rusage usage{};
    };

    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();  // kills the program if it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    void Write(std::string_view text);
    void CloseInput();
    // The next line of standard output without its newline; none at its end or after the timeout. The default
    // is generous because the answer waits for every frame the script asked for before it, on a loaded machine.
    std::optional<std::string> ReadLine(double timeoutSeconds = 120);
    // Whether standard error, read as it arrives, shows the text within the timeout.
    bool WaitForError(std::string_view text, double timeoutSeconds = 120);
    // Whether the program ends of itself within the timeout, its input left open; the outputs are kept.
    bool WaitForEnd(double timeoutSeconds = 120);
    // Closes the input, collects the rest of both outputs and waits for the end.
    Result Wait();
    void Signal(int signal);

    // Runs the program to its end with the given input.
    static Result Run(const std::vector<std::string>& argv, std::string_view input = {});

private:
    // Reads whatever is ready on the output pipes within the timeout; false when nothing more will come.
    bool Pump(double timeoutSeconds);

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string outBuffer_, errBuffer_;
    bool waited_ = false;
};

}  // namespace testsupport
