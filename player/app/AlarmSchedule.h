#pragma once

// The wake-up alarm's settings and the rules of when it rings: its days, its next and latest
// times in local time (followed across time-zone and daylight-saving changes), and what the
// player does when it looks at the clock: ring, say the alarm was missed, or nothing.
//
// Plain logic: the time and the zone are passed in, so that it is tested on any day in any zone.

#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>

#include <chrono>

namespace quarvel {

struct AlarmSettings {
    bool enabled = false;
    QTime time{7, 0};          // local time, whole minutes
    int days = 0;              // bit (day - 1) per Qt::DayOfWeek; 0: once
    qint32 radioId = 0;        // the playlist station it tunes
    int volume = 50;           // 0..100
    int fadeInSeconds = 120;   // 0..600
    int stopAfterMinutes = 60; // 15..240; 0: never
    friend bool operator==(const AlarmSettings &, const AlarmSettings &) = default;
};

namespace alarm {

inline constexpr int kEveryDay = 0x7F;
inline constexpr int kMaxFadeInSeconds = 600;
inline constexpr int kMinStopAfterMinutes = 15;
inline constexpr int kMaxStopAfterMinutes = 240;
// An alarm whose time passed while the player could not ring it still rings this long after.
inline constexpr std::chrono::minutes kMissedWindow{10};
// Snooze silences a ringing alarm for this long.
inline constexpr std::chrono::minutes kSnooze{9};

inline constexpr int DayBit(Qt::DayOfWeek day) {
    return 1 << (static_cast<int>(day) - 1);
}

// "Mon,Tue,...": the days in week order; empty for once.
QString FormatDays(int days);
// The inverse of FormatDays, names in any case and order, blanks allowed; false on an unknown
// name (days is then left as it was).
bool ParseDays(const QString &text, int &days);
// Values out of their ranges brought into them (a hand-edited file).
AlarmSettings Bounded(AlarmSettings settings);

// The instant the clock in `zone` shows `time` on `date`. A time the clocks skip (spring forward)
// rings at the moment they jump; a time they show twice (fall back) rings the first time.
QDateTime OccurrenceOn(const QDate &date, const QTime &time, const QTimeZone &zone);
// The first time the alarm rings after `after` (ignoring whether it is enabled); invalid never.
QDateTime NextOccurrence(const AlarmSettings &settings, const QDateTime &after, const QTimeZone &zone);
// The last time it rang or should have rung at or before `at`; invalid when none in a week.
QDateTime LatestOccurrence(const AlarmSettings &settings, const QDateTime &at, const QTimeZone &zone);

enum class DueKind { Nothing, Ring, Missed };
struct Due {
    DueKind kind = DueKind::Nothing;
    QDateTime occurrence; // the alarm time this is about (Ring, Missed)
};
// What a look at the clock at `now` finds. `handled`: the latest occurrence already rung or said
// missed (invalid: none); no occurrence at or before it rings again. An occurrence up to
// kMissedWindow ago rings; an older one not yet handled is missed, unless nothing was ever handled.
Due DecideDue(const AlarmSettings &settings, const QDateTime &now, const QDateTime &handled,
              const QTimeZone &zone);

} // namespace alarm
} // namespace quarvel
