#pragma once

// The sleep timer and the wake-up alarm at work: looks at the wall clock, fades the sound, stops
// the player at the sleep deadline, rings the alarm (its station, or the alarm sound when the
// station stays silent), snoozes and ends it. It plays nothing itself: it drives a WakeTarget
// (the command centre) and tells its owner through signals what to keep and what to show.
//
// Every look is a fresh one at the wall clock and the local zone, so a machine that slept past a
// deadline, or a time-zone or daylight-saving change, is caught at the next look. Tests pass a
// clock of their own and call Look() themselves.
//
// Thread: the user-interface thread.

#include "player/app/AlarmSchedule.h"
#include "player/app/AlarmSoundRule.h"
#include "player/app/SleepTimer.h"

#include <QDateTime>
#include <QObject>
#include <QTimeZone>
#include <QTimer>

#include <functional>

namespace quarvel {

// What the alarm and the sleep timer do to the player.
class WakeTarget {
public:
    virtual ~WakeTarget() = default;
    // Tunes the alarm's station at the alarm's volume; false when it could not even start.
    virtual bool PlayAlarmStation(qint32 radioId, int volume) = 0;
    // Stops as the user's Stop does.
    virtual void StopPlayback() = 0;
    // Something plays, tunes or reconnects.
    virtual bool IsBusy() const = 0;
    // The fading level of the sound (0..1), apart from the volume.
    virtual void SetFadeGain(double gain) = 0;
    // The built-in alarm sound on or off; while on, the station is silent.
    virtual void SetAlarmTone(bool on) = 0;
};

struct WakeClock {
    std::function<QDateTime()> now;
    std::function<QTimeZone()> zone;
    // The machine's clock and its local zone as they are at each call.
    static WakeClock System();
};

class WakeControl final : public QObject {
    Q_OBJECT

public:
    // Between looks while nothing fades or rings, and while something does.
    static constexpr std::chrono::milliseconds kIdleLook{1000};
    static constexpr std::chrono::milliseconds kFadeLook{100};
    // A station that gave up while the alarm sound plays is tuned again this often.
    static constexpr std::chrono::seconds kStationRetry{10};

    // target: not owned, outlives this object.
    WakeControl(WakeTarget &target, WakeClock clock, QObject *parent = nullptr);

    // Starts looking at the clock (tests look by hand instead).
    void StartLooking();

    // --- Sleep timer ---
    // 0: off. Minutes over SleepTimer::kMaxMinutes are cut.
    void SetSleepTimer(int minutes);
    bool SleepRunning() const { return m_sleep.IsRunning(); }
    int SleepMinutesLeft() const { return m_sleep.MinutesLeft(m_clock.now()); }
    QDateTime SleepDeadline() const { return m_sleep.Deadline(); }
    // The minutes the running timer was set to; 0 while off.
    int SleepMinutesSet() const { return m_sleep.IsRunning() ? m_sleepMinutesSet : 0; }

    // --- Alarm ---
    // The settings as saved; `handled` the latest alarm time already rung or said missed.
    void SetAlarm(const AlarmSettings &settings, const QDateTime &handled);
    const AlarmSettings &Alarm() const { return m_alarm; }
    bool Ringing() const { return m_ringing; }
    // The settings the alarm rings (or last rang) with.
    const AlarmSettings &RingingAlarm() const { return m_ringSettings; }
    bool Snoozed() const { return m_snoozeUntil.isValid(); }
    bool ToneOn() const { return m_tone; }
    // Rings now with these settings, as the alarm will (the dialog's Test).
    void RingNow(const AlarmSettings &settings);
    // Silences a ringing alarm for alarm::kSnooze; it then rings again.
    void Snooze();
    // Ends a ringing or snoozed alarm; the player is stopped by the caller's own Stop.
    void EndAlarm();

    // --- From the player ---
    // The user stopped, played or chose a station: a fade ends (sleep timer off), a ringing alarm
    // ends, full level comes back.
    void OnUserCommand();
    // The station's sound started (playing) or stopped (tuning, reconnecting, ended).
    void OnStationPlaying(bool playing);

    // One look at the clock: everything due is done.
    void Look();

Q_SIGNALS:
    // The sleep timer started, ended or its minutes left changed.
    void SleepChanged();
    // An alarm time was rung or said missed; a once-only alarm is switched off (disable true).
    void AlarmHandled(const QDateTime &occurrence, bool disable);
    // The alarm started or stopped ringing (or was snoozed).
    void RingingChanged(bool ringing);
    // A line for the status line ("Missed alarm at 07:00").
    void Note(const QString &text);

private:
    void StartRinging(const AlarmSettings &settings, const QDateTime &now);
    void StopRinging();
    void LookAtSleep(const QDateTime &now);
    void LookAtAlarm(const QDateTime &now);
    void Ring(const QDateTime &now);
    void SetTone(bool on);
    void SetGain(double gain);
    void PlanNextLook();

    WakeTarget &m_target;
    WakeClock m_clock;
    QTimer m_looks;

    SleepTimer m_sleep;
    int m_sleepMinutesShown = 0;
    int m_sleepMinutesSet = 0;

    AlarmSettings m_alarm;
    QDateTime m_handled;
    AlarmSettings m_ringSettings;
    bool m_ringing = false;
    bool m_tone = false;
    bool m_stationPlaying = false;
    QDateTime m_ringStart;
    QDateTime m_sourceStart; // when the sound now chosen began its fade-in
    QDateTime m_lastTune;
    QDateTime m_snoozeUntil;
    AlarmSoundRule m_sound;
    double m_gain = 1.0;
    bool m_commanding = false; // the alarm's own Play is no user command
};

} // namespace quarvel
