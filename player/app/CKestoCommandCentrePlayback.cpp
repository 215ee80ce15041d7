/*
 * Drives playback from a request to the stream player and back. Play and PlayUnlisted set the
 * tuning state and hand a station to PlayStation, which either parks it as a pending play until
 * the stream player is ready or opens it at once through OpenStation. The player's threads report
 * through OnPlayerStatus, OnOpened and OnStreamTitle, which touch only atomics and queue lambdas
 * to the user-interface thread. A playback counter, bumped on each open, lets those lambdas drop
 * news from a stream that has since been replaced. m_endingPrevious hides the stop report that
 * ending the old stream produces during a switch.
 */
#include "AppTexts.h"
#include "CKestoCommandCentre.h"
#include "PlayFailure.h"

#include <QMetaObject>

#include <algorithm>
#include <utility>

namespace quarvel {

void CKestoCommandCentre::NotePlayState() {
    // Also after a change of station in the same state: listeners read the station again.
    m_reportedState = m_playState.load();
    Q_EMIT PlayStateChanged(m_reportedState);
    // A recording asked for while nothing played (see SetRecording) starts here once the playing
    // state is reported.
    if (m_recordWhenPlaying && m_reportedState == kStatePlaying) {
        SetRecording(true);
    }
}

// stationId is in-out: 0 means the selected playlist row, and the id chosen from that row is
// written back to the caller.
int CKestoCommandCentre::Play(qint32 &stationId, PlayStatusReceiver *requester) {
    // Tells the wake control of a user command, unless m_ownCommand marks this play as the
    // centre's own.
    NoteUserCommand();
    // Tuning is stored first so that each failure path below, through FailPlay, moves it back to
    // idle.
    m_playState.store(kStateTuning);
    // Taken before anything changes, and used even when an explicit id is passed: the selected row
    // becomes the playing position.
    const int startPosition = m_selectedPosition;
    if (stationId == 0) {
        // No id and no selected row (position 0): there is nothing to play.
        if (m_selectedPosition == 0) {
            FailPlay(false, {});
            return kNoStation;
        }
        stationId = RadioIdAtPosition(m_selectedPosition);
    }
    CRadioSet station;
    if (m_database.GetStation(stationId, station) != kDbSuccess) {
        FailPlay(false, {});
        return kNoStation;
    }
    // With the address name cleared, PlayingName reads the playlist row again.
    m_addressName.clear();
    return PlayStation(station, startPosition, requester);
}

int CKestoCommandCentre::PlayAddress(const QString &address, const QString &name,
                                     PlayStatusReceiver *requester) {
    CRadioSet station;
    station.StreamURL = address.trimmed();
    // Both parts are trimmed and a blank name falls back to the address, so name "  " with address
    // " abc " gives name and URL "abc".
    station.StationName = name.trimmed().isEmpty() ? station.StreamURL : name.trimmed();
    return PlayUnlisted(station, requester);
}

int CKestoCommandCentre::PlayUnlisted(const CRadioSet &unlisted, PlayStatusReceiver *requester) {
    NoteUserCommand();
    m_playState.store(kStateTuning);
    CRadioSet station = unlisted;
    station.StreamURL = station.StreamURL.trimmed();
    // An address that is blank after trimming fails before the playlist selection is touched.
    if (station.StreamURL.isEmpty()) {
        FailPlay(false, {});
        return kNoStation;
    }
    // PlayingName reports this name while the playing position is 0.
    m_addressName = station.StationName;
    // The address has no place on the playlist: nothing stays selected while it plays.
    SetSelectedPosition(0);
    if (m_playlist != nullptr) {
        m_playlist->SelectPosition(0);
        m_playlist->EnableEdit(false);
    }
    if (m_main != nullptr) {
        MainWindowView *main = m_main;
        // The main window's selection change is queued, so it runs from the event loop after this
        // call has returned.
        QMetaObject::invokeMethod(
            this, [main] { main->OnSelectionChange(0); }, Qt::QueuedConnection);
    }
    // Start position 0 marks a stream with no playlist row.
    return PlayStation(station, 0, requester);
}

QString CKestoCommandCentre::PlayingName() {
    const int position = m_playingPosition.load();
    // Position 0 with an address name means an unlisted stream; any other case takes the name from
    // the playlist row via StationNameAt.
    if (position == 0 && !m_addressName.isEmpty()) {
        return m_addressName;
    }
    return StationNameAt(position);
}

int CKestoCommandCentre::PlayStation(const CRadioSet &station, int startPosition,
                                     PlayStatusReceiver *requester) {
    // Window controls change only when the main window itself asked; other requesters hear only
    // status callbacks.
    const bool windowPart = m_main != nullptr && requester == m_main;
    if (windowPart) {
        // Play is disabled and Stop enabled while tuning; FailPlay enables Play again on failure.
        m_main->EnableControl(control::kPlayFull, false);
        m_main->EnableControl(control::kPlayMini, false);
        m_main->EnableControl(control::kStopFull, true);
        m_main->EnableControl(control::kStopMini, true);
        m_main->SetStatusText(text::kTuningTo + station.StationName + text::kPleaseWait + text::kStatusGap);
        m_main->RefreshPresets(0);
        if (m_playlist != nullptr) {
            m_playlist->EnableControl(control::kPlaylistRemove, false);
            m_playlist->EnableControl(control::kPlaylistUp, false);
            m_playlist->EnableControl(control::kPlaylistDown, false);
        }
    }

    if (m_main != nullptr) {
        // The volume is the inverse of the slider position: position 30 gives volume 70.
        SetVolume(100 - m_main->VolumePosition());
    }
    // While the stream player is still loading, the play waits for it off this thread: the
    // windows go on answering, and a Stop or another play meanwhile takes its place.
    if (!m_stream->WhenReady([this] { PlayPending(); })) {
        // Only one pending play is kept: a later request overwrites it, and PlayPending opens
        // whichever is current. The receiver object is captured now so that PlayPending can tell
        // whether the asker has gone.
        m_pendingPlay = PendingPlay{station, startPosition, requester,
                                    requester != nullptr ? requester->ReceiverObject() : nullptr};
        // The state stays tuning, and listeners are told at once.
        NotePlayState();
        return kCommandOk;
    }
    // A ready player discards any earlier pending play before opening.
    m_pendingPlay.reset();
    return OpenStation(station, startPosition, requester);
}

void CKestoCommandCentre::PlayPending() {
    if (!m_pendingPlay) {
        return;
    }
    // std::exchange empties the slot before the open, so a second readiness callback finds nothing
    // and returns.
    const PendingPlay play = *std::exchange(m_pendingPlay, std::nullopt);
    // A window that asked and has gone since hears nothing.
    OpenStation(play.station, play.startPosition, play.requesterObject != nullptr ? play.requester : nullptr);
}

int CKestoCommandCentre::OpenStation(const CRadioSet &station, int startPosition,
                                     PlayStatusReceiver *requester) {
    const bool windowPart = m_main != nullptr && requester == m_main;
    // The reader is initialised on the first open only. The flag is set before the call and
    // cleared on failure, so the next play tries again.
    if (!m_readerReady) {
        m_readerReady = true;
        if (m_stream->Initialize() != 0) {
            m_readerReady = false;
            FailPlay(windowPart, station.StationName);
            return kPlaybackFailed;
        }
    }

    // Set before the old stream is stopped, so its idle or ended report, which may come at once,
    // is ignored by OnPlayerStatus.
    m_endingPrevious.store(true);
    m_stream->Stop();
    // Bumping the counter makes titles and open results already queued for the old stream drop
    // themselves.
    m_playback.fetch_add(1);
    SetStreamTitle({});
    m_requester = requester;
    m_requesterObject = requester != nullptr ? requester->ReceiverObject() : nullptr;
    // m_hasRequester is the atomic that the player threads read; the plain requester fields are
    // only used on this thread.
    m_hasRequester.store(requester != nullptr);

    // Returns at once: an open that fails later says so through OnOpened.
    m_openingName = station.StationName;
    const std::int32_t opened = m_stream->Open(station.StreamURL);
    // The failure text is kept for FailPlay's status line; a successful open clears it.
    m_lastPlayFailure = opened != 0 ? PlayFailureReason(opened) : QString();
    if (opened != 0) {
        // No switch is pending any more, so later stop reports are genuine.
        m_endingPrevious.store(false);
        m_playingPosition.store(0);
        FailPlay(windowPart, station.StationName);
        Q_EMIT PlayOpened(false);
        return kPlaybackFailed;
    }
    m_playing.store(1);
    m_playingPosition.store(startPosition);
    NotePlayState();
    // The click is counted when the open starts, not when sound arrives.
    NoteDirectoryPlay(station);
    return kCommandOk;
}

void CKestoCommandCentre::FailPlay(bool windowPart, const QString &name) {
    m_playState.store(kStateIdle);
    NotePlayState();
    // Only the main window's own request with a name changes controls and text. Failures before a
    // station is read pass an empty name and so only reset the state.
    if (!windowPart || name.isEmpty()) {
        return;
    }
    m_main->EnableControl(control::kPlayFull, true);
    m_main->EnableControl(control::kPlayMini, true);
    // With no reason, the line reads the failed-to-connect text plus the name; with a reason, the
    // separator and the reason follow the name.
    const QString why = m_lastPlayFailure.isEmpty() ? QString() : text::kFailureSeparator + m_lastPlayFailure;
    m_main->SetStatusText(text::kFailedToConnect + name + why + text::kStatusGap);
    m_main->RefreshPresets(1);
    if (m_playlist != nullptr) {
        m_playlist->EnableControl(control::kPlaylistRemove, true);
        m_playlist->EnableControl(control::kPlaylistUp, true);
        m_playlist->EnableControl(control::kPlaylistDown, true);
    }
}

int CKestoCommandCentre::Stop() {
    if (m_pendingPlay) {
        // Nothing was opened yet: the asker hears what a stopped player would have said.
        const PendingPlay play = *std::exchange(m_pendingPlay, std::nullopt);
        // The pending play's requester becomes the current one, so Post reaches it with the
        // stopped status.
        m_requester = play.requester;
        m_requesterObject = play.requesterObject;
        m_hasRequester.store(play.requester != nullptr);
        m_playState.store(kStateIdle);
        NotePlayState();
        Post(kPlayStatusStopped);
    }
    NoteUserCommand();
    // Clearing the flag lets the stopped stream's idle report through to the asker.
    m_endingPrevious.store(false);
    // The result reflects only the stream's own stop.
    return m_stream->Stop() == 0 ? kCommandOk : kPlaybackFailed;
}

void CKestoCommandCentre::OnPlayerStatus(int *state) {
    // Reader or output thread: only atomics are touched here; the windows learn by a posted call.
    if (state == nullptr || !m_hasRequester.load()) {
        return;
    }
    const int value = *state;
    if (value == kStateIdle || value == kStateNetworkEnded) {
        // The playback a switch ends reports its stop (at once, or from its thread until the new
        // open lets it go): the new station's asker would show a stopped player meanwhile.
        if (m_endingPrevious.load()) {
            return;
        }
    } else {
        // Any report other than a stop means the new playback has begun.
        m_endingPrevious.store(false);
    }
    // The state is stored before the lambda is queued. Several queued lambdas can then find the
    // state already reported, and skip NotePlayState.
    m_playState.store(value);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_playState.load() != m_reportedState) {
                NotePlayState();
            }
            if (m_wake) {
                m_wake->OnStationPlaying(m_playState.load() == kStatePlaying);
            }
            if (m_keepAwake) {
                const int now = m_playState.load();
                // Keep-awake holds for every active state, not only while sound plays.
                m_keepAwake->OnPlaying(now == kStatePlaying || now == kStateTuning ||
                                       now == kStateReconnecting || now == kStateAwaitingSound);
            }
        },
        Qt::QueuedConnection);
    // Each state maps to a requester status, and ended and idle also clear the playing row.
    // kStateNetworkEnded reaches the default branch: it updates the state but posts nothing.
    switch (value) {
    case kStateEnded:
        m_playing.store(0);
        m_playingPosition.store(0);
        Post(kPlayStatusEnded);
        break;
    case kStatePlaying:
        Post(kPlayStatusPlaying);
        // The usage check reads the settings: it runs on the user-interface thread.
        QMetaObject::invokeMethod(this, &CKestoCommandCentre::RunUsageCheck, Qt::QueuedConnection);
        break;
    case kStateIdle:
        m_playingPosition.store(0);
        m_playing.store(0);
        Post(kPlayStatusStopped);
        break;
    case kStateReconnecting:
        Post(kPlayStatusReconnecting);
        break;
    case kStateAwaitingSound:
        Post(kPlayStatusAwaitingSound);
        break;
    case kStateTuning:
        Post(kPlayStatusBuffering);
        break;
    default:
        break;
    }
}

void CKestoCommandCentre::OnOpened(std::int32_t result) {
    m_endingPrevious.store(false); // from here on every report is the new playback's
    // Reader thread: the outcome of the open that Play started, unless another Play came since.
    QMetaObject::invokeMethod(
        this,
        [this, result, playback = m_playback.load()] {
            if (playback != m_playback.load()) {
                return;
            }
            if (result != 0) {
                FailOpen(result);
            }
            // PlayOpened is emitted for success and failure alike.
            Q_EMIT PlayOpened(result == 0);
        },
        Qt::QueuedConnection);
}

void CKestoCommandCentre::FailOpen(std::int32_t result) {
    m_lastPlayFailure = PlayFailureReason(result);
    m_playing.store(0);
    m_playingPosition.store(0);
    // m_openingName is the station OpenStation last started, since the station itself is not kept.
    FailPlay(m_main != nullptr && m_requester == m_main, m_openingName);
    // The asker learns it as it would have from Play's result.
    if (m_requester != nullptr && m_requesterObject != nullptr) {
        // The receiver object is checked so that an asker that has gone is not called.
        m_requester->OnPlayStatus(kPlayStatusFailed);
    }
}

void CKestoCommandCentre::OnStreamTitle(const QString &title) {
    // Reader thread: the title travels by value to the user-interface thread.
    QMetaObject::invokeMethod(
        this,
        [this, title, playback = m_playback.load()] {
            if (playback == m_playback.load()) { // not from a playback that has since ended
                SetStreamTitle(title);
            }
        },
        Qt::QueuedConnection);
}

void CKestoCommandCentre::SetStreamTitle(const QString &title) {
    // Equal titles emit nothing, so repeated metadata does not redraw the status line.
    if (title == m_streamTitle) {
        return;
    }
    m_streamTitle = title;
    Q_EMIT StreamTitleChanged(m_streamTitle);
    if (m_main != nullptr) {
        m_main->RedrawStatusText();
    }
}

// Callable from any thread; the status is delivered later on the user-interface thread, where
// ended and stopped also clear the title. The requester is read when the lambda runs, not when it
// is posted, so the status reaches whoever asked last.
void CKestoCommandCentre::Post(int status) {
    QMetaObject::invokeMethod(
        this,
        [this, status] {
            if (status == kPlayStatusEnded || status == kPlayStatusStopped) {
                SetStreamTitle({});
            }
            if (m_requester != nullptr && m_requesterObject != nullptr) {
                m_requester->OnPlayStatus(status);
            }
        },
        Qt::QueuedConnection);
}

int CKestoCommandCentre::SetVolume(int volume) {
    const int result = m_stream->SetVolume(volume);
    // The stream is always told; the signal fires only on a change.
    if (volume != m_volume) {
        m_volume = volume;
        Q_EMIT VolumeChanged(volume);
    }
    return result;
}

int CKestoCommandCentre::Volume() const {
    if (m_main != nullptr) {
        return 100 - m_main->VolumePosition();
    }
    // A negative m_volume means it was never set, and the default slider position is then inverted
    // the same way. For example, a default position of 25 would give volume 75.
    return m_volume >= 0 ? m_volume : 100 - SettingDefaults::kVolume;
}

void CKestoCommandCentre::ChangeVolume(int volume) {
    // Clamped first: 130 becomes 100 and reaches the slider as position 0.
    volume = std::clamp(volume, 0, 100);
    if (m_main != nullptr) {
        m_main->SetVolumePosition(100 - volume); // the slider tells the stream
    } else {
        SetVolume(volume);
    }
}

void CKestoCommandCentre::PlaySelected() {
    if (m_selectedPosition == 0) {
        return;
    }
    const int state = m_playState.load();
    // Busy covers every active state, so asking again for the row already tuning or reconnecting
    // does not restart it.
    const bool busy = state == kStatePlaying || state == kStateTuning || state == kStateReconnecting ||
                      state == kStateAwaitingSound;
    if (busy && IsPlaying() && m_playingPosition.load() == m_selectedPosition) {
        return; // already tuned to it: no reconnection
    }
    // 0 asks Play to use the selected row; the main window as requester gets its controls updated.
    qint32 station = 0;
    Play(station, m_main);
}

} // namespace quarvel
