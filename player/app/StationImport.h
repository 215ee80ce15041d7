#pragma once

// Puts imported stations into the station database: all of them in one transaction, so a failure
// or a cancel leaves the database as it was. Work is done in steps, so the user-interface thread
// can show progress between them; the console import runs all steps at once.
//
// Thread: the database's owner (the user-interface thread in the player).

#include "PlaylistFiles.h"

#include "stationdb/CPlaylistSet.h"
#include "stationdb/CRadioSet.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace quarvel {

class StationDatabase;

// The most entries the playlist takes from an import: the playlist window lists every entry and
// the presets reach only six, so a list of thousands is not a playlist any more.
inline constexpr int kMaxPlaylistEntries = 1000;

struct ImportOutcome {
    int added = 0;
    QList<playlistfile::Skipped> skipped;
    QString error; // not empty: nothing was changed
};

// "N added, M skipped" and, one per line, the first reasons.
QString ImportReportText(const ImportOutcome &outcome);

// A user station for an address found in a playlist: listed by the finder, its genre and country
// left for the user to choose in the editor.
CRadioSet UserStationFor(const QString &name, const QString &address);

class StationImport {
public:
    enum class Target {
        Catalogue,   // a station list: new stations, an address already stored is a duplicate
        PlaylistEnd, // a playlist: each entry goes to the end of the playlist, a stored station
                     // with the same address is put there instead of a copy
    };

    // skipped: what the file's reader already left out (reported with the rest). numbers: each
    // station's place in the file, for the report (empty: 1, 2, 3...).
    StationImport(StationDatabase &database, QList<CRadioSet> stations, Target target,
                  QList<playlistfile::Skipped> skipped = {}, QList<int> numbers = {},
                  int playlistLimit = kMaxPlaylistEntries);
    ~StationImport(); // an unfinished import is rolled back
    StationImport(const StationImport &) = delete;
    StationImport &operator=(const StationImport &) = delete;

    // Opens the transaction and reads what is already there; false: Outcome().error says why.
    bool Start();
    // Adds up to `count` more stations; false on a failure (rolled back, Outcome().error).
    bool Step(int count);
    bool AtEnd() const { return m_next >= m_stations.size(); }
    // Commits; false when that fails (rolled back).
    bool Finish();
    // Undoes everything done so far.
    void Cancel();

    int Done() const { return static_cast<int>(m_next); }
    int Total() const { return static_cast<int>(m_stations.size()); }
    const ImportOutcome &Outcome() const { return m_outcome; }

private:
    bool AddOne(const CRadioSet &station, int number);
    bool Fail();

    StationDatabase &m_database;
    QList<CRadioSet> m_stations;
    QList<int> m_numbers;
    Target m_target;
    int m_playlistLimit;
    qsizetype m_next = 0;
    bool m_open = false; // a transaction is open
    ImportOutcome m_outcome;
    QHash<QString, qint32> m_storedAddresses; // address -> RadioID, also of stations added here
    QSet<QString> m_playlistAddresses;
    int m_playlistCount = 0;
    qint32 m_nextPosition = 1;
};

} // namespace quarvel
