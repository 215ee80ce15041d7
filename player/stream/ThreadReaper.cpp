/*
 * Each Start runs its work on a new thread listed in the shared State; when the work returns, the
 * thread sets its own done flag under the mutex and wakes the reaper thread, which takes the
 * finished workers off the list and joins them with the mutex released. The destructor stops the
 * reaper thread first, then waits up to kExitGrace for the rest, joins those that finished and
 * detaches the others. Every thread holds the State through a shared_ptr, so the State outlives
 * the reaper for as long as a detached thread still runs.
 */
#include "player/stream/ThreadReaper.h"

#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>

namespace quarvel {

namespace {

// What the reaper's destructor gives threads still running before it leaves them.
constexpr auto kExitGrace = std::chrono::seconds(2);

} // namespace

struct ThreadReaper::State {
    struct Worker {
        std::thread thread;
        // Held by the thread as well as the list node, so the thread can set it even after the
        // node has been taken off the list or cleared.
        std::shared_ptr<bool> done = std::make_shared<bool>(false); // guarded by mutex
    };
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::list<Worker> workers; // guarded by mutex
    bool quit = false;         // guarded by mutex

    // The finished workers are moved to a local list under the lock, then joined with the lock
    // released, so a thread that is finishing can still take the mutex to set its flag.
    void JoinDone(std::unique_lock<std::mutex> &lock) {
        std::list<Worker> finished;
        for (auto it = workers.begin(); it != workers.end();) {
            // Taken before the splice, which moves the node at it into the other list.
            const auto next = std::next(it);
            if (*it->done) {
                finished.splice(finished.end(), workers, it);
            }
            it = next;
        }
        lock.unlock();
        for (Worker &worker : finished) {
            worker.thread.join(); // its work has returned: this ends at once
        }
        lock.lock();
    }
};

ThreadReaper::ThreadReaper()
    : m_state(std::make_shared<State>()) {
    m_reaper = std::thread([state = m_state] {
        std::unique_lock lock(state->mutex);
        for (;;) {
            state->changed.wait(lock, [&] {
                if (state->quit) {
                    return true;
                }
                for (const State::Worker &worker : state->workers) {
                    if (*worker.done) {
                        return true;
                    }
                }
                return false;
            });
            if (state->quit) {
                return;
            }
            state->JoinDone(lock);
        }
    });
}

ThreadReaper::~ThreadReaper() {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->quit = true;
    }
    m_state->changed.notify_all();
    m_reaper.join();
    std::unique_lock lock(m_state->mutex);
    // Waits until every worker is done or the grace runs out; with no workers left the predicate
    // is true at once.
    m_state->changed.wait_for(lock, kExitGrace, [&] {
        for (const State::Worker &worker : m_state->workers) {
            if (!*worker.done) {
                return false;
            }
        }
        return true;
    });
    m_state->JoinDone(lock);
    // Threads still running keep the State alive through their own shared_ptr, so detaching them
    // leaves nothing dangling.
    for (State::Worker &worker : m_state->workers) {
        worker.thread.detach();
    }
    m_state->workers.clear();
}

void ThreadReaper::Start(std::function<void()> work) {
    // Held until the thread is stored, so a quick work cannot set done and be joined while the
    // node's thread is still empty.
    std::lock_guard lock(m_state->mutex);
    State::Worker &worker = m_state->workers.emplace_back();
    // Copies of the State and the flag are captured rather than the Worker, whose node may be
    // spliced away before the work returns.
    worker.thread = std::thread([state = m_state, done = worker.done, work = std::move(work)] {
        work();
        {
            std::lock_guard finished(state->mutex);
            *done = true;
        }
        state->changed.notify_all();
    });
}

} // namespace quarvel
