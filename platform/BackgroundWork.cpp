/*
 * Runs posted jobs one at a time on a worker thread and hands their replies to the thread that
 * polls. One mutex guards the queues and flags; one condition variable wakes the worker for a job
 * and Drain for a finished one.
 */
#include "platform/BackgroundWork.h"

#include <exception>
#include <string>

#include "platform/Log.h"

namespace platform {

BackgroundWork::~BackgroundWork() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundWork::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    changed_.notify_all();
}

void BackgroundWork::Loop() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and nothing left to do
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // The job has left the queue, so this flag is what lets Pending and Drain still see it
        // while the lock is open.
        running_ = true;
        lock.unlock();
        Reply reply;
        try {
            reply = job();
        } catch (const std::exception& failure) {
            // The text is copied because the exception is gone when the reply runs.
            reply = [what = std::string(failure.what())] { LogError("background work failed: " + what); };
        }
        lock.lock();
        running_ = false;
        if (reply) replies_.push_back(std::move(reply));
        changed_.notify_all();
    }
}

void BackgroundWork::Poll() {
    std::vector<Reply> ready;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that replies run unlocked and may post jobs themselves.
        ready.swap(replies_);
    }
    for (Reply& reply : ready) reply();
}

bool BackgroundWork::Pending() {
    std::lock_guard lock(mutex_);
    return !jobs_.empty() || running_ || !replies_.empty();
}

void BackgroundWork::Drain() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return jobs_.empty() && !running_; });
    }
    Poll();
}

}  // namespace platform
