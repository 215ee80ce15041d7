/*
 * Handles the command centre's main window and playlist window: showing and hiding them, keeping a
 * docked playlist beside the main window, minimising, and the exit path that writes window state
 * to the settings. ShowMainWindow, MinimiseMainWindow and ExitPlayer share m_playlistWasVisible.
 * Hiding or minimising records whether the playlist was up, and a later show brings it back. Exit
 * saves the playlist as visible when it is shown now or was recorded as up. m_savedMainRect, taken
 * on minimise, is the rectangle exit saves while the window is still minimised.
 */
#include "AppTexts.h"
#include "CKestoCommandCentre.h"

namespace quarvel {

namespace {
// The playlist window's height: the room made for it below the main window.
constexpr int kPlaylistHeight = 252;
} // namespace

void CKestoCommandCentre::ShowPlaylist(bool show) {
    if (m_playlist == nullptr) {
        return;
    }
    if (show) {
        // Make room below the main window for a playlist docked under it.
        if (m_main != nullptr && m_playlist->IsBottomBinded() != 0) {
            const ScreenRect extent = m_main->ShapeRect();
            // newTop is where the main window's top must sit so its shape plus a playlist of
            // kPlaylistHeight ends at the usable bottom. Example: shape top 700, bottom 900,
            // usable bottom 1000 gives 700 + 100 - 252 = 548.
            const int newTop = extent.top + (m_main->UsableBottom() - extent.bottom) - kPlaylistHeight;
            // The windows move only when there is too little room below, so dy is zero or
            // negative. In the example dy = -152: the main window rises 152 and the playlist top
            // lands at 900 - 152 = 748. With shape top 100, bottom 400 and usable bottom 1000,
            // newTop is 448 and nothing moves.
            if (extent.top >= newTop) {
                const ScreenRect window = m_main->WindowRect();
                const int dy = newTop - extent.top;
                m_main->MoveTo(QPoint(window.left, window.top + dy));
                m_playlist->MoveTo(QPoint(m_playlist->WindowRect().left, extent.bottom + dy));
            }
        }
        m_playlist->ShowWindow(true);
    } else {
        m_playlist->ShowWindow(false);
    }
    if (m_main != nullptr) {
        // Focus goes back to the main window whether the playlist was shown or hidden.
        m_main->TakeFocus();
    }
}

// Shifts the playlist by newPoint - oldPoint, so old (10,10) and new (30,5) move it by (20,-5).
// Nothing moves unless the playlist is docked, and with bottomOnly nonzero only when it is docked
// below.
void CKestoCommandCentre::MoveDockedPlaylist(const QPoint &oldPoint, const QPoint &newPoint, int bottomOnly) {
    if (m_playlist == nullptr || m_playlist->IsBinded() == 0 ||
        (bottomOnly != 0 && m_playlist->IsBottomBinded() == 0)) {
        return;
    }
    const ScreenRect rect = m_playlist->WindowRect();
    const QPoint offset = newPoint - oldPoint;
    m_playlist->MoveTo(QPoint(rect.left, rect.top) + offset);
}

void CKestoCommandCentre::ShowMainWindow(int show) {
    if (m_main == nullptr) {
        return;
    }
    if (show != 0) {
        if (m_playlistWasVisible) {
            // The playlist is restored before the main window appears. This runs only when the
            // last hide or minimise found it shown.
            ShowPlaylist(true);
        }
        m_main->ShowWindow(true);
        m_main->TakeFocus();
        return;
    }
    // The state is recorded before the playlist is hidden, so the next ShowMainWindow(1) can
    // restore it.
    m_playlistWasVisible = m_playlist != nullptr && m_playlist->IsShown();
    if (m_playlistWasVisible) {
        m_playlist->ShowWindow(false);
    }
    m_main->ShowWindow(false);
}

void CKestoCommandCentre::RaiseMainWindow() {
    if (m_main == nullptr) {
        return;
    }
    if (!m_main->IsShown()) {
        // A hidden window is shown first, which also restores its playlist, and only then
        // un-minimised.
        ShowMainWindow(1);
    }
    if (m_main->IsMinimised()) {
        MinimiseMainWindow(0);
    }
    m_main->TakeFocus();
}

void CKestoCommandCentre::MinimiseMainWindow(int flag) {
    if (m_main == nullptr) {
        return;
    }
    if (flag != 0) {
        // ExitPlayer saves this rectangle instead of the current one while the window is
        // minimised.
        m_savedMainRect = m_main->WindowRect();
        m_playlistWasVisible = m_playlist != nullptr && m_playlist->IsShown();
        m_main->Minimise(true);
    } else {
        m_main->Minimise(false);
    }
}

void CKestoCommandCentre::ExitPlayer(int force) {
    // With the tray icon up, an unforced exit only hides the window, and the player goes on
    // running.
    if (m_trayShown && force == 0) {
        ShowMainWindow(0); // playback goes on from the tray
        // Nothing on the screen says so otherwise: the window is gone and the sound plays on.
        int said = SettingDefaults::kTrayNoteSaid;
        // said keeps its default when the read gives nothing. Writing 1 afterwards means the note
        // appears once, and only when a tray object exists.
        m_settings.ReadTrayNoteSaid(said);
        if (said == 0 && m_tray) {
            m_tray->ShowNote(text::kTrayNoteTitle, text::kTrayNoteText);
            m_settings.WriteTrayNoteSaid(1);
        }
        return;
    }
    Stop(); // also a play still waiting for the stream player: it is not carried out
    if (m_main != nullptr) {
        const bool playlistShown = m_playlist != nullptr && m_playlist->IsShown();
        // A playlist hidden together with the main window still counts as visible here, through
        // m_playlistWasVisible.
        m_settings.WritePLVisible(playlistShown ? 1 : (m_playlistWasVisible ? 1 : 0));
        m_settings.WritePlayerRect(m_main->IsMinimised() ? m_savedMainRect : m_main->WindowRect());
        m_settings.WriteShowQuarvel(m_main->IsShown() ? 1 : 0);
        m_settings.WriteIsMini(m_main->IsMini());
        m_settings.WriteCurrentPlaylistId(m_selectedPosition);
        m_settings.WriteVolume(m_main->VolumePosition());
    }
    // The quit hook is called even when there is no main window and nothing was saved.
    if (m_quit) {
        m_quit();
    }
}

} // namespace quarvel
