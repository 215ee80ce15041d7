#pragma once

// What the station finder and the station editor may do with the catalogue: read and search
// stations, add, change and delete them, and put them on the playlist or take them off. The
// command centre owns it over its database and hands it out instead of the database, so that
// windows never reach the database itself. User-interface thread only.

#include "stationdb/CPlaylistSet.h"
#include "stationdb/CRadioSet.h"
#include "stationdb/DatabaseResult.h"
#include "stationdb/StationDatabase.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace quarvel {

class StationAccess {
public:
    // changed: called after every write, whether or not it succeeded.
    StationAccess(StationDatabase &database, std::function<void()> changed);

    DatabaseResult GetStation(qint32 radioId, CRadioSet &station);
    DatabaseResult GetGenres(QStringList &genres);
    DatabaseResult GetCountries(QStringList &countries);
    DatabaseResult GetListedCountries(QList<CountryCount> &countries);
    DatabaseResult GetStates(const QString &country, QStringList &states);
    DatabaseResult GetCities(const QString &state, QStringList &cities);
    DatabaseResult FindByGenre(const QString &genre, RadioIdList &found);
    DatabaseResult FindByCountry(const QString &country, RadioIdList &found);
    DatabaseResult FilterByState(const RadioIdList &ids, const QString &state, RadioIdList &found);
    DatabaseResult FilterByCity(const RadioIdList &ids, const QString &city, RadioIdList &found);
    DatabaseResult LoadPlaylist(PlaylistEntries &entries);
    DatabaseResult GetListedStations(QList<StationRow> &stations);
    DatabaseResult GetDirectoryStations(QHash<QString, qint32> &stations);

    DatabaseResult AddStation(const CRadioSet &station);
    DatabaseResult AddStation(const CRadioSet &station, qint32 &radioId);
    DatabaseResult UpdateStation(const CRadioSet &station);
    DatabaseResult DeleteStation(qint32 radioId);
    DatabaseResult AddPlaylistEntry(const CPlaylistSet &entry);
    DatabaseResult RemovePlaylistEntry(qint32 radioId);
    DatabaseResult SavePlaylist(const PlaylistEntries &entries);

private:
    DatabaseResult Changed(DatabaseResult result);

    StationDatabase &m_database;
    std::function<void()> m_changed;
};

} // namespace quarvel
