// The sleep timer's and the alarm's rules with the time passed in: fade curves, the sleep
// deadline, days and next occurrences (daylight-saving days included), the missed window and
// the choice between the station and the alarm sound.

#include "player/app/AlarmSchedule.h"
#include "player/app/AlarmSoundRule.h"
#include "player/app/FadeCurve.h"
#include "player/app/SleepTimer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace quarvel {
namespace {

using namespace std::chrono_literals;

// The text has no offset, so it is parsed as local time. setTimeZone then keeps the same clock
// fields and marks them as UTC.
QDateTime Utc(const char *iso) {
    QDateTime at = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    at.setTimeZone(QTimeZone::utc());
    return at;
}

// Builds a wall-clock time in the given zone from the same text, so the fields name local time
// there.
QDateTime Local(const char *iso, const QTimeZone &zone) {
    QDateTime at = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    return QDateTime(at.date(), at.time(), zone);
}

const QTimeZone kBerlin("Europe/Berlin");
const QTimeZone kNewYork("America/New_York");

// --- Fade curves --------------------------------------------------------------------------------

struct CurveCase {
    std::chrono::milliseconds at;
    std::chrono::milliseconds length;
    // Expected Rise when `at` is read as the time since the fade began.
    double rise;
    double fall; // `at` read as the time left
};

TEST(FadeCurveTest, RiseAndFallFollowTheSquareOfTheShare) {
    const CurveCase cases[] = {
        {0ms, 30s, 0.0, 0.0}, {7500ms, 30s, 0.0625, 0.0625}, {15s, 30s, 0.25, 0.25},
        {30s, 30s, 1.0, 1.0}, {45s, 30s, 1.0, 1.0},          {-1s, 30s, 0.0, 0.0},
        {0ms, 0ms, 1.0, 0.0}, {1ms, 0ms, 1.0, 1.0},          {60s, 120s, 0.25, 0.25},
    };
    for (const CurveCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.count() << " of " << c.length.count());
        EXPECT_DOUBLE_EQ(fade::Rise(c.at, c.length), c.rise);
        EXPECT_DOUBLE_EQ(fade::Fall(c.at, c.length), c.fall);
    }
}

// Samples every 250 ms over 30 s. Fall is given the time left, so both curves must move one way
// only, ending at 1 and 0.
TEST(FadeCurveTest, LevelsOnlyEverMoveOneWay) {
    double rise = 0.0;
    double fall = 1.0;
    for (int ms = 0; ms <= 30000; ms += 250) {
        const double nextRise = fade::Rise(std::chrono::milliseconds(ms), 30s);
        const double nextFall = fade::Fall(30s - std::chrono::milliseconds(ms), 30s);
        EXPECT_GE(nextRise, rise);
        EXPECT_LE(nextFall, fall);
        rise = nextRise;
        fall = nextFall;
    }
    EXPECT_DOUBLE_EQ(rise, 1.0);
    EXPECT_DOUBLE_EQ(fall, 0.0);
}

// --- Sleep timer --------------------------------------------------------------------------------

struct SleepCase {
    int minutes;
    // Time since Start, added to the start instant to get `now`.
    std::chrono::milliseconds after;
    int minutesLeft;
    bool fading;
    double gain;
    bool due;
};

// A 30-minute timer started at 22:00 UTC. Minutes left round up, so 1 ms in still shows 30 and 29
// min 20 s in shows 1. The fade covers the last 30 s: its first moment is still 1.0, and with 15 s
// left the gain is 0.25. At the deadline it is due with gain 0, and it stays due 12 hours later.
// 9999 minutes are cut to 720.
TEST(SleepTimerTest, MinutesLeftFadeAndDeadline) {
    const QDateTime start = Utc("2026-12-13T22:00:00");
    const SleepCase cases[] = {
        {30, 0ms, 30, false, 1.0, false},        {30, 1ms, 30, false, 1.0, false},
        {30, 60s, 29, false, 1.0, false},        {30, 29min + 20s, 1, false, 1.0, false},
        {30, 29min + 30s, 1, true, 1.0, false}, // the fade's first moment is still full
        {30, 29min + 45s, 1, true, 0.25, false}, {30, 30min, 0, false, 0.0, true},
        {30, 12h, 0, false, 0.0, true}, // resumed long after: due at once
        {1, 29s, 1, false, 1.0, false},          {1, 45s, 1, true, 0.25, false},
        {720, 0ms, 720, false, 1.0, false},      {9999, 0ms, 720, false, 1.0, false}, // cut to the longest
    };
    for (const SleepCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.minutes << " min, " << c.after.count() << " ms on");
        SleepTimer timer;
        timer.Start(c.minutes, start);
        const QDateTime now = start.addMSecs(c.after.count());
        EXPECT_TRUE(timer.IsRunning());
        EXPECT_EQ(timer.MinutesLeft(now), c.minutesLeft);
        EXPECT_EQ(timer.IsFading(now), c.fading);
        EXPECT_DOUBLE_EQ(timer.Gain(now), c.gain);
        EXPECT_EQ(timer.IsDue(now), c.due);
    }
}

// Starting with 0 minutes turns a running timer off, and so does Cancel. Once off, the gain is
// 1.0, the timer is never due, and it shows 0 minutes left.
TEST(SleepTimerTest, ZeroAndCancelTurnItOffAtFullLevel) {
    SleepTimer timer;
    const QDateTime start = Utc("2026-12-13T22:00:00");
    timer.Start(15, start);
    timer.Start(0, start);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_DOUBLE_EQ(timer.Gain(start.addSecs(15 * 60 - 5)), 1.0);
    timer.Start(15, start);
    timer.Cancel();
    EXPECT_FALSE(timer.IsDue(start.addSecs(3600)));
    EXPECT_EQ(timer.MinutesLeft(start), 0);
}

TEST(SleepTimerTest, DeadlineIsWallClockWhateverTheZone) {
    SleepTimer timer;
    const QDateTime berlin = Local("2026-03-29T01:50:00", kBerlin); // clocks jump at 02:00
    timer.Start(20, berlin);
    // The minutes are added to the instant, not to the local fields: 01:50 CET is 00:50 UTC, and
    // 20 minutes on is 01:10 UTC rather than 02:10 local.
    EXPECT_EQ(timer.Deadline(), Utc("2026-03-29T01:10:00")); // 03:10 CEST: 20 minutes later
}

// --- Days ---------------------------------------------------------------------------------------

TEST(AlarmDaysTest, FormatAndParse) {
    struct Case {
        const char *text;
        bool ok;
        int days;
        const char *formatted;
    };
    const Case cases[] = {
        {"", true, 0, ""},
        {"Mon", true, 0x01, "Mon"},
        {"Sun,Mon", true, 0x41, "Mon,Sun"},
        {" mon , FRI ", true, 0x11, "Mon,Fri"},
        {"Mon,Tue,Wed,Thu,Fri", true, 0x1F, "Mon,Tue,Wed,Thu,Fri"},
        {"Mon,Tue,Wed,Thu,Fri,Sat,Sun", true, 0x7F, "Mon,Tue,Wed,Thu,Fri,Sat,Sun"},
        {"Mon,,Tue", true, 0x03, "Mon,Tue"},
        {"Monday", false, -1, nullptr},
        {"Mon;Tue", false, -1, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        int days = -1;
        EXPECT_EQ(alarm::ParseDays(QString::fromLatin1(c.text), days), c.ok);
        EXPECT_EQ(days, c.days);
        if (c.formatted != nullptr) {
            // Only successful parses are formatted back, since failed ones leave no mask to
            // format.
            EXPECT_EQ(alarm::FormatDays(days), QString::fromLatin1(c.formatted));
        }
    }
}

// Bounded drops the seconds and brings 0x1FF down to the seven-day mask 0x7F. It clamps volume to
// 100 and the fade-in to 0 through 600 seconds. A stop-after of 5 minutes is raised to 15, while 0
// stays 0.
TEST(AlarmDaysTest, BoundedBringsHandEditedValuesIntoRange) {
    AlarmSettings wild;
    wild.time = QTime(6, 30, 45);
    wild.days = 0x1FF;
    wild.volume = 150;
    wild.fadeInSeconds = -5;
    wild.stopAfterMinutes = 5;
    const AlarmSettings bounded = alarm::Bounded(wild);
    EXPECT_EQ(bounded.time, QTime(6, 30));
    EXPECT_EQ(bounded.days, 0x7F);
    EXPECT_EQ(bounded.volume, 100);
    EXPECT_EQ(bounded.fadeInSeconds, 0);
    EXPECT_EQ(bounded.stopAfterMinutes, 15);
    wild.stopAfterMinutes = 0; // never stays never
    wild.fadeInSeconds = 9000;
    EXPECT_EQ(alarm::Bounded(wild).stopAfterMinutes, 0);
    EXPECT_EQ(alarm::Bounded(wild).fadeInSeconds, 600);
}

// --- Next occurrence ----------------------------------------------------------------------------

struct NextCase {
    const char *name;
    QTime time;
    int days;
    // The time after which to look, read as local time in `zone`.
    const char *afterLocal;
    const QTimeZone *zone;
    const char *expectedUtc;
};

// Each case expects the next occurrence as a UTC instant, strictly after `after`, so an alarm
// exactly at `after` moves to the next day. A skipped local time such as 02:30 on the
// spring-forward night rings at the jump, 03:00 CEST. A time shown twice rings at its first
// showing, and after that showing it moves to the next day.
TEST(AlarmScheduleTest, NextOccurrenceFollowsDaysZonesAndDaylightSaving) {
    using alarm::DayBit;
    const int weekdays = 0x1F;
    const NextCase cases[] = {
        {"once, later today", QTime(7, 0), 0, "2026-12-14T06:00:00", &kBerlin, "2026-12-14T06:00:00"},
        {"once, passed today", QTime(7, 0), 0, "2026-12-14T07:00:00", &kBerlin, "2026-12-15T06:00:00"},
        {"weekdays from Friday evening", QTime(7, 0), weekdays, "2026-12-18T20:00:00", &kBerlin,
         "2026-12-21T06:00:00"},
        {"Sunday only from Monday", QTime(9, 30), DayBit(Qt::Sunday), "2026-12-14T08:00:00", &kBerlin,
         "2026-12-20T08:30:00"},
        {"summer time in Berlin", QTime(7, 0), 0, "2026-07-01T05:00:00", &kBerlin, "2026-07-01T05:00:00"},
        {"the night before spring forward", QTime(7, 0), 0, "2026-03-28T23:00:00", &kBerlin,
         "2026-03-29T05:00:00"}, // 07:00 CEST
        {"a time the clocks skip rings when they jump", QTime(2, 30), 0, "2026-03-29T00:00:00", &kBerlin,
         "2026-03-29T01:00:00"}, // 03:00 CEST
        {"the night before fall back", QTime(7, 0), 0, "2026-10-24T23:00:00", &kBerlin,
         "2026-10-25T06:00:00"}, // 07:00 CET
        {"a time shown twice rings the first time", QTime(2, 30), 0, "2026-10-25T00:00:00", &kBerlin,
         "2026-10-25T00:30:00"}, // 02:30 CEST
        {"not again at its second showing", QTime(2, 30), 0, "2026-10-25T02:40:00", &kBerlin,
         "2026-10-26T01:30:00"},
        {"another zone's spring forward", QTime(2, 30), 0, "2026-03-08T00:00:00", &kNewYork,
         "2026-03-08T07:00:00"}, // 03:00 EDT
    };
    for (const NextCase &c : cases) {
        SCOPED_TRACE(c.name);
        AlarmSettings settings;
        settings.enabled = true;
        settings.time = c.time;
        settings.days = c.days;
        const QDateTime after = Local(c.afterLocal, *c.zone);
        EXPECT_EQ(alarm::NextOccurrence(settings, after, *c.zone), Utc(c.expectedUtc));
    }
}

TEST(AlarmScheduleTest, LocalTimeFollowsAZoneChange) {
    // The same alarm seen from two zones at the same instant: 07:00 wherever the user now is.
    AlarmSettings settings;
    settings.enabled = true;
    settings.time = QTime(7, 0);
    const QDateTime now = Utc("2026-12-14T03:00:00");
    // At this instant, 07:00 local is 06:00 UTC in Berlin and 12:00 UTC in New York.
    EXPECT_EQ(alarm::NextOccurrence(settings, now, kBerlin), Utc("2026-12-14T06:00:00"));
    EXPECT_EQ(alarm::NextOccurrence(settings, now, kNewYork), Utc("2026-12-14T12:00:00"));
}

// --- Due, missed and rang once ------------------------------------------------------------------

struct DueCase {
    const char *name;
    bool enabled;
    const char *nowUtc;
    // A handled time at or after an occurrence means that occurrence needs nothing more.
    const char *handledUtc; // nullptr: never
    alarm::DueKind kind;
    const char *occurrenceUtc;
};

// The window runs from the occurrence to ten minutes after it, both ends included, so 06:10:00
// rings and 06:10:01 is Missed. Missed is reported only when something was handled before the
// occurrence. With nothing ever handled, a passed occurrence is Nothing. A handled time at or
// after the occurrence, even a later save at 06:03, blocks both Ring and Missed.
TEST(AlarmScheduleTest, DueRingsWithinTenMinutesOnceAndSaysMissedAfter) {
    using alarm::DueKind;
    // 07:00 in Berlin on 14 December is 06:00 UTC.
    const DueCase cases[] = {
        {"before the time", true, "2026-12-14T05:59:59", "2026-12-13T06:00:00", DueKind::Nothing, nullptr},
        {"at the time", true, "2026-12-14T06:00:00", nullptr, DueKind::Ring, "2026-12-14T06:00:00"},
        {"started 9 minutes late", true, "2026-12-14T06:09:00", nullptr, DueKind::Ring,
         "2026-12-14T06:00:00"},
        {"at the window's end", true, "2026-12-14T06:10:00", nullptr, DueKind::Ring, "2026-12-14T06:00:00"},
        {"just past the window", true, "2026-12-14T06:10:01", "2026-12-13T06:00:00", DueKind::Missed,
         "2026-12-14T06:00:00"},
        {"past the window with nothing ever handled", true, "2026-12-14T06:10:01", nullptr, DueKind::Nothing,
         nullptr},
        {"yesterday's, nothing ever handled", true, "2026-12-14T05:59:59", nullptr, DueKind::Nothing,
         nullptr},
        {"rang already", true, "2026-12-14T06:05:00", "2026-12-14T06:00:00", DueKind::Nothing, nullptr},
        {"missed already said", true, "2026-12-14T09:00:00", "2026-12-14T06:00:00", DueKind::Nothing,
         nullptr},
        {"yesterday's handled, today's due", true, "2026-12-14T06:01:00", "2026-12-13T06:00:00",
         DueKind::Ring, "2026-12-14T06:00:00"},
        {"handled up to a later save", true, "2026-12-14T06:05:00", "2026-12-14T06:03:00", DueKind::Nothing,
         nullptr},
        {"switched off", false, "2026-12-14T06:00:00", nullptr, DueKind::Nothing, nullptr},
    };
    AlarmSettings settings;
    settings.time = QTime(7, 0);
    for (const DueCase &c : cases) {
        SCOPED_TRACE(c.name);
        settings.enabled = c.enabled;
        // An invalid QDateTime is passed when the case gives no handled time.
        const QDateTime handled = c.handledUtc != nullptr ? Utc(c.handledUtc) : QDateTime();
        const alarm::Due due = alarm::DecideDue(settings, Utc(c.nowUtc), handled, kBerlin);
        EXPECT_EQ(due.kind, c.kind);
        // The occurrence is an invalid QDateTime whenever nothing is to be rung or reported.
        EXPECT_EQ(due.occurrence, c.occurrenceUtc != nullptr ? Utc(c.occurrenceUtc) : QDateTime());
    }
}

// --- Station or alarm sound ---------------------------------------------------------------------

struct SoundStep {
    int atSeconds;
    int playing; // 1 / 0: the station's news at this time; -1: none
    AlarmSoundRule::Source expected;
};

// Quiet time counts from the start, or from the moment the station stopped playing, whichever is
// later. After 15 quiet seconds the tone wins: in "station drops later" the drop at 20 s brings
// the tone at 35 s. Playing news of 0 while never playing does not restart the count, so tuning
// still gives the tone at 15 s. News of 1 switches back to the station at once.
TEST(AlarmSoundRuleTest, ToneAfterFifteenQuietSecondsUntilTheStationPlays) {
    using Source = AlarmSoundRule::Source;
    struct Script {
        const char *name;
        std::vector<SoundStep> steps;
    };
    const Script scripts[] = {
        {"station plays at once",
         {{0, -1, Source::Station}, {2, 1, Source::Station}, {60, -1, Source::Station}}},
        {"no sound at all",
         {{0, -1, Source::Station},
          {14, -1, Source::Station},
          {15, -1, Source::Tone},
          {600, -1, Source::Tone}}},
        {"station comes back", {{16, -1, Source::Tone}, {40, 1, Source::Station}, {41, -1, Source::Station}}},
        {"station drops later",
         {{3, 1, Source::Station},
          {20, 0, Source::Station},
          {34, -1, Source::Station},
          {35, -1, Source::Tone},
          {50, 1, Source::Station}}},
        {"tuning is no sound", {{5, 0, Source::Station}, {15, 0, Source::Tone}}},
    };
    const QDateTime start = Utc("2026-12-14T06:00:00");
    for (const Script &script : scripts) {
        SCOPED_TRACE(script.name);
        AlarmSoundRule rule;
        // Each script uses a fresh rule started at the same instant, so no state carries between
        // scripts.
        rule.Start(start);
        for (const SoundStep &step : script.steps) {
            const QDateTime now = start.addSecs(step.atSeconds);
            // Steps with -1 only ask for a decision, without any station news.
            if (step.playing >= 0) {
                rule.OnStationPlaying(step.playing == 1, now);
            }
            EXPECT_EQ(rule.Decide(now), step.expected) << "at " << step.atSeconds << " s";
        }
    }
}

} // namespace
} // namespace quarvel
