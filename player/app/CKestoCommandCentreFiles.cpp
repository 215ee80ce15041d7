/*
 * Connects the command centre to file and dialog work. It opens an address through an optional
 * injected handler and starts station imports into the database. It also gathers the stored
 * playlist as name and address pairs for export, and collects genre and country lists for the
 * station list.
 */
#include "CKestoCommandCentre.h"

namespace quarvel {

void CKestoCommandCentre::OpenAddress(const QString &address) {
    // The handler is optional; without one the call does nothing.
    if (m_parts.openAddress) {
        m_parts.openAddress(*this, address, m_dialogParent);
    }
}

std::unique_ptr<StationImport> CKestoCommandCentre::NewImport(QList<CRadioSet> stations,
                                                              StationImport::Target target,
                                                              QList<playlistfile::Skipped> skipped,
                                                              QList<int> numbers) {
    m_playlistStale = true; // it may put stored stations on the playlist
    return std::make_unique<StationImport>(m_database, std::move(stations), target, std::move(skipped),
                                           std::move(numbers));
}

bool CKestoCommandCentre::PlaylistForExport(QList<playlistfile::Entry> &entries) {
    PlaylistEntries playlist;
    if (m_database.LoadPlaylist(playlist) != kDbSuccess) {
        return false;
    }
    // An entry whose station cannot be read, or comes back with another id, is skipped, and the
    // export still reports success.
    for (const CPlaylistSet &entry : std::as_const(playlist)) {
        CRadioSet station;
        if (m_database.GetStation(entry.RadioID, station) == kDbSuccess && station.RadioID == entry.RadioID) {
            entries.append({station.StationName, station.StreamURL});
        }
    }
    return true;
}

stationlist::Lookups CKestoCommandCentre::StationListLookups() {
    stationlist::Lookups lookups;
    // The return codes of both reads are ignored, so the lookups are returned with whatever they
    // hold.
    m_database.GetGenres(lookups.genres);
    m_database.GetCountries(lookups.countries);
    return lookups;
}

} // namespace quarvel
