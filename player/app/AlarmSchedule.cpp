/*
 * Works out when an alarm rings. It formats and parses its day set as comma-separated short names,
 * clamps settings into range, and maps a date and wall-clock minute to a UTC instant across DST
 * jumps. NextOccurrence and LatestOccurrence scan up to kSearchDays days forward or back through
 * OccurrenceOn. DecideDue compares the latest occurrence with the last one handled to choose
 * between ringing, reporting a miss, or nothing.
 */
#include "AlarmSchedule.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace quarvel::alarm {

namespace {

// Name i stands for bit 1 << i, Monday first; FormatDays and ParseDays both rely on that order.
const std::array<QLatin1String, 7> kDayNames{QLatin1String("Mon"), QLatin1String("Tue"), QLatin1String("Wed"),
                                             QLatin1String("Thu"), QLatin1String("Fri"), QLatin1String("Sat"),
                                             QLatin1String("Sun")};

// A week and a day: every pattern of days has an occurrence in it, DST days included.
constexpr int kSearchDays = 8;

bool RingsOn(const AlarmSettings &settings, const QDate &date) {
    // An empty day set counts as every day, so a zero mask never silences an enabled alarm.
    const int days = settings.days == 0 ? kEveryDay : settings.days;
    return (days & DayBit(static_cast<Qt::DayOfWeek>(date.dayOfWeek()))) != 0;
}

QTime WholeMinute(const QTime &time) {
    return QTime(time.hour(), time.minute());
}

} // namespace

QString FormatDays(int days) {
    QStringList names;
    for (int day = 0; day < 7; ++day) {
        if ((days & (1 << day)) != 0) {
            names.append(kDayNames[static_cast<std::size_t>(day)]);
        }
    }
    return names.join(QLatin1Char(','));
}

// Names are matched in any case and trimmed; for example " mon, Fri " gives bits 0 and 4, that is
// 17. A repeated name sets its bit again, and empty text gives 0. An unknown name returns false
// and leaves days untouched.
bool ParseDays(const QString &text, int &days) {
    int parsed = 0;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (name.isEmpty()) {
            continue;
        }
        const auto found = std::find_if(kDayNames.begin(), kDayNames.end(), [&name](QLatin1String day) {
            return name.compare(day, Qt::CaseInsensitive) == 0;
        });
        if (found == kDayNames.end()) {
            return false;
        }
        parsed |= 1 << static_cast<int>(found - kDayNames.begin());
    }
    days = parsed;
    return true;
}

AlarmSettings Bounded(AlarmSettings settings) {
    if (!settings.time.isValid()) {
        settings.time = AlarmSettings{}.time;
    }
    settings.time = WholeMinute(settings.time);
    settings.days &= kEveryDay;
    settings.volume = std::clamp(settings.volume, 0, 100);
    settings.fadeInSeconds = std::clamp(settings.fadeInSeconds, 0, kMaxFadeInSeconds);
    if (settings.stopAfterMinutes != 0) {
        settings.stopAfterMinutes =
            std::clamp(settings.stopAfterMinutes, kMinStopAfterMinutes, kMaxStopAfterMinutes);
    }
    return settings;
}

QDateTime OccurrenceOn(const QDate &date, const QTime &time, const QTimeZone &zone) {
    const QDateTime made(date, time, zone);
    // A time inside a spring-forward gap comes back either invalid or moved to another time, and
    // both cases are caught here.
    if (!made.isValid() || made.date() != date || made.time() != time) {
        // Skipped by a jump forward: ring when the clocks jump, the first instant of the day past it.
        const QDateTime dayStart(date, QTime(0, 0), zone);
        // For example, 02:30 on a day the clocks jump from 02:00 to 03:00 rings at the jump, 03:00
        // local.
        const QTimeZone::OffsetData jump = zone.nextTransition(dayStart);
        if (jump.atUtc.isValid() && jump.atUtc.toTimeZone(zone).date() == date) {
            return jump.atUtc.toUTC();
        }
        return made.isValid() ? made.toUTC() : QDateTime();
    }
    // Shown twice when the clocks go back: the earlier is the one that rings.
    for (const int hours : {2, 1}) {
        const QDateTime earlier = made.addSecs(-3600LL * hours).toTimeZone(zone);
        if (earlier.date() == date && earlier.time() == time) {
            return earlier.toUTC();
        }
    }
    return made.toUTC();
}

QDateTime NextOccurrence(const AlarmSettings &settings, const QDateTime &after, const QTimeZone &zone) {
    const QDate today = after.toTimeZone(zone).date();
    const QTime time = WholeMinute(settings.time);
    // Nine dates are scanned, today included; an occurrence must be strictly after `after`.
    for (int day = 0; day <= kSearchDays; ++day) {
        const QDate date = today.addDays(day);
        if (!RingsOn(settings, date)) {
            continue;
        }
        QDateTime at = OccurrenceOn(date, time, zone);
        if (at.isValid() && at > after) {
            return at;
        }
    }
    return {};
}

QDateTime LatestOccurrence(const AlarmSettings &settings, const QDateTime &at, const QTimeZone &zone) {
    const QDate today = at.toTimeZone(zone).date();
    const QTime time = WholeMinute(settings.time);
    // This mirrors NextOccurrence backward and takes the newest occurrence at or before `at`.
    for (int day = 0; day <= kSearchDays; ++day) {
        const QDate date = today.addDays(-day);
        if (!RingsOn(settings, date)) {
            continue;
        }
        QDateTime when = OccurrenceOn(date, time, zone);
        if (when.isValid() && when <= at) {
            return when;
        }
    }
    return {};
}

Due DecideDue(const AlarmSettings &settings, const QDateTime &now, const QDateTime &handled,
              const QTimeZone &zone) {
    if (!settings.enabled) {
        return {};
    }
    const QDateTime latest = LatestOccurrence(settings, now, zone);
    // An occurrence at or before handled was dealt with already, so each occurrence yields at most
    // one Ring or Missed.
    if (!latest.isValid() || (handled.isValid() && latest <= handled)) {
        return {};
    }
    const auto late = std::chrono::milliseconds(latest.msecsTo(now));
    // For example, latest at 07:00 and now at 07:00:40 rings only if kMissedWindow is at least 40
    // seconds; anything later counts as missed.
    if (late <= kMissedWindow) {
        return {DueKind::Ring, latest};
    }
    // Without a record of any alarm handled (a new settings file) nothing was there to miss.
    return handled.isValid() ? Due{DueKind::Missed, latest} : Due{};
}

} // namespace quarvel::alarm
