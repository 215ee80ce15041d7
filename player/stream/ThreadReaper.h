#pragma once

// Runs work on threads of its own and joins each once its work has returned, on the reaper's own
// thread: whoever starts the work never waits for it. A thread stuck in a call nothing can
// interrupt (the open of a FIFO without a writer, a hung network mount, a slow name lookup) stays
// with the reaper until it returns; at exit the reaper waits a moment for the threads still
// running and leaves the stuck ones to the end of the process.

#include <functional>
#include <memory>
#include <thread>

namespace quarvel {

class ThreadReaper {
public:
    ThreadReaper();
    ~ThreadReaper();
    ThreadReaper(const ThreadReaper &) = delete;
    ThreadReaper &operator=(const ThreadReaper &) = delete;

    // Any thread.
    void Start(std::function<void()> work);

    struct State; // shared with the threads, which may outlive the reaper

private:
    std::shared_ptr<State> m_state;
    std::thread m_reaper;
};

} // namespace quarvel
