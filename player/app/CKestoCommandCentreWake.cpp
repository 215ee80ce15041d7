// The sleep timer and the wake-up alarm as the command centre carries them out: WakeControl
// decides, this file plays, stops, fades, keeps the settings and tells the windows.

#include "AppTexts.h"
#include "CKestoCommandCentre.h"

#include "AlarmSettingsStore.h"

#include "platform/LogindSleepInhibitor.h"
#include "platform/Messages.h"

#include <QDBusConnection>

#include <QWidget>

namespace quarvel {

namespace {

class CentreWakeTarget final : public WakeTarget {
public:
    CentreWakeTarget(CKestoCommandCentre &centre, StreamControl &stream)
        : m_centre(centre)
        , m_stream(stream) {}

    bool PlayAlarmStation(qint32 radioId, int volume) override {
        m_centre.ChangeVolume(volume);
        qint32 station = radioId;
        if (station == 0 || m_centre.PlaylistRows().RowOfRadioId(station) < 0) {
            // The station is gone from the playlist: the selected one, else the first.
            const int position = m_centre.SelectedPosition() != 0 ? m_centre.SelectedPosition() : 1;
            station = m_centre.RadioIdAtPosition(position);
        }
        if (station == 0) {
            return false; // nothing to tune: the alarm sound takes over
        }
        const int position = m_centre.PlaylistRows().RowOfRadioId(station) + 1;
        if (position > 0) {
            m_centre.SetSelectedPosition(position);
        }
        return m_centre.Play(station, m_centre.MainView()) == kCommandOk;
    }
    void StopPlayback() override { m_centre.Stop(); }
    bool IsBusy() const override {
        const int state = m_centre.PlayState();
        return m_centre.IsPlaying() || state == kStateTuning || state == kStateReconnecting;
    }
    void SetFadeGain(double gain) override { m_stream.SetFadeGain(gain); }
    void SetAlarmTone(bool on) override { m_stream.SetAlarmTone(on); }

private:
    CKestoCommandCentre &m_centre;
    StreamControl &m_stream;
};

} // namespace

WakeControl &CKestoCommandCentre::Wake() {
    if (!m_wake) {
        m_wakeTarget = std::make_unique<CentreWakeTarget>(*this, *m_stream);
        m_wake = std::make_unique<WakeControl>(*m_wakeTarget, WakeClock::System());
        connect(m_wake.get(), &WakeControl::SleepChanged, this, &CKestoCommandCentre::OnSleepChanged);
        connect(m_wake.get(), &WakeControl::AlarmHandled, this, &CKestoCommandCentre::OnAlarmHandled);
        connect(m_wake.get(), &WakeControl::RingingChanged, this, &CKestoCommandCentre::OnRingingChanged);
        connect(m_wake.get(), &WakeControl::Note, this, [this](const QString &note) {
            if (m_main != nullptr) {
                m_main->SetStatusText(note + text::kStatusGap);
            }
        });
    }
    return *m_wake;
}

void CKestoCommandCentre::StartWake() {
    Wake().SetAlarm(alarmstore::Read(), alarmstore::ReadLastRang());
    Wake().StartLooking();
    m_sleepInhibitor = m_parts.makeSleepInhibitor
                           ? m_parts.makeSleepInhibitor()
                           : std::make_unique<LogindSleepInhibitor>(QDBusConnection::systemBus());
    if (m_sleepInhibitor) {
        m_keepAwake = std::make_unique<KeepAwake>(*m_sleepInhibitor);
        m_keepAwake->SetEnabled(alarmstore::ReadKeepAwake());
        connect(m_sleepInhibitor.get(), &SleepInhibitor::Resumed, this,
                &CKestoCommandCentre::OnMachineResumed);
    }
}

void CKestoCommandCentre::SetKeepAwake(bool keep) {
    if (m_keepAwake) {
        m_keepAwake->SetEnabled(keep);
    }
}

void CKestoCommandCentre::OnMachineResumed() {
    const int state = m_playState.load();
    const bool wasPlaying = IsPlaying() || state == kStateTuning || state == kStateReconnecting;
    const bool sleepWasRunning = Wake().SleepRunning();
    // A sleep deadline or an alarm time that passed while the machine slept comes first.
    Wake().Look();
    const bool sleepEnded = sleepWasRunning && !Wake().SleepRunning();
    const int position = m_playingPosition.load();
    if (!wasPlaying || sleepEnded || AlarmRinging() || position == 0) {
        return; // stopped, or the alarm tunes its own station
    }
    // The connection from before the sleep is dead; waiting for the stall watch to notice costs
    // seconds of silence. This reconnect is no user command: a sleep timer keeps running.
    qint32 station = RadioIdAtPosition(position);
    m_ownCommand = true;
    Play(station, m_requester != nullptr ? m_requester : m_main);
    m_ownCommand = false;
}

void CKestoCommandCentre::NoteUserCommand() {
    if (m_wake && !m_ownCommand) {
        m_wake->OnUserCommand();
    }
}

void CKestoCommandCentre::SetSleepTimer(int minutes) {
    Wake().SetSleepTimer(minutes);
}

void CKestoCommandCentre::AskSleepMinutes() {
    if (!m_parts.askSleepMinutes) {
        return;
    }
    const int minutes = m_parts.askSleepMinutes(m_dialogParent);
    if (minutes > 0) {
        SetSleepTimer(minutes);
    }
}

void CKestoCommandCentre::OnSleepChanged() {
    RefreshTrayToolTip();
    if (m_dialogParent == nullptr) {
        return;
    }
    const QDateTime deadline = m_wake->SleepDeadline();
    m_dialogParent->setToolTip(
        deadline.isValid()
            ? text::kSleepToolTip.arg(deadline.toLocalTime().time().toString(QStringLiteral("HH:mm")))
            : QString());
}

void CKestoCommandCentre::SnoozeAlarm() {
    if (m_wake) {
        m_wake->Snooze();
    }
}

void CKestoCommandCentre::RunAlarmDialog() {
    AlarmSettings settings = alarmstore::Read();
    if (!m_parts.runAlarmDialog || !m_parts.runAlarmDialog(*this, settings, m_dialogParent)) {
        return;
    }
    ApplyAlarm(settings);
}

void CKestoCommandCentre::ApplyAlarm(const AlarmSettings &settings) {
    const AlarmSettings bounded = alarm::Bounded(settings);
    // An alarm set now rings at its next time, not at one that passed before it was set.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const bool saved = alarmstore::Write(bounded) == 1 && alarmstore::WriteLastRang(now) == 1;
    if (!saved) {
        Messages::Inform(text::kOptionsSaveFailed);
    }
    Wake().SetAlarm(bounded, now);
}

void CKestoCommandCentre::TestAlarm(const AlarmSettings &settings) {
    Wake().RingNow(settings);
}

void CKestoCommandCentre::OnAlarmHandled(const QDateTime &occurrence, bool disable) {
    alarmstore::WriteLastRang(occurrence);
    if (disable) {
        alarmstore::WriteEnabled(false);
    }
}

void CKestoCommandCentre::OnRingingChanged() {
    if (m_main != nullptr) {
        m_main->RedrawStatusText();
    }
}

QString CKestoCommandCentre::AlarmStatus() const {
    if (!m_wake || !m_wake->Ringing()) {
        return {};
    }
    const AlarmSettings &ringing = m_wake->RingingAlarm();
    return text::kAlarmStatus.arg(ringing.time.toString(QStringLiteral("HH:mm")));
}

} // namespace quarvel
