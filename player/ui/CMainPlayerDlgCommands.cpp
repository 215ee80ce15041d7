// The main window's buttons, presets and dropped addresses, forwarded to the command centre.

#include "CMainPlayerDlg.h"

#include "CPlaylistDlg.h"

#include "player/app/CKestoCommandCentre.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace quarvel {

// Preset buttons form a run of six ids starting at control::kPreset1 and become 1-based preset
// numbers, so kPreset1 + 2 becomes preset 3. Every other id goes through the switch, and unknown
// ids are ignored.
void CMainPlayerDlg::OnCommand(int controlId) {
    if (controlId >= control::kPreset1 && controlId < control::kPreset1 + 6) {
        OnPreset(controlId - control::kPreset1 + 1);
        return;
    }
    switch (controlId) {
    case control::kPlayFull:
    case control::kPlayMini:
        // Play does nothing while no playlist position is selected (position 0).
        if (m_commandCentre.SelectedPosition() != 0) {
            qint32 station = 0;
            m_commandCentre.Play(station, this);
        }
        break;
    case control::kStopFull:
    case control::kStopMini:
        m_commandCentre.Stop();
        break;
    case control::kInfo:
        m_commandCentre.EditSelectedStation();
        break;
    case control::kOpen:
        // Toggles the playlist: asks to show it when it does not exist yet or is hidden, and to
        // hide it when it is visible.
        m_commandCentre.ShowPlaylist(!(m_playlist != nullptr && m_playlist->isVisible()));
        break;
    case control::kPrevFull:
    case control::kPrevMini:
        m_commandCentre.PreviousStation();
        break;
    case control::kNextFull:
    case control::kNextMini:
        m_commandCentre.NextStation();
        break;
    case control::kCenter:
        m_commandCentre.GoToPlayingStation();
        break;
    case control::kMenu:
        m_commandCentre.ShowPopupMenu(0);
        break;
    case control::kMinimize:
        m_commandCentre.MinimiseMainWindow(1);
        break;
    case control::kMinibar:
        SwitchToMiniBar();
        break;
    case control::kMainView:
        SwitchToFullView();
        break;
    case control::kExit:
        // Takes the same exit as the window manager's close, with force flag 0.
        m_exitPlayer(0);
        break;
    default:
        break;
    }
}

// The preset number is a 1-based playlist position, and when no station is stored there (id 0)
// nothing changes. Otherwise the selection moves to it in the command centre and in the playlist.
// Then the station is played, or left playing with only the status text rebuilt, or the other
// station is stopped before this one is played.
void CMainPlayerDlg::OnPreset(int number) {
    qint32 station = m_commandCentre.RadioIdAtPosition(number);
    if (station == 0) {
        return;
    }
    m_commandCentre.SetSelectedPosition(number);
    if (m_playlist != nullptr) {
        m_playlist->SelectPosition(number);
    }
    if (!m_commandCentre.IsPlaying()) {
        m_commandCentre.Play(station, this);
    } else if (m_commandCentre.PlayingPosition() == number) {
        BuildStatusText(number); // already tuned to it: no reconnection
    } else {
        m_commandCentre.Stop();
        m_commandCentre.Play(station, this);
    }
}

namespace {
// The address a drop carries: the first URL (a local file as its path), else the text.
QString DroppedAddress(const QMimeData *data) {
    if (data == nullptr) {
        return {};
    }
    if (data->hasUrls() && !data->urls().isEmpty()) {
        const QUrl url = data->urls().constFirst();
        return url.isLocalFile() ? url.toLocalFile() : url.toString();
    }
    // Text is trimmed before its first line is taken, so leading blank lines are skipped, and then
    // trimmed again: two spaces, abc, a line break and def give abc.
    return data->hasText() ? data->text().trimmed().section(QLatin1Char('\n'), 0, 0).trimmed() : QString();
}
} // namespace

void CMainPlayerDlg::dragEnterEvent(QDragEnterEvent *event) {
    // A drag is accepted only when it would yield an address, so drops without one are refused.
    if (!DroppedAddress(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void CMainPlayerDlg::dropEvent(QDropEvent *event) {
    const QString address = DroppedAddress(event->mimeData());
    if (address.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // The dialogs it may open must not run inside the drop's own event handling.
    QMetaObject::invokeMethod(
        this, [this, address] { m_commandCentre.OpenAddress(address); }, Qt::QueuedConnection);
}

} // namespace quarvel
