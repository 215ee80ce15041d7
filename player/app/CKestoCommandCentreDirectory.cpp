/*
 * Creates the directory client lazily on first use, along with the network layer it talks through.
 * It reports a play to the directory only for stations that carry a directory UUID.
 */
#include "CKestoCommandCentre.h"

#include "platform/QtDirectoryNetwork.h"
#include "stationdb/UserStation.h"

namespace quarvel {

DirectoryClient &CKestoCommandCentre::Directory() {
    if (!m_directory) {
        m_directoryNetwork = std::make_unique<QtDirectoryNetwork>(DirectoryUserAgent());
        m_directory = std::make_unique<DirectoryClient>(*m_directoryNetwork, ConfiguredDirectoryServers());
    }
    return *m_directory;
}

void CKestoCommandCentre::NoteDirectoryPlay(const CRadioSet &station) {
    const QString uuid = DirectoryUuid(station);
    // An empty UUID sends nothing, so such a station never causes the client to be created.
    if (!uuid.isEmpty()) {
        Directory().CountClick(uuid);
    }
}

} // namespace quarvel
