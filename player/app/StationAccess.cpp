/*
 * Forwards every catalogue read straight to the station database and sends every write through
 * Changed. Changed calls the owner's callback after the database has returned and hands back the
 * database's result unchanged. Reads never fire the callback. Writes always fire it, whether they
 * succeed or fail, so a listener must read the data again rather than assume that something
 * changed.
 */
#include "StationAccess.h"

#include "stationdb/StationDatabase.h"

namespace quarvel {

// The database is held by reference, so it must outlive this object; the callback may be empty.
StationAccess::StationAccess(StationDatabase &database, std::function<void()> changed)
    : m_database(database)
    , m_changed(std::move(changed)) {}

// The write has already run when this is called, so the callback sees the database after the
// write; an empty callback is skipped.
DatabaseResult StationAccess::Changed(DatabaseResult result) {
    if (m_changed) {
        m_changed();
    }
    return result;
}

DatabaseResult StationAccess::GetStation(qint32 radioId, CRadioSet &station) {
    return m_database.GetStation(radioId, station);
}

DatabaseResult StationAccess::GetGenres(QStringList &genres) {
    return m_database.GetGenres(genres);
}

DatabaseResult StationAccess::GetCountries(QStringList &countries) {
    return m_database.GetCountries(countries);
}

DatabaseResult StationAccess::GetListedCountries(QList<CountryCount> &countries) {
    return m_database.GetListedCountries(countries);
}

DatabaseResult StationAccess::GetStates(const QString &country, QStringList &states) {
    return m_database.GetStates(country, states);
}

DatabaseResult StationAccess::GetCities(const QString &state, QStringList &cities) {
    return m_database.GetCities(state, cities);
}

DatabaseResult StationAccess::FindByGenre(const QString &genre, RadioIdList &found) {
    return m_database.FindByGenre(genre, found);
}

DatabaseResult StationAccess::FindByCountry(const QString &country, RadioIdList &found) {
    return m_database.FindByCountry(country, found);
}

DatabaseResult StationAccess::FilterByState(const RadioIdList &ids, const QString &state,
                                            RadioIdList &found) {
    return m_database.FilterByState(ids, state, found);
}

DatabaseResult StationAccess::FilterByCity(const RadioIdList &ids, const QString &city, RadioIdList &found) {
    return m_database.FilterByCity(ids, city, found);
}

DatabaseResult StationAccess::LoadPlaylist(PlaylistEntries &entries) {
    return m_database.LoadPlaylist(entries);
}

DatabaseResult StationAccess::GetListedStations(QList<StationRow> &stations) {
    return m_database.GetListedStations(stations);
}

DatabaseResult StationAccess::GetDirectoryStations(QHash<QString, qint32> &stations) {
    return m_database.GetDirectoryStations(stations);
}

DatabaseResult StationAccess::AddStation(const CRadioSet &station) {
    return Changed(m_database.AddStation(station));
}

// The out-parameter radioId is passed through untouched, so it is filled before the callback runs.
DatabaseResult StationAccess::AddStation(const CRadioSet &station, qint32 &radioId) {
    return Changed(m_database.AddStation(station, radioId));
}

DatabaseResult StationAccess::UpdateStation(const CRadioSet &station) {
    return Changed(m_database.UpdateStation(station));
}

// Each write fires the callback once. A caller that deletes a station and then removes its
// playlist entry therefore fires it twice.
DatabaseResult StationAccess::DeleteStation(qint32 radioId) {
    return Changed(m_database.DeleteStation(radioId));
}

// The callback fires whatever the result, so a failed add still triggers a reload in the listener.
DatabaseResult StationAccess::AddPlaylistEntry(const CPlaylistSet &entry) {
    return Changed(m_database.AddPlaylistEntry(entry));
}

DatabaseResult StationAccess::RemovePlaylistEntry(qint32 radioId) {
    return Changed(m_database.RemovePlaylistEntry(radioId));
}

// The whole list is handed to the database in one call, so this fires the callback once rather
// than once per entry.
DatabaseResult StationAccess::SavePlaylist(const PlaylistEntries &entries) {
    return Changed(m_database.SavePlaylist(entries));
}

} // namespace quarvel
