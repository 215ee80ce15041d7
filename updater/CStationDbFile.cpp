/*
 * Adapts the station database layer to the MergeDatabase interface that the merge uses. Most calls
 * forward to one StationDatabase member, and the playlist calls translate between its rows and
 * MergeEntry pairs. Create builds a fresh adapter on each call, so every owner opens, uses and
 * closes its own file.
 */
#include "CStationDbFile.h"

#include "stationdb/DatabaseCheck.h"
#include "stationdb/StationDatabase.h"

namespace quarvel {

namespace {

// One station database file through the shared database layer, which opens it exclusively with
// the database password and shows the engine's message for every failure.
class StationDbMergeFile final : public MergeDatabase {
public:
    // Returns 0 when IsStationDatabase accepts the path and 1 otherwise; the update dialog treats
    // any nonzero value as a rejected layout.
    int CheckLayout(const QString &path) override { return IsStationDatabase(path) ? 0 : 1; }
    int Open(const QString &path) override { return m_database.Open(path); }
    int Close() override { return m_database.Close(); }

    int LoadPlaylist(QList<MergeEntry> &entries) override {
        PlaylistEntries rows;
        const DatabaseResult result = m_database.LoadPlaylist(rows);
        // Rows are appended even when the load reports failure, and entries already in the list
        // are kept.
        for (const CPlaylistSet &row : rows) {
            entries.append({row.RadioID, row.PlaylistID});
        }
        return result;
    }

    int LoadIdentities(QList<StationIdentity> &stations) override {
        return m_database.LoadIdentities(stations);
    }
    int LoadUserStations(QList<CRadioSet> &stations) override {
        return m_database.LoadUserStations(stations);
    }

    int Begin() override { return m_database.BeginTransaction(); }
    int Commit() override { return m_database.CommitTransaction(); }
    int Rollback() override { return m_database.RollbackTransaction(); }
    int AddStation(const CRadioSet &station, qint32 &radioId) override {
        return m_database.AddStation(station, radioId);
    }

    int SavePlaylist(const QList<MergeEntry> &entries) override {
        PlaylistEntries rows;
        // Reserving space for every entry up front avoids regrowth while the rows are converted
        // back.
        rows.reserve(entries.size());
        for (const MergeEntry &entry : entries) {
            rows.append({entry.radioId, entry.playlistId});
        }
        return m_database.WritePlaylist(rows);
    }

    int SetPlaylistFlags(const QList<qint32> &radioIds) override {
        return m_database.SetPlaylistFlags(radioIds);
    }

private:
    StationDatabase m_database; // closes the file when destroyed
};

} // namespace

std::unique_ptr<MergeDatabase> CStationDbFile::Create() {
    // A new adapter that is not yet opened; the caller owns it and calls Open.
    return std::make_unique<StationDbMergeFile>();
}

} // namespace quarvel
