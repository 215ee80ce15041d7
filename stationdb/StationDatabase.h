#pragma once

// The one access object for the station database file. It holds one exclusive connection from
// Open to Close (no other process can open the file meanwhile) and answers each question of the
// user interface with one self-contained query. Every failure is shown to the user through
// Messages and returned as a DatabaseResult; nothing throws.
//
// Lists passed in are appended to, never cleared. Values are always bound as parameters, so a
// name holding quotes is looked up as it stands.
//
// Thread: the owner's (the user-interface thread); the object has no locks.

#include "stationdb/CPlaylistSet.h"
#include "stationdb/CRadioSet.h"
#include "stationdb/DatabaseKey.h"
#include "stationdb/DatabaseResult.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct sqlite3;

namespace quarvel {

// What tells one station from another across catalogues: the same name at the same stream address
// is the same station, whatever RadioID a catalogue gives it.
struct StationIdentity {
    qint32 RadioID = 0;
    QString StationName;
    QString StreamURL;
    bool Listed = false; // GenreOne is not empty: the catalogue offers the station
    bool User = false;   // added by the user (see UserStation.h)

    bool operator==(const StationIdentity &) const = default;
};

// The columns of one station that the finder's list shows.
struct StationRow {
    qint32 RadioID = 0;
    QString StationName;
    QString Frequency;
    QString GenreOne;
    QString Country;
    QString State;
    QString City;
    qint32 Playlist = 0;
};

// A country and how many of its stations the finder lists.
struct CountryCount {
    QString name;
    int stations = 0;
    friend bool operator==(const CountryCount &, const CountryCount &) = default;
};

class StationDatabase {
public:
    StationDatabase();
    ~StationDatabase();
    StationDatabase(const StationDatabase &) = delete;
    StationDatabase &operator=(const StationDatabase &) = delete;

    // Opens the file read-write and exclusively with the database password. A missing file, a
    // wrong key, a file that is not a station database or a file held by another process: 21.
    // A file that is not a database at all (empty, cut short, another kind) is said to be damaged,
    // with its path and the way back to the delivered catalogue; nothing is written into it. A
    // file or folder that cannot be written opens read-only (see IsReadOnly).
    DatabaseResult Open(const QString &path);

    // The slow part of Open (deriving the key from the password, the first read), done ahead on
    // any thread while the caller does other work; nothing is shown there. Open(prepared) then
    // finishes on the owner's thread exactly as Open(path) would, messages included.
    class Prepared;
    static std::unique_ptr<Prepared> Prepare(const QString &path);
    // The same with a raw key kept from an earlier open (empty: none): tried first when it belongs
    // to this file; when it does not, the key is derived and Prepared::KeyToKeep offers it for
    // the next open. Results and messages are Prepare(path)'s.
    static std::unique_ptr<Prepared> Prepare(const QString &path, const DatabaseKey &kept);
    DatabaseResult Open(std::unique_ptr<Prepared> prepared);
    // 0 also when nothing is open.
    DatabaseResult Close();
    bool IsOpen() const;
    // Open, but from a file or folder that cannot be written: stations can be read and played,
    // every change fails.
    bool IsReadOnly() const { return m_readOnly; }

    // Leaves the record unchanged when no row has that id.
    DatabaseResult GetStation(qint32 radioId, CRadioSet &station);
    // Appends a row from the record's 21 non-key columns; the engine assigns RadioID.
    DatabaseResult AddStation(const CRadioSet &station);
    // Overwrites the 21 non-key columns of the row with the record's RadioID; 46 when it is gone.
    DatabaseResult UpdateStation(const CRadioSet &station);
    DatabaseResult DeleteStation(qint32 radioId);

    DatabaseResult GetCountries(QStringList &countries);
    // The countries the finder's searches find stations in ("WMP" stations, as FindByCountry),
    // each with how many, in no particular order.
    DatabaseResult GetListedCountries(QList<CountryCount> &countries);
    // Adds a row to the Country table unless one has the name already, letter case aside.
    DatabaseResult AddCountry(const QString &name);
    DatabaseResult GetGenres(QStringList &genres);
    // Distinct non-empty values in order of first appearance; letter case makes a difference.
    DatabaseResult GetStates(const QString &country, QStringList &states);
    DatabaseResult GetCities(const QString &state, QStringList &cities);

    // Searches list only stations whose StreamFormat is "WMP".
    DatabaseResult FindByGenre(const QString &genre, RadioIdList &found);
    DatabaseResult FindByCountry(const QString &country, RadioIdList &found);
    // Appends each id of `ids` whose station has that State (City). A failure stops the walk and
    // leaves what was appended so far.
    DatabaseResult FilterByState(const RadioIdList &ids, const QString &state, RadioIdList &found);
    DatabaseResult FilterByCity(const RadioIdList &ids, const QString &city, RadioIdList &found);

    DatabaseResult AddPlaylistEntry(const CPlaylistSet &entry);
    // Removes only the first row for that station, if there is one.
    DatabaseResult RemovePlaylistEntry(qint32 radioId);
    DatabaseResult LoadPlaylist(PlaylistEntries &entries);
    // Replaces the whole playlist in one transaction: on failure the old playlist stays whole.
    DatabaseResult SavePlaylist(const PlaylistEntries &entries);

    // Every station the searches list (StreamFormat "WMP"), with the columns of the finder's list,
    // in table order: what a search by name goes through.
    DatabaseResult GetListedStations(QList<StationRow> &stations);
    // The user's stations that came from the community directory: uuid -> RadioID.
    DatabaseResult GetDirectoryStations(QHash<QString, qint32> &stations);

    // DBVersionNo of the first DBVersion row; `version` is unchanged when the table is empty.
    DatabaseResult GetVersion(qint32 &version);

    // Operations for carrying one file's stations and playlist into another.

    // Appends the identity of every Radio row, in table order.
    DatabaseResult LoadIdentities(QList<StationIdentity> &stations);
    // Appends the whole rows of the stations the user added, in table order.
    DatabaseResult LoadUserStations(QList<CRadioSet> &stations);
    // Like AddStation; radioId receives the RadioID the engine gave the new row.
    DatabaseResult AddStation(const CRadioSet &station, qint32 &radioId);
    // Everything written between Begin and Commit lands together, or after Rollback (or a Close
    // without Commit) not at all; a Commit that fails rolls back, and a Rollback outside a
    // transaction does nothing. SavePlaylist has a transaction of its own and cannot be used
    // inside one; WritePlaylist can.
    DatabaseResult BeginTransaction();
    DatabaseResult CommitTransaction();
    DatabaseResult RollbackTransaction();
    // Replaces the whole playlist as part of the caller's transaction.
    DatabaseResult WritePlaylist(const PlaylistEntries &entries);
    // Sets the Radio column Playlist for exactly these stations and clears it for all others.
    DatabaseResult SetPlaylistFlags(const RadioIdList &onPlaylist);
    // Every station's StreamURL (trimmed) with the first RadioID that has it, to tell an
    // imported station that is already there.
    DatabaseResult GetStreamUrls(QHash<QString, qint32> &urls);

private:
    class Connection;
    // Prepare with `key` keying the fresh connection (an SQLite result code).
    static std::unique_ptr<Prepared> PrepareKeyed(const QString &path,
                                                  const std::function<int(sqlite3 *)> &key);
    // Shows that nothing is open and returns false when there is no connection.
    bool RequireOpen() const;

    std::unique_ptr<Connection> m_connection; // null while closed
    bool m_readOnly = false;
};

class StationDatabase::Prepared {
public:
    ~Prepared();
    Prepared(const Prepared &) = delete;
    Prepared &operator=(const Prepared &) = delete;

    // A raw key derived by this open that opened the file, for the caller to keep; empty when the
    // kept key or the password opened it, or nothing did.
    const DatabaseKey &KeyToKeep() const { return m_key; }

private:
    friend class StationDatabase;
    Prepared() = default;

    sqlite3 *m_db = nullptr; // open and checked; null after a failure
    DatabaseResult m_result = kDbNotOpened;
    QString m_message; // shown by Open on the owner's thread
    DatabaseKey m_key;
    bool m_readOnly = false;
};

// The position renumbering used after a removal from the playlist: the same entries in the same
// order, with PlaylistID 1, 2, 3 and so on.
PlaylistEntries RenumberPlaylist(const PlaylistEntries &entries);

} // namespace quarvel
