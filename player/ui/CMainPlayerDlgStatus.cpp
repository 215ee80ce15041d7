// What the main window shows of the player's state: the status line, which buttons are enabled,
// the presets' names and the volume position.

#include "CMainPlayerDlg.h"
#include "WindowTexts.h"

#include "StatusTextRules.h"

#include "player/app/AppTexts.h"
#include "player/app/CKestoCommandCentre.h"
#include "player/app/WaitingStatus.h"
#include "player/skin/CScrollText.h"
#include "player/skin/CSkinButton.h"
#include "player/skin/CSkinSlider.h"

#include <QFile>

namespace quarvel {

namespace {

// End-to-end tests read the status line from the file this variable names, one text per line.
void LogStatusForTests(const QString &text) {
    // Read once per process through the static, and nothing is written when it is unset or empty.
    // Each call opens the file, appends the trimmed text as one UTF-8 line and closes it; a file
    // that cannot be opened drops the text silently.
    static const QString path = qEnvironmentVariable("QUARVEL_STATUS_LOG");
    if (path.isEmpty()) {
        return;
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        file.write(text.trimmed().toUtf8() + '\n');
    }
}

} // namespace

// Gathers the command centre's state into a snapshot and lets StatusTextFor choose the text; when
// it returns no value, the line stays as it is. The address name is read only when the playing
// position is 0, and the station name is empty for position 0.
void CMainPlayerDlg::BuildStatusText(int position) {
    PlaybackSnapshot state;
    state.selectedPosition = position;
    const int playState = m_commandCentre.PlayState();
    // The line says what is under way until sound comes: a title arriving meanwhile waits.
    state.connecting =
        playState == kStateTuning || playState == kStateReconnecting || playState == kStateAwaitingSound;
    state.playing = m_commandCentre.IsPlaying();
    state.playingPosition = m_commandCentre.PlayingPosition();
    state.streamTitle = m_commandCentre.StreamTitle();
    state.alarm = m_commandCentre.AlarmStatus();
    if (state.playingPosition == 0) {
        state.addressName = m_commandCentre.PlayingName();
    }
    const QString name = position != 0 ? m_commandCentre.StationNameAt(position) : QString();
    if (const std::optional<QString> status = StatusTextFor(state, name)) {
        SetStatusText(*status);
    }
}

// Keeps the text for StatusText, logs it and restarts the scroller if it had stopped.
void CMainPlayerDlg::SetStatusText(const QString &text) {
    m_statusText = text;
    LogStatusForTests(text);
    if (m_status != nullptr) {
        m_status->SetText(text);
        if (!m_status->IsRunning()) {
            m_status->Start();
        }
    }
}

void CMainPlayerDlg::RedrawStatusText() {
    BuildStatusText(m_commandCentre.SelectedPosition());
}

// Play and Stop are set as opposites in both views; callers may then change Play alone.
void CMainPlayerDlg::SetPlayingState() {
    EnableControl(control::kPlayFull, false);
    EnableControl(control::kPlayMini, false);
    EnableControl(control::kStopFull, true);
    EnableControl(control::kStopMini, true);
}

void CMainPlayerDlg::SetStoppedState() {
    EnableControl(control::kPlayFull, true);
    EnableControl(control::kPlayMini, true);
    EnableControl(control::kStopFull, false);
    EnableControl(control::kStopMini, false);
}

// Playing and stopped rebuild the line through BuildStatusText, while the waiting states write
// their own text directly.
void CMainPlayerDlg::OnPlayStatus(int status) {
    const int selected = m_commandCentre.SelectedPosition();
    switch (status) {
    case kPlayStatusPlaying:
        BuildStatusText(selected);
        EnableControl(control::kCenter, true);
        SetPlayingState();
        // While another position is selected, the full view's Play is enabled again so that
        // station can be started.
        if (selected != m_commandCentre.PlayingPosition()) {
            EnableControl(control::kPlayFull, true);
        }
        RefreshPresets(1);
        break;
    case kPlayStatusBuffering:
    case kPlayStatusReconnecting:
    case kPlayStatusAwaitingSound: {
        // Buffering is shown as tuning; awaiting sound and reconnecting keep their own states.
        const int state = status == kPlayStatusBuffering       ? kStateTuning
                          : status == kPlayStatusAwaitingSound ? kStateAwaitingSound
                                                               : kStateReconnecting;
        // Unlike SetStatusText, this does not restart a stopped scroller.
        const QString text = WaitingStatusText(state, m_commandCentre.PlayingName()) + text::kStatusGap;
        m_statusText = text;
        LogStatusForTests(text);
        if (m_status != nullptr) {
            m_status->SetText(text);
        }
        SetPlayingState();
        // While buffering, the centre button and all six presets are disabled.
        if (status == kPlayStatusBuffering) {
            EnableControl(control::kCenter, false);
            RefreshPresets(0);
        } else {
            RefreshPresets(1); // an outage may last: another station can be chosen meanwhile
        }
        break;
    }
    case kPlayStatusStopped:
        BuildStatusText(selected);
        EnableControl(control::kCenter, false);
        SetStoppedState();
        break;
    default:
        break; // the end of a file is shown by the stopped state that follows, if any
    }
}

// Position 0 disables Play and Info and leaves Stop as it was. While playing, Play is enabled only
// for a position other than the playing one. While tuning, Play is disabled and Stop enabled,
// whatever came before.
void CMainPlayerDlg::OnSelectionChange(int position) {
    m_commandCentre.SetSelectedPosition(position);
    if (position == 0) {
        EnableControl(control::kPlayFull, false);
        EnableControl(control::kPlayMini, false);
        EnableControl(control::kInfo, false);
        return;
    }
    if (m_commandCentre.IsPlaying()) {
        SetPlayingState();
        const bool other = position != m_commandCentre.PlayingPosition();
        EnableControl(control::kPlayFull, other);
        EnableControl(control::kPlayMini, other);
    } else {
        SetStoppedState();
    }
    if (m_commandCentre.PlayState() == kStateTuning) {
        EnableControl(control::kPlayFull, false);
        EnableControl(control::kPlayMini, false);
        EnableControl(control::kStopFull, true);
        EnableControl(control::kStopMini, true);
    }
    EnableControl(control::kInfo, true);
}

void CMainPlayerDlg::EnableControl(int controlId, bool enable) {
    // Unknown ids are ignored, since QMap::value gives nullptr for a missing key.
    if (CSkinButton *button = m_buttons.value(controlId)) {
        button->setEnabled(enable);
    }
}

// This is the slider's position, not the volume: Initialise sends 100 minus the position to
// SetVolume, so position 30 means volume 70. Before the slider exists, SettingDefaults::kVolume is
// returned.
int CMainPlayerDlg::VolumePosition() const {
    return m_volume != nullptr ? m_volume->value() : SettingDefaults::kVolume;
}

void CMainPlayerDlg::SetVolumePosition(int position) {
    if (m_volume != nullptr) {
        m_volume->setValue(position);
    }
}

// Flag 0 disables all six presets. Any other flag enables one preset per playlist row and names it
// after that row, and an empty playlist leaves the buttons untouched. With 4 rows, presets 1 to 4
// get rows 0 to 3, and presets 5 and 6 are disabled.
void CMainPlayerDlg::RefreshPresets(int flag) {
    if (flag == 0) {
        for (int n = 0; n < 6; ++n) {
            EnableControl(control::kPreset1 + n, false);
        }
        return;
    }
    const PlaylistModel &playlist = m_commandCentre.PlaylistRows();
    if (playlist.RowCount() == 0) {
        return;
    }
    for (int n = 1; n <= 6; ++n) {
        CSkinButton *preset = m_buttons.value(control::kPreset1 + n - 1);
        if (preset == nullptr) {
            continue;
        }
        if (n > playlist.RowCount()) {
            preset->setEnabled(false); // its tool tip keeps its last text
            continue;
        }
        preset->setEnabled(true);
        preset->SetToolTipText(playlist.NameAtRow(n - 1), true);
    }
}

} // namespace quarvel
