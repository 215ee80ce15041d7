#include "CKestoCommandCentre.h"

#include "StreamPlayerControl.h"

namespace quarvel {

CKestoCommandCentre::CKestoCommandCentre(std::unique_ptr<StreamControl> stream, DesktopLauncher &launcher,
                                         QString databasePath)
    : m_stream(stream ? std::move(stream) : std::make_unique<StreamPlayerControl>(this))
    , m_launcher(launcher)
    , m_databasePath(std::move(databasePath)) {
    m_trayHostDeadline.setSingleShot(true);
    connect(&m_trayHostDeadline, &QTimer::timeout, this, &CKestoCommandCentre::OnTrayHostDeadline);
}

CKestoCommandCentre::~CKestoCommandCentre() {
    m_database.Close();
    // Closing the stream joins the reader's thread, so no status arrives after this.
    m_stream->Close();
    m_stream.reset();
}

qint32 CKestoCommandCentre::RadioIdAtPosition(int position) const {
    return m_playlistRows.RadioIdAtRow(position - 1);
}

void CKestoCommandCentre::ReloadPlaylist() {
    m_playlistRows.Reload(m_database);
    m_playlistStale = false;
}

void CKestoCommandCentre::SetSelectedPosition(int position) {
    if (position == m_selectedPosition) {
        return;
    }
    m_selectedPosition = position;
    Q_EMIT SelectionChanged(position);
}

void CKestoCommandCentre::PrepareDatabase() {
    m_preparedDatabase =
        std::async(std::launch::async, [path = m_databasePath] { return StationDatabase::Prepare(path); });
}

DatabaseResult CKestoCommandCentre::OpenDatabase() {
    const DatabaseResult result = m_preparedDatabase.valid() ? m_database.Open(m_preparedDatabase.get())
                                                             : m_database.Open(m_databasePath);
    if (result == kDbSuccess) {
        ReloadPlaylist();
    } else {
        m_playlistRows.Clear();
    }
    return result;
}

DatabaseResult CKestoCommandCentre::CloseDatabase() {
    m_playlistRows.Clear(); // a closed database has no playlist
    return m_database.Close();
}

QString CKestoCommandCentre::StationNameAt(int position) {
    if (!m_playlistStale) {
        return m_playlistRows.NameAtRow(position - 1);
    }
    // A station may have been renamed or deleted since the playlist was read: ask the database,
    // by the RadioID the playlist model still holds for the position.
    CRadioSet station;
    m_database.GetStation(RadioIdAtPosition(position), station);
    return station.StationName;
}

} // namespace quarvel
