#include "DatabaseMerge.h"

#include <QHash>

#include <utility>

namespace quarvel {

namespace {

constexpr int kOk = 0;

using Identity = std::pair<QString, QString>; // station name, stream address

Identity IdentityOf(const StationIdentity &station) {
    return {station.StationName, station.StreamURL};
}

// What the merge takes from the old file.
struct OldFile {
    QList<MergeEntry> playlist;
    QHash<qint32, StationIdentity> stations; // by RadioID
    QList<CRadioSet> userStations;
};

int ReadOldFile(MergeDatabase &database, const QString &oldPath, OldFile &old) {
    if (database.Open(oldPath) != kOk) {
        return 0;
    }
    QList<StationIdentity> stations;
    const bool read = database.LoadPlaylist(old.playlist) == kOk &&
                      database.LoadIdentities(stations) == kOk &&
                      database.LoadUserStations(old.userStations) == kOk;
    const bool closed = database.Close() == kOk;
    for (const StationIdentity &station : std::as_const(stations)) {
        old.stations.insert(station.RadioID, station);
    }
    return read && closed ? 1 : 0;
}

// The new file's stations as the merge looks them up.
class NewCatalogue {
public:
    explicit NewCatalogue(const QList<StationIdentity> &stations) {
        for (const StationIdentity &station : stations) {
            m_byId.insert(station.RadioID, station);
            // The first listed row of an identity stands for it, as a search in table order finds it.
            if (station.Listed && !m_byIdentity.contains(IdentityOf(station))) {
                m_byIdentity.insert(IdentityOf(station), station.RadioID);
            }
        }
    }

    // The listed station with that identity, 0 when there is none. The RadioID the station had
    // is tried first, so a station that kept its number keeps it even if a copy stands elsewhere.
    // Under its old number a station may have changed its name or its stream address (stations
    // move servers), but not both: then the number belongs to another station.
    qint32 Find(const Identity &identity, qint32 formerId) const {
        const auto same = m_byId.constFind(formerId);
        if (same != m_byId.cend() && same->Listed &&
            (same->StationName == identity.first || same->StreamURL == identity.second)) {
            return formerId;
        }
        return m_byIdentity.value(identity, 0);
    }

    void Add(const StationIdentity &station) {
        m_byId.insert(station.RadioID, station);
        m_byIdentity.insert(IdentityOf(station), station.RadioID);
    }

private:
    QHash<qint32, StationIdentity> m_byId;
    QHash<Identity, qint32> m_byIdentity;
};

// Carries the user stations into the new file; `moved` receives old RadioID -> new RadioID.
bool CarryUserStations(MergeDatabase &database, const QList<CRadioSet> &userStations, NewCatalogue &catalogue,
                       QHash<qint32, qint32> &moved) {
    for (const CRadioSet &station : userStations) {
        const Identity identity{station.StationName, station.StreamURL};
        qint32 radioId = catalogue.Find(identity, 0);
        if (radioId == 0) {
            if (database.AddStation(station, radioId) != kOk) {
                return false;
            }
            catalogue.Add({radioId, station.StationName, station.StreamURL, true, true});
        }
        moved.insert(station.RadioID, radioId);
    }
    return true;
}

// The old playlist in its order and with its PlaylistID values, each entry pointing at its own
// station in the new file; entries whose station is gone are left out.
QList<MergeEntry> RebuildPlaylist(const OldFile &old, const NewCatalogue &catalogue,
                                  const QHash<qint32, qint32> &moved) {
    QList<MergeEntry> playlist;
    for (const MergeEntry &entry : old.playlist) {
        const auto station = old.stations.constFind(entry.radioId);
        if (station == old.stations.cend()) {
            continue; // pointed at nothing already: nothing to say which station it was
        }
        const qint32 radioId = station->User ? moved.value(entry.radioId, 0)
                                             : catalogue.Find(IdentityOf(*station), entry.radioId);
        if (radioId != 0) {
            playlist.append({radioId, entry.playlistId});
        }
    }
    return playlist;
}

bool WriteMerged(MergeDatabase &database, const OldFile &old) {
    QList<StationIdentity> stations;
    if (database.LoadIdentities(stations) != kOk) {
        return false;
    }
    NewCatalogue catalogue(stations);
    QHash<qint32, qint32> moved;
    if (!CarryUserStations(database, old.userStations, catalogue, moved)) {
        return false;
    }
    const QList<MergeEntry> playlist = RebuildPlaylist(old, catalogue, moved);
    QList<qint32> onPlaylist;
    onPlaylist.reserve(playlist.size());
    for (const MergeEntry &entry : playlist) {
        onPlaylist.append(entry.radioId);
    }
    return database.SavePlaylist(playlist) == kOk && database.SetPlaylistFlags(onPlaylist) == kOk;
}

int WriteNewFile(MergeDatabase &database, const QString &newPath, const OldFile &old) {
    if (database.Open(newPath) != kOk) {
        return 0;
    }
    if (database.Begin() != kOk) {
        database.Close();
        return 0;
    }
    if (!WriteMerged(database, old) || database.Commit() != kOk) {
        // Closing without a commit also undoes everything, should the rollback itself fail.
        database.Rollback();
        database.Close();
        return 0;
    }
    return database.Close() == kOk ? 1 : 0;
}

} // namespace

int DatabaseMerge::Merge(const MergeDatabaseFactory &openDatabase, const QString &oldPath,
                         const QString &newPath, const std::function<void(int)> &progress) {
    OldFile old;
    {
        const std::unique_ptr<MergeDatabase> oldFile = openDatabase();
        if (!oldFile || ReadOldFile(*oldFile, oldPath, old) == 0) {
            return 0;
        }
    }
    if (progress) {
        progress(94);
    }
    const std::unique_ptr<MergeDatabase> newFile = openDatabase();
    if (!newFile) {
        return 0;
    }
    return WriteNewFile(*newFile, newPath, old);
}

} // namespace quarvel
