// The sleep timer and the alarm at work on a fake player and a clock moved by hand: the stop at
// the deadline, the fade and its end on a user command, ringing once, missed alarms, snooze, the
// alarm sound when the station stays silent and its end when the station plays.

#include "player/app/WakeControl.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace quarvel {
namespace {

using namespace std::chrono_literals;

// Records what WakeControl asks of the player: the stations tuned, the last volume, the stops, the
// fade gain and each tone switch. busy is the player's state as WakeControl sees it, and tests set
// it false to model a station that failed.
class FakeWakeTarget final : public WakeTarget {
public:
    // Tuning marks the target busy, as a starting player would. Returning true accepts the tune.
    bool PlayAlarmStation(qint32 radioId, int volume) override {
        tuned.push_back(radioId);
        lastVolume = volume;
        busy = true;
        return true;
    }
    // Counts every stop and clears busy, so later IsBusy calls see an idle player.
    void StopPlayback() override {
        ++stops;
        busy = false;
    }
    bool IsBusy() const override { return busy; }
    void SetFadeGain(double value) override { gain = value; }
    // Counts every call, including calls that repeat the same state.
    void SetAlarmTone(bool on) override {
        tone = on;
        ++toneChanges;
    }

    std::vector<qint32> tuned;
    int lastVolume = -1;
    int stops = 0;
    bool busy = false;
    // Starts at full level, so tests can see that an ended fade puts 1.0 back.
    double gain = 1.0;
    bool tone = false;
    int toneChanges = 0;
};

class WakeControlTest : public testing::Test {
protected:
    // The clock returns m_now, so time moves only when a test changes it. The zone is fixed to
    // Berlin for the alarm's local time.
    WakeControlTest()
        : m_control(m_target,
                    WakeClock{[this] { return m_now; }, [] { return QTimeZone("Europe/Berlin"); }}) {}

    // Moves the clock, then lets the control look once. A large step is handled in one look, which
    // models a machine that slept.
    void Advance(std::chrono::milliseconds by) {
        m_now = m_now.addMSecs(by.count());
        m_control.Look();
    }
    // Looks every 100 ms over `span`, as the running player does while something fades.
    void Run(std::chrono::milliseconds span) {
        // A 30 s span gives 300 looks, one per 100 ms step.
        for (auto done = 0ms; done < span; done += 100ms) {
            Advance(100ms);
        }
    }
    // Builds a seven o'clock alarm on station 42 at volume 70, with a 60 s fade-in and a stop
    // after 60 minutes. With the default days of 0 it rings once and then switches itself off.
    AlarmSettings SevenOClock(int days = 0) const {
        AlarmSettings settings;
        settings.enabled = true;
        settings.time = QTime(7, 0);
        settings.days = days;
        settings.radioId = 42;
        settings.volume = 70;
        settings.fadeInSeconds = 60;
        settings.stopAfterMinutes = 60;
        return settings;
    }

    QDateTime m_now = QDateTime(QDate(2026, 12, 14), QTime(5, 59), QTimeZone::utc()); // 06:59 in Berlin
    FakeWakeTarget m_target;
    WakeControl m_control;
};

// --- Sleep timer --------------------------------------------------------------------------------

TEST_F(WakeControlTest, SleepFadesOverTheLastHalfMinuteThenStopsAtFullLevel) {
    // With one minute set, the fade covers the last 30 s. At 29 s the gain is still 1.0. At 45 s,
    // 15 s remain and the gain is (15/30)^2 = 0.25. At 60 s the player stops once and the gain
    // returns to 1.0.
    m_target.busy = true;
    QSignalSpy changed(&m_control, &WakeControl::SleepChanged);
    m_control.SetSleepTimer(1);
    EXPECT_EQ(m_control.SleepMinutesLeft(), 1);
    Advance(29s);
    EXPECT_DOUBLE_EQ(m_target.gain, 1.0);
    Advance(16s);
    EXPECT_NEAR(m_target.gain, 0.25, 1e-9);
    EXPECT_EQ(m_target.stops, 0);
    Advance(15s);
    EXPECT_EQ(m_target.stops, 1);
    EXPECT_DOUBLE_EQ(m_target.gain, 1.0);
    EXPECT_FALSE(m_control.SleepRunning());
    EXPECT_GE(changed.count(), 2);
}

// A single look five hours on, far past the 30-minute deadline, stops at once at full gain with no
// fade steps in between.
TEST_F(WakeControlTest, ResumingPastTheDeadlineStopsAtOnce) {
    m_target.busy = true;
    m_control.SetSleepTimer(30);
    Advance(5h); // the machine slept
    EXPECT_EQ(m_target.stops, 1);
    EXPECT_DOUBLE_EQ(m_target.gain, 1.0);
}

// At 50 s, 10 s remain, so the gain is (10/30)^2, about 0.11. A user command restores 1.0 and ends
// the timer, so no stop follows at the deadline.
TEST_F(WakeControlTest, UserCommandDuringTheFadeBringsFullLevelBackAndEndsTheTimer) {
    m_target.busy = true;
    m_control.SetSleepTimer(1);
    Advance(50s);
    ASSERT_LT(m_target.gain, 0.5);
    m_control.OnUserCommand();
    EXPECT_DOUBLE_EQ(m_target.gain, 1.0);
    EXPECT_FALSE(m_control.SleepRunning());
    Advance(60s);
    EXPECT_EQ(m_target.stops, 0);
}

// A command one minute into a 15-minute timer, long before the fade, leaves it running with 14
// minutes left.
TEST_F(WakeControlTest, UserCommandBeforeTheFadeKeepsTheTimer) {
    m_control.SetSleepTimer(15);
    Advance(60s);
    m_control.OnUserCommand();
    EXPECT_TRUE(m_control.SleepRunning());
    EXPECT_EQ(m_control.SleepMinutesLeft(), 14);
}

// Setting 0 minutes during the fade turns the timer off and puts the gain back to 1.0.
TEST_F(WakeControlTest, OffDuringTheFadeRestoresFullLevel) {
    m_control.SetSleepTimer(1);
    Advance(50s);
    m_control.SetSleepTimer(0);
    EXPECT_DOUBLE_EQ(m_target.gain, 1.0);
    EXPECT_FALSE(m_control.SleepRunning());
}

// --- Alarm: ringing, once, missed ---------------------------------------------------------------

TEST_F(WakeControlTest, AlarmRingsAtItsTimeRisingToFullAndOnceOnlySwitchesOff) {
    // The alarm rings when the clock reaches 07:00 Berlin. It tunes station 42 at volume 70 from
    // gain 0. Once the station plays, the 60 s fade-in reads (30/60)^2 = 0.25 after 30 s and is
    // full after 61 s. Days 0 makes AlarmHandled's second argument true and switches the alarm
    // off.
    QSignalSpy handled(&m_control, &WakeControl::AlarmHandled);
    m_control.SetAlarm(SevenOClock(), {});
    Advance(59s);
    EXPECT_FALSE(m_control.Ringing());
    Advance(1s);
    ASSERT_TRUE(m_control.Ringing());
    EXPECT_EQ(m_target.tuned, std::vector<qint32>{42});
    EXPECT_EQ(m_target.lastVolume, 70);
    EXPECT_DOUBLE_EQ(m_target.gain, 0.0);
    m_control.OnStationPlaying(true);
    Run(30s);
    EXPECT_NEAR(m_target.gain, 0.25, 0.01);
    Run(31s);
    EXPECT_DOUBLE_EQ(m_target.gain, 1.0);
    EXPECT_FALSE(m_target.tone);
    ASSERT_EQ(handled.count(), 1);
    EXPECT_TRUE(handled.at(0).at(1).toBool()); // once: switched off
    EXPECT_FALSE(m_control.Alarm().enabled);
    // The next morning nothing rings.
    m_control.EndAlarm();
    Advance(24h);
    EXPECT_FALSE(m_control.Ringing());
    EXPECT_EQ(m_target.tuned.size(), 1u);
}

// An every-day alarm rings once per occurrence. A minute after ending it, still inside the
// ten-minute window, it does not ring again. Exactly 24 hours after the first ring it rings once
// more, with the once argument false and the alarm left on.
TEST_F(WakeControlTest, DailyAlarmStaysOnAndRingsEachOccurrenceOnce) {
    const int everyDay = alarm::kEveryDay;
    QSignalSpy handled(&m_control, &WakeControl::AlarmHandled);
    m_control.SetAlarm(SevenOClock(everyDay), {});
    Advance(60s);
    ASSERT_TRUE(m_control.Ringing());
    m_control.EndAlarm();
    Advance(60s); // still within ten minutes of the time: not again
    EXPECT_FALSE(m_control.Ringing());
    Advance(24h - 60s);
    EXPECT_TRUE(m_control.Ringing());
    EXPECT_EQ(handled.count(), 2);
    EXPECT_FALSE(handled.at(1).at(1).toBool());
    EXPECT_TRUE(m_control.Alarm().enabled);
}

// The first ring comes eight minutes late but inside the window. The next day's look, twenty
// minutes late, gives one Missed note instead of a ring. A look a minute later adds no second
// note.
TEST_F(WakeControlTest, MissedWithinTenMinutesRingsLaterIsSaidOnce) {
    QSignalSpy notes(&m_control, &WakeControl::Note);
    m_control.SetAlarm(SevenOClock(alarm::kEveryDay), {});
    Advance(60s + 8min); // started (or resumed) eight minutes after the time
    EXPECT_TRUE(m_control.Ringing());
    m_control.EndAlarm();

    Advance(24h + 20min); // the next day, twenty minutes late
    EXPECT_FALSE(m_control.Ringing());
    ASSERT_EQ(notes.count(), 1);
    EXPECT_EQ(notes.at(0).at(0).toString(), QStringLiteral("Missed alarm at 07:00"));
    Advance(1min);
    EXPECT_EQ(notes.count(), 1);
}

// A handled time equal to today's occurrence, 06:00 UTC, keeps that occurrence from ringing.
TEST_F(WakeControlTest, AnOccurrenceHandledBeforeDoesNotRing) {
    m_control.SetAlarm(SevenOClock(), QDateTime(QDate(2026, 12, 14), QTime(6, 0), QTimeZone::utc()));
    Advance(2min);
    EXPECT_FALSE(m_control.Ringing());
}

// --- Snooze and stop ----------------------------------------------------------------------------

TEST_F(WakeControlTest, SnoozeSilencesForNineMinutesThenRingsAgainFromSilence) {
    // The first half snoozes a once alarm, which stops playback once, and ends the snooze with a
    // user command. The second half uses an every-day alarm and shows that the snooze lasts
    // exactly nine minutes. The alarm then rings again from gain 0 on station 42.
    QSignalSpy ringing(&m_control, &WakeControl::RingingChanged);
    m_control.SetAlarm(SevenOClock(), {});
    Advance(60s);
    m_control.OnStationPlaying(true);
    Run(70s);
    ASSERT_DOUBLE_EQ(m_target.gain, 1.0);
    m_control.Snooze();
    EXPECT_FALSE(m_control.Ringing());
    EXPECT_TRUE(m_control.Snoozed());
    EXPECT_EQ(m_target.stops, 1);
    m_control.OnUserCommand(); // the player's own news of the snooze's stop... from the user, ends it
    EXPECT_FALSE(m_control.Snoozed());

    m_control.SetAlarm(SevenOClock(alarm::kEveryDay), {});
    // Setting m_now directly and calling Look jumps to the next morning's occurrence without
    // stepping through the night.
    m_now = QDateTime(QDate(2026, 12, 15), QTime(6, 0), QTimeZone::utc());
    m_control.Look();
    ASSERT_TRUE(m_control.Ringing());
    m_control.Snooze();
    Advance(9min - 1s);
    EXPECT_FALSE(m_control.Ringing());
    Advance(1s);
    EXPECT_TRUE(m_control.Ringing());
    EXPECT_DOUBLE_EQ(m_target.gain, 0.0);
    EXPECT_EQ(m_target.tuned.back(), 42);
    EXPECT_GE(ringing.count(), 4);
}

// With stopAfterMinutes 15, the alarm still rings one second before 15 minutes from the ring. It
// ends at 15 minutes, stopping playback once and restoring full gain.
TEST_F(WakeControlTest, StopAfterEndsTheAlarm) {
    AlarmSettings settings = SevenOClock();
    settings.stopAfterMinutes = 15;
    m_control.SetAlarm(settings, {});
    Advance(60s);
    m_control.OnStationPlaying(true);
    Advance(15min - 1s);
    EXPECT_TRUE(m_control.Ringing());
    Advance(1s);
    EXPECT_FALSE(m_control.Ringing());
    EXPECT_EQ(m_target.stops, 1);
    EXPECT_DOUBLE_EQ(m_target.gain, 1.0);
}

// A user command during ringing ends it and brings the gain back to 1.0.
TEST_F(WakeControlTest, UserStopEndsTheRinging) {
    m_control.SetAlarm(SevenOClock(), {});
    Advance(60s);
    m_control.OnUserCommand();
    EXPECT_FALSE(m_control.Ringing());
    EXPECT_DOUBLE_EQ(m_target.gain, 1.0);
}

// --- Never silent -------------------------------------------------------------------------------

TEST_F(WakeControlTest, SilentStationGivesTheAlarmSoundUntilItPlaysNeverBoth) {
    m_control.SetAlarm(SevenOClock(), {});
    Advance(60s);
    // Clearing busy without any playing news models a station that never starts.
    m_target.busy = false; // the station failed at once
    Run(14s);
    EXPECT_FALSE(m_target.tone);
    Run(1s);
    ASSERT_TRUE(m_target.tone);
    EXPECT_LT(m_target.gain, 0.01); // the alarm sound rises from silence too
    // The station is tuned again while the alarm sound plays.
    Run(11s);
    EXPECT_EQ(m_target.tuned.size(), 2u);
    Run(60s);
    EXPECT_DOUBLE_EQ(m_target.gain, 1.0);
    EXPECT_TRUE(m_target.tone);
    // The station plays: the alarm sound stops and the station rises from silence.
    m_control.OnStationPlaying(true);
    Advance(100ms);
    EXPECT_FALSE(m_target.tone);
    EXPECT_LT(m_target.gain, 0.01);
    m_control.Snooze();
    EXPECT_FALSE(m_target.tone);
}

// RingNow rings at once, and with fadeInSeconds 0 it starts at full gain. It emits no
// AlarmHandled, so the schedule's handled state is left alone.
TEST_F(WakeControlTest, TestRingsNowWithoutTouchingTheSchedule) {
    QSignalSpy handled(&m_control, &WakeControl::AlarmHandled);
    AlarmSettings settings = SevenOClock();
    settings.fadeInSeconds = 0;
    m_control.RingNow(settings);
    EXPECT_TRUE(m_control.Ringing());
    EXPECT_DOUBLE_EQ(m_target.gain, 1.0);
    EXPECT_EQ(handled.count(), 0);
}

} // namespace
} // namespace quarvel
