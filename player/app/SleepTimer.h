#pragma once

// The sleep timer's rules: a deadline in wall-clock time, the minutes left, and the level of its
// fade. Times are passed in, so that it is tested without waiting; a machine that slept past the
// deadline finds it due at its next look.

#include <QDateTime>

#include <chrono>

namespace quarvel {

class SleepTimer {
public:
    static constexpr int kMaxMinutes = 720;

    // A command line's or a dialog's minutes: a whole number 0..kMaxMinutes (0: off).
    static bool ParseMinutes(const QString &text, int &minutes);

    // Runs for `minutes` from now (1..kMaxMinutes); 0 or less: off. Larger values are cut.
    void Start(int minutes, const QDateTime &now);
    void Cancel();
    bool IsRunning() const { return m_deadline.isValid(); }
    // When the player stops; invalid while off.
    QDateTime Deadline() const { return m_deadline; }
    // Whole minutes left, rounded up (1 in the last minute); 0 when off or due.
    int MinutesLeft(const QDateTime &now) const;
    // The fade has begun (and the deadline not yet come).
    bool IsFading(const QDateTime &now) const;
    // The level the sound has now: 1 before the fade and while off, 0 from the deadline on.
    double Gain(const QDateTime &now) const;
    // The deadline has come.
    bool IsDue(const QDateTime &now) const;

private:
    std::chrono::milliseconds Left(const QDateTime &now) const;

    QDateTime m_deadline; // UTC
    std::chrono::milliseconds m_fadeLength{0};
};

} // namespace quarvel
