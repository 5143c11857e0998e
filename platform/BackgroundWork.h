#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// File work that must not hold up a frame, done in the order posted on one thread of its own. A job may hand
// back a reply, which runs on the main thread at a later poll. Jobs share nothing with the main thread but
// what they capture, and must not log: their replies do.
class BackgroundWork {
public:
    using Reply = std::function<void()>;
    using Job = std::function<Reply()>;

    BackgroundWork() = default;
    // Runs every job posted so far, then stops; replies not yet polled are dropped.
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // The thread starts with the first job.
    void Post(Job job);
    // Runs the replies of the jobs that have finished; the runtime polls once a frame.
    void Poll();
    // Waits until every job posted so far has run, then polls.
    void Drain();
    // A job waits, runs, or has a reply not yet polled: the loop must come back to poll.
    bool Pending();

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::vector<Reply> replies_;
    bool running_ = false;  // a job is being run
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
