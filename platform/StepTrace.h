#pragma once

// A trace of named steps for finding where time goes (start-up, opening a stream): each step is
// printed to stderr with the milliseconds since the trace's zero, only while the environment
// variable that names the trace is set to something other than "0". Marks may come from any
// thread; a disabled trace costs one branch.

#include <QByteArray>
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <cstdio>

namespace quarvel {

class StepTrace {
public:
    using Clock = std::chrono::steady_clock;

    StepTrace(const char *name, const char *variable)
        : m_name(name)
        , m_enabled(Enabled(variable)) {
        Restart();
    }

    bool IsEnabled() const { return m_enabled; }

    // The new zero for the following marks; every once-only step may be marked again.
    void Restart() {
        m_zero.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
        m_marked.store(0, std::memory_order_relaxed);
    }

    void Mark(const char *step) const {
        if (!m_enabled) {
            return;
        }
        const Clock::duration since = Clock::now().time_since_epoch() - Clock::duration(m_zero.load());
        const double ms = std::chrono::duration<double, std::milli>(since).count();
        std::fprintf(stderr, "%s %8.1f ms  %s\n", m_name, ms, step);
    }

    // Marks a step only the first time after Restart; `bit` (0-31) tells the steps apart.
    void MarkOnce(int bit, const char *step) const {
        if (m_enabled && (m_marked.fetch_or(1U << bit, std::memory_order_relaxed) & (1U << bit)) == 0) {
            Mark(step);
        }
    }

private:
    static bool Enabled(const char *variable) {
        const QByteArray value = qgetenv(variable);
        return !value.isEmpty() && value != "0";
    }

    const char *m_name;
    bool m_enabled;
    std::atomic<Clock::rep> m_zero{0};
    mutable std::atomic<quint32> m_marked{0};
};

} // namespace quarvel
