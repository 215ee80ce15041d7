#pragma once

// Carries the user's own things from the old database file into the new one before the new file
// replaces the old:
// - every station the user added (marked, see stationdb/UserStation.h) is copied into the new
//   Radio table with all its columns, unless the new catalogue already lists a station with the
//   same name and stream address, which then stands for it;
// - the playlist is rebuilt in the old order with the old PlaylistID values, each entry pointing
//   at the station with the same name and stream address as before. A RadioID alone says
//   nothing across catalogues: the new file may give the number to a different station. An
//   entry whose catalogue station the new file no longer lists (no row, or an empty GenreOne) is
//   dropped, without renumbering;
// - the Radio column Playlist is set for exactly the stations on the rebuilt playlist.
// The new file is written in one transaction, and the old file is only read, so a failure at any
// step leaves the old file as it was and the new one as delivered.

#include "stationdb/CRadioSet.h"
#include "stationdb/StationDatabase.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace quarvel {

struct MergeEntry {
    qint32 radioId = 0;
    qint32 playlistId = 0;
    friend bool operator==(const MergeEntry &, const MergeEntry &) = default;
};

// The few operations the merge needs on one database file, each returning 0 on success or a
// database result code. An implementation shows its own error messages.
class MergeDatabase {
public:
    virtual ~MergeDatabase() = default;
    // 0 when the file at path is a station database as we write them (it opens with the key,
    // holds the expected tables and columns, and no views or triggers); not opened for writing.
    virtual int CheckLayout(const QString &path) = 0;
    virtual int Open(const QString &path) = 0; // exclusive, read-write
    virtual int Close() = 0;
    virtual int LoadPlaylist(QList<MergeEntry> &entries) = 0; // appends, in table order
    // Appends what tells every station of the Radio table apart, in table order.
    virtual int LoadIdentities(QList<StationIdentity> &stations) = 0;
    // Appends the whole rows of the stations the user added, in table order.
    virtual int LoadUserStations(QList<CRadioSet> &stations) = 0;

    // Everything written between Begin and Commit lands together or, after Rollback (or a Close
    // without Commit), not at all.
    virtual int Begin() = 0;
    virtual int Commit() = 0;
    virtual int Rollback() = 0;
    // Adds a row with the station's columns; radioId receives the number the file gave it.
    virtual int AddStation(const CRadioSet &station, qint32 &radioId) = 0;
    // Replaces every playlist row.
    virtual int SavePlaylist(const QList<MergeEntry> &entries) = 0;
    // Sets the Radio column Playlist for exactly these stations and clears it for all others.
    virtual int SetPlaylistFlags(const QList<qint32> &radioIds) = 0;
};

using MergeDatabaseFactory = std::function<std::unique_ptr<MergeDatabase>()>;

class DatabaseMerge {
public:
    // progress(94) is called between reading the old file and writing the new one.
    static int Merge(const MergeDatabaseFactory &openDatabase, const QString &oldPath, const QString &newPath,
                     const std::function<void(int)> &progress);
};

} // namespace quarvel
