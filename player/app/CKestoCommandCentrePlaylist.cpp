/*
 * Moves the selection over the playlist and edits the playlist, keeping two 1-based positions
 * consistent. m_selectedPosition is the highlighted row and m_playingPosition is the row that
 * plays, where 0 means none. Each editing path saves to the database, reloads the rows and then
 * fixes both positions, mostly through ReselectAfterPlaylistChange. The playlist and main views
 * are touched only when present, and the main window's selection change is queued to the event
 * loop.
 */
#include "CKestoCommandCentre.h"

#include <QMetaObject>

#include <algorithm>
#include <utility>

namespace quarvel {

// Positions are 1-based while StepSelection takes a 0-based row. The next row is therefore the
// current position, and the previous one is the position minus 2. At position 3, next passes 3
// (position 4) and previous passes 1 (position 2).
void CKestoCommandCentre::NextStation() {
    if (m_selectedPosition != 0) {
        StepSelection(m_selectedPosition);
    }
}

void CKestoCommandCentre::PreviousStation() {
    if (m_selectedPosition != 0) {
        StepSelection(m_selectedPosition - 2);
    }
}

void CKestoCommandCentre::StepSelection(int index) {
    if (index < 0 || index >= m_playlistRows.RowCount()) {
        return; // no wrap-around at either end
    }
    const int position = index + 1;
    SetSelectedPosition(position);
    if (m_playlist != nullptr) {
        // Remove stays disabled on the playing row.
        m_playlist->EnableControl(control::kPlaylistRemove, position != m_playingPosition.load());
        m_playlist->SelectPosition(position);
    }
    if (m_main != nullptr) {
        MainWindowView *main = m_main;
        QMetaObject::invokeMethod(
            this, [main, position] { main->OnSelectionChange(position); }, Qt::QueuedConnection);
        m_main->RedrawStatusText();
    }
}

bool CKestoCommandCentre::GoToPlayingStation() {
    if (!IsPlaying()) {
        return false;
    }
    SetSelectedPosition(m_playingPosition.load());
    if (m_playlist != nullptr) {
        m_playlist->SelectPosition(m_selectedPosition);
    }
    // The requester hears the playing status again after the selection jumps back.
    Post(kPlayStatusPlaying);
    return true;
}

void CKestoCommandCentre::EditSelectedStation() {
    if (m_selectedPosition == 0) {
        return;
    }
    if (m_parts.editStation &&
        m_parts.editStation(*this, RadioIdAtPosition(m_selectedPosition), m_dialogParent)) {
        ReloadPlaylist();
    }
    if (m_playlist != nullptr) {
        m_playlist->SelectPosition(m_selectedPosition);
    }
}

void CKestoCommandCentre::MoveSelectedStation(int delta) {
    const int selected = m_selectedPosition;
    const int target = selected + delta;
    // With 5 rows, moving row 5 by +1 targets 6 and stops here, as does moving row 1 by -1.
    if (selected < 1 || target < 1 || target > m_playlistRows.RowCount()) {
        return; // first row up, last row down: nothing to do
    }
    PlaylistEntries entries;
    if (m_database.LoadPlaylist(entries) == kDbSuccess && selected <= entries.size() &&
        target <= entries.size()) {
        // Only the station ids swap. If the load fails or the rows and entries differ in count,
        // the database is left as it was, but the rows are still reloaded.
        std::swap(entries[selected - 1].RadioID, entries[target - 1].RadioID);
        m_database.SavePlaylist(entries);
    }
    ReloadPlaylist();

    SetSelectedPosition(target);
    // The playing position follows the swap: if the other row played, it now sits where the
    // selected one was.
    if (IsPlaying()) {
        const int playing = m_playingPosition.load();
        if (playing == target) {
            m_playingPosition.store(selected);
        } else if (playing == selected) {
            m_playingPosition.store(target);
        }
    }
    if (m_playlist != nullptr) {
        m_playlist->SelectPosition(target);
    }
    if (m_main != nullptr) {
        m_main->RefreshPresets(1);
    }
}

void CKestoCommandCentre::RemoveSelectedStation() {
    if (m_selectedPosition == 0) {
        return;
    }
    const qint32 radioId = RadioIdAtPosition(m_selectedPosition);
    CRadioSet station;
    // The station's playlist flag is cleared before its entry goes, and the remaining entries are
    // renumbered and saved.
    if (m_database.GetStation(radioId, station) == kDbSuccess && station.RadioID == radioId) {
        station.Playlist = 0;
        m_database.UpdateStation(station);
    }
    m_database.RemovePlaylistEntry(radioId);
    PlaylistEntries entries;
    if (m_database.LoadPlaylist(entries) == kDbSuccess) {
        m_database.SavePlaylist(quarvel::RenumberPlaylist(entries));
    }
    // Rows after the removed one move up: removing row 2 while row 5 plays makes row 4 the playing
    // row. With nothing playing (0), this never fires.
    if (m_playingPosition.load() >= m_selectedPosition) {
        m_playingPosition.store(m_playingPosition.load() - 1);
    }
    ReloadPlaylist();
    ReselectAfterPlaylistChange();
}

void CKestoCommandCentre::ReselectAfterPlaylistChange() {
    // While playing, the selection returns to the playing row with Remove disabled; otherwise
    // nothing stays selected and editing is off.
    if (IsPlaying()) {
        SetSelectedPosition(m_playingPosition.load());
        if (m_playlist != nullptr) {
            m_playlist->SelectPosition(m_selectedPosition);
            m_playlist->EnableEdit(true);
            m_playlist->EnableControl(control::kPlaylistRemove, false);
        }
    } else {
        SetSelectedPosition(0);
        if (m_playlist != nullptr) {
            m_playlist->EnableEdit(false);
        }
    }
    if (m_main != nullptr) {
        MainWindowView *main = m_main;
        const int position = m_selectedPosition;
        QMetaObject::invokeMethod(
            this, [main, position] { main->OnSelectionChange(position); }, Qt::QueuedConnection);
        m_main->RefreshPresets(1);
        m_main->RedrawStatusText();
    }
}

void CKestoCommandCentre::OpenStationFinder() {
    // The finder guards the station that plays, which is not always the selected one; and its
    // playlist changes can move that station, so its position is looked up again afterwards.
    const qint32 playingId = IsPlaying() ? RadioIdAtPosition(m_playingPosition.load()) : 0;
    if (m_parts.findStations) {
        m_parts.findStations(*this, playingId, m_dialogParent);
    }
    ReloadPlaylist();
    if (playingId != 0 && IsPlaying()) {
        const int row = m_playlistRows.RowOfRadioId(playingId);
        // A negative row means the station left the playlist; the old position is then kept.
        if (row >= 0) {
            m_playingPosition.store(row + 1);
        }
    }
    ReselectAfterPlaylistChange();
}

void CKestoCommandCentre::RefreshAfterPlaylistChange() {
    // Imports only append: the playing station keeps its position.
    ReloadPlaylist();
    ReselectAfterPlaylistChange();
}

} // namespace quarvel
