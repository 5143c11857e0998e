/*
 * Starts a program with its three standard streams on pipes, so that a test can talk to it line by
 * line or run it to its end. Pump is the one reader of the pipes: the waiting methods call it
 * until their line, their text or the end of both streams is there. As it reads both pipes,
 * waiting on one stream drains the other too. Wait reaps the program and hands the buffers over,
 * so it comes last.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

extern char** environ;

namespace testsupport {
namespace {

void ClosePipe(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    int input[2], output[2], error[2];
    // O_CLOEXEC closes all six descriptors at the program's exec; only the dup2 copies on 0, 1 and
    // 2 survive. If the program kept input[1] open, its own standard input would never end.
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0 || pipe2(error, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make pipes");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_adddup2(&actions, error[1], 2);
    std::vector<char*> args;
    for (auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    int failed = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the program's ends: while it held output[1] or error[1], reading would
    // never meet the end of the stream.
    close(input[0]);
    close(output[1]);
    close(error[1]);
    in_ = input[1];
    out_ = output[0];
    err_ = error[0];
    signal(SIGPIPE, SIG_IGN);
    if (failed) {
        // A throwing constructor runs no destructor, so the pipes are closed here.
        ClosePipe(in_);
        ClosePipe(out_);
        ClosePipe(err_);
        throw std::runtime_error("cannot start " + argv[0]);
    }
}

ChildProcess::~ChildProcess() {
    if (!waited_) {
        // The kill comes first, or waitpid could block on a program that still runs.
        Signal(SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    ClosePipe(in_);
    ClosePipe(out_);
    ClosePipe(err_);
}

void ChildProcess::Write(std::string_view text) {
    while (!text.empty() && in_ >= 0) {
        ssize_t n = write(in_, text.data(), text.size());
        // With SIGPIPE ignored, writing to a program that has gone returns -1 and the rest of the
        // text is dropped.
        if (n <= 0) break;
        text.remove_prefix(static_cast<size_t>(n));
    }
}

void ChildProcess::CloseInput() { ClosePipe(in_); }

bool ChildProcess::Pump(double timeoutSeconds) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (out_ < 0 && err_ < 0) return false;
    // A timeout counts as "more may come", hence true. 0.25 s becomes 250 ms; anything under a
    // millisecond becomes 0 and does not wait.
    if (poll(fds, 2, static_cast<int>(timeoutSeconds * 1000)) <= 0) return true;
    char chunk[4096];
    int* pipes[2] = {&out_, &err_};
    std::string* buffers[2] = {&outBuffer_, &errBuffer_};
    for (int i = 0; i < 2; ++i) {
        if (*pipes[i] < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        ssize_t n = read(*pipes[i], chunk, sizeof chunk);
        if (n > 0)
            buffers[i]->append(chunk, static_cast<size_t>(n));
        else
            ClosePipe(*pipes[i]);
    }
    return true;
}

std::optional<std::string> ChildProcess::ReadLine(double timeoutSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (true) {
        if (size_t end = outBuffer_.find('\n'); end != std::string::npos) {
            std::string line = outBuffer_.substr(0, end);
            // Text after the newline stays for the next call: from "ab\ncd" the caller gets "ab"
            // and "cd" is kept.
            outBuffer_.erase(0, end + 1);
            return line;
        }
        double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || out_ < 0 || !Pump(left)) return std::nullopt;
    }
}

bool ChildProcess::WaitForError(std::string_view text, double timeoutSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (errBuffer_.find(text) == std::string::npos) {
        double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || err_ < 0 || !Pump(left)) return false;
    }
    return true;
}

bool ChildProcess::WaitForEnd(double timeoutSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // The end is judged by both pipes closing. The program is not reaped here, so Wait can still
    // collect its status.
    while (out_ >= 0 || err_ >= 0) {
        double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        Pump(left);
    }
    return true;
}

ChildProcess::Result ChildProcess::Wait() {
    CloseInput();
    // A round of 60 s without output only starts another; the loop ends when both pipes have
    // closed.
    while (Pump(60)) {
    }
    Result result;
    int status = 0;
    wait4(pid_, &status, 0, &result.usage);
    waited_ = true;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = std::move(outBuffer_);
    result.err = std::move(errBuffer_);
    return result;
}

void ChildProcess::Signal(int signal) {
    // Once reaped, the pid may belong to another process.
    if (!waited_) kill(pid_, signal);
}

ChildProcess::Result ChildProcess::Run(const std::vector<std::string>& argv, std::string_view input) {
    ChildProcess child(argv);
    child.Write(input);
    return child.Wait();
}

}  // namespace testsupport
