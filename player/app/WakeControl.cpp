/*
 * Runs the sleep timer and the alarm on one single-shot timer. Look checks the sleep timer, then
 * the alarm, then drives any ringing; PlanNextLook rearms the timer at kFadeLook while something
 * rings or fades and at kIdleLook otherwise. All commands go to the WakeTarget. The Commanding
 * guard sets m_commanding around them, so an OnUserCommand that arrives meanwhile returns at once.
 * m_gain and m_tone hold what was last sent, so unchanged values are not sent again.
 */
#include "WakeControl.h"

#include "AppTexts.h"
#include "FadeCurve.h"

namespace quarvel {

namespace {
// The alarm's own commands to the player are not the user's.
class Commanding {
public:
    explicit Commanding(bool &flag)
        : m_flag(flag) {
        m_flag = true;
    }
    ~Commanding() { m_flag = false; }
    Commanding(const Commanding &) = delete;
    Commanding &operator=(const Commanding &) = delete;

private:
    bool &m_flag;
};
} // namespace

WakeClock WakeClock::System() {
    return {[] { return QDateTime::currentDateTimeUtc(); }, [] { return QTimeZone::systemTimeZone(); }};
}

WakeControl::WakeControl(WakeTarget &target, WakeClock clock, QObject *parent)
    : QObject(parent)
    , m_target(target)
    , m_clock(std::move(clock)) {
    // Single shot: every Look ends in PlanNextLook, which starts the next wait.
    m_looks.setSingleShot(true);
    connect(&m_looks, &QTimer::timeout, this, &WakeControl::Look);
}

// The first Look starts the chain of looks.
void WakeControl::StartLooking() {
    Look();
}

void WakeControl::SetSleepTimer(int minutes) {
    const QDateTime now = m_clock.now();
    // The fading state is checked before the restart. If the timer was fading and nothing rings,
    // the gain follows the new timer, so lengthening it lifts the level again; while ringing, the
    // alarm keeps the gain.
    const bool wasFading = m_sleep.IsFading(now);
    m_sleep.Start(minutes, now);
    m_sleepMinutesSet = minutes;
    if (wasFading && !m_ringing) {
        SetGain(m_sleep.Gain(now));
    }
    m_sleepMinutesShown = m_sleep.MinutesLeft(now);
    Q_EMIT SleepChanged();
    PlanNextLook();
}

// Only stores the settings; the next Look acts on them. handled is passed to DecideDue so that an
// occurrence already dealt with does not fire again.
void WakeControl::SetAlarm(const AlarmSettings &settings, const QDateTime &handled) {
    m_alarm = alarm::Bounded(settings);
    m_handled = handled;
}

void WakeControl::RingNow(const AlarmSettings &settings) {
    StartRinging(alarm::Bounded(settings), m_clock.now());
}

void WakeControl::Snooze() {
    if (!m_ringing) {
        return;
    }
    // The snooze runs from now, and ringing stops before the guarded stop of playback.
    m_snoozeUntil = m_clock.now().addMSecs(std::chrono::milliseconds(alarm::kSnooze).count());
    StopRinging();
    const Commanding commanding(m_commanding);
    m_target.StopPlayback();
}

void WakeControl::EndAlarm() {
    m_snoozeUntil = {};
    if (m_ringing) {
        StopRinging();
    }
}

void WakeControl::OnUserCommand() {
    if (m_commanding) {
        return;
    }
    // The order is: end a ringing or snoozed alarm, cancel a sleep timer that is fading, then
    // restore full gain. A sleep timer that runs but does not fade yet is left alone.
    if (m_ringing || Snoozed()) {
        EndAlarm();
    }
    const QDateTime now = m_clock.now();
    if (m_sleep.IsFading(now)) {
        m_sleep.Cancel();
        m_sleepMinutesShown = 0;
        Q_EMIT SleepChanged();
    }
    if (!m_ringing) {
        SetGain(1.0);
    }
}

void WakeControl::OnStationPlaying(bool playing) {
    m_stationPlaying = playing;
    if (m_ringing) {
        m_sound.OnStationPlaying(playing, m_clock.now());
    }
}

void WakeControl::Look() {
    const QDateTime now = m_clock.now();
    // Sleep comes first: a due sleep timer ends the alarm, but an alarm that is due in the same
    // look can still start ringing.
    LookAtSleep(now);
    LookAtAlarm(now);
    if (m_ringing) {
        Ring(now);
    }
    PlanNextLook();
}

void WakeControl::LookAtSleep(const QDateTime &now) {
    if (!m_sleep.IsRunning()) {
        return;
    }
    if (m_sleep.IsDue(now)) {
        m_sleep.Cancel();
        m_sleepMinutesShown = 0;
        if (m_target.IsBusy()) {
            const Commanding commanding(m_commanding);
            m_target.StopPlayback();
        }
        if (m_ringing || Snoozed()) {
            EndAlarm();
        }
        SetGain(1.0); // after the stop: what was queued is gone, the next station starts full
        Q_EMIT SleepChanged();
        return;
    }
    // While ringing, the alarm's rise owns the gain, so the sleep fade is not applied.
    if (!m_ringing && m_sleep.IsFading(now)) {
        SetGain(m_sleep.Gain(now));
    }
    const int minutes = m_sleep.MinutesLeft(now);
    // SleepChanged is emitted only when the shown minute count changes.
    if (minutes != m_sleepMinutesShown) {
        m_sleepMinutesShown = minutes;
        Q_EMIT SleepChanged();
    }
}

void WakeControl::LookAtAlarm(const QDateTime &now) {
    // When the snooze ends, the alarm rings again with the settings of its last ring; the regular
    // alarm is still checked after that.
    if (m_snoozeUntil.isValid() && now >= m_snoozeUntil) {
        StartRinging(m_ringSettings, now);
    }
    const alarm::Due due = alarm::DecideDue(m_alarm, now, m_handled, m_clock.zone());
    if (due.kind == alarm::DueKind::Nothing) {
        return;
    }
    m_handled = due.occurrence;
    // An alarm with no days is disabled once its occurrence is handled, whether it rang or was
    // missed.
    const bool once = m_alarm.days == 0;
    if (once) {
        m_alarm.enabled = false;
    }
    Q_EMIT AlarmHandled(due.occurrence, once);
    if (due.kind == alarm::DueKind::Ring) {
        StartRinging(m_alarm, now);
    } else {
        const QString time =
            due.occurrence.toTimeZone(m_clock.zone()).time().toString(QStringLiteral("HH:mm"));
        Q_EMIT Note(text::kMissedAlarm.arg(time));
    }
}

void WakeControl::StartRinging(const AlarmSettings &settings, const QDateTime &now) {
    m_ringSettings = settings;
    m_snoozeUntil = {};
    m_ringing = true;
    m_ringStart = now;
    // Every timestamp restarts at now, and the gain starts at the rise's level for zero time.
    m_sourceStart = now;
    m_lastTune = now;
    m_sound.Start(now);
    SetTone(false);
    SetGain(fade::Rise(std::chrono::milliseconds{0}, std::chrono::seconds(settings.fadeInSeconds)));
    {
        const Commanding commanding(m_commanding);
        // Marked as not playing before the station is asked for, so the sound rule waits for
        // OnStationPlaying.
        m_stationPlaying = false;
        m_target.PlayAlarmStation(settings.radioId, settings.volume);
    }
    Q_EMIT RingingChanged(true);
    PlanNextLook();
}

void WakeControl::StopRinging() {
    m_ringing = false;
    SetTone(false);
    SetGain(1.0);
    Q_EMIT RingingChanged(false);
}

void WakeControl::Ring(const QDateTime &now) {
    const AlarmSettings &settings = m_ringSettings;
    // With stopAfterMinutes 30 and a ring that started at 07:00, the first look at or after 07:30
    // ends the alarm and stops playback. A value of 0 never stops it.
    if (settings.stopAfterMinutes > 0 && std::chrono::milliseconds(m_ringStart.msecsTo(now)) >=
                                             std::chrono::minutes(settings.stopAfterMinutes)) {
        EndAlarm();
        const Commanding commanding(m_commanding);
        m_target.StopPlayback();
        return;
    }
    const bool wantTone = m_sound.Decide(now) == AlarmSoundRule::Source::Tone;
    if (wantTone != m_tone) {
        // Each sound rises from silence: the level drops before the other sound starts.
        m_sourceStart = now;
        SetGain(fade::Rise(std::chrono::milliseconds{0}, std::chrono::seconds(settings.fadeInSeconds)));
        SetTone(wantTone);
    }
    // While the tone stands in and the target is idle, the station is asked for again at most once
    // per kStationRetry.
    if (m_tone && !m_target.IsBusy() && std::chrono::milliseconds(m_lastTune.msecsTo(now)) >= kStationRetry) {
        const Commanding commanding(m_commanding);
        m_lastTune = now;
        m_target.PlayAlarmStation(settings.radioId, settings.volume);
    }
    // The gain rises with the time since the current sound started.
    SetGain(fade::Rise(std::chrono::milliseconds(m_sourceStart.msecsTo(now)),
                       std::chrono::seconds(settings.fadeInSeconds)));
}

void WakeControl::SetTone(bool on) {
    if (on == m_tone) {
        return;
    }
    m_tone = on;
    m_target.SetAlarmTone(on);
}

void WakeControl::SetGain(double gain) {
    // The comparison is exact, so only a changed gain reaches the target.
    if (gain == m_gain) {
        return;
    }
    m_gain = gain;
    m_target.SetFadeGain(gain);
}

void WakeControl::PlanNextLook() {
    const QDateTime now = m_clock.now();
    // A running sleep timer also counts as busy when its deadline is within the fade length plus
    // one second, so the first fade step is not held back by a whole idle wait.
    const bool busy = m_ringing || m_sleep.IsFading(now) ||
                      (m_sleep.IsRunning() && now.msecsTo(m_sleep.Deadline()) <
                                                  std::chrono::milliseconds(fade::kSleepFade).count() + 1000);
    m_looks.start(busy ? kFadeLook : kIdleLook);
}

} // namespace quarvel
