#include "CKestoCommandCentre.h"

#include "AppTexts.h"

#include "LateStreamControl.h"
#include "StreamModule.h"

#include "platform/Messages.h"

#include <QFileInfo>

namespace quarvel {

CKestoCommandCentre::CKestoCommandCentre(std::unique_ptr<StreamControl> stream, DesktopLauncher &launcher,
                                         QString databasePath)
    : m_stream(stream ? std::move(stream) : std::make_unique<LateStreamControl>(StreamModuleLoader(), this))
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
    m_preparedDatabase = std::async(std::launch::async, [path = m_databasePath, kept = KeptDatabaseKey()] {
        return StationDatabase::Prepare(path, kept);
    });
}

DatabaseKey CKestoCommandCentre::KeptDatabaseKey() const {
    QString text;
    m_settings.ReadDatabaseKey(text);
    return DatabaseKey::FromText(text);
}

DatabaseResult CKestoCommandCentre::OpenDatabase() {
    std::unique_ptr<StationDatabase::Prepared> prepared =
        m_preparedDatabase.valid() ? m_preparedDatabase.get()
                                   : StationDatabase::Prepare(m_databasePath, KeptDatabaseKey());
    const DatabaseKey key = prepared ? prepared->KeyToKeep() : DatabaseKey();
    const DatabaseResult result = m_database.Open(std::move(prepared));
    if (result == kDbSuccess) {
        // A newly derived key is kept for the next start; a failed write only costs that start
        // the derivation.
        if (!key.IsEmpty()) {
            m_settings.WriteDatabaseKey(key.ToText());
        }
        if (m_database.IsReadOnly()) {
            // Stations play from a file that cannot be written (a read-only folder or disk); a
            // change would fail later with the engine's words, so the user hears it now, once.
            Messages::Note(text::kDatabaseReadOnly.arg(QFileInfo(m_databasePath).absolutePath()));
        }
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
