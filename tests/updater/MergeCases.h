#pragma once

// The playlist merge cases, shared by the tests on the stand-in file and on real database files.

#include "updater/DatabaseMerge.h"

#include <QList>
#include <QMap>
#include <QString>

#include <ostream>

namespace quarvel::testing {

struct MergeCase {
    const char *label;
    QList<MergeEntry> oldPlaylist;
    QMap<qint32, QString> newStations; // RadioID -> GenreOne of the new file's stations
    QList<MergeEntry> newDeliveredPlaylist;
    QList<MergeEntry> expected;
    friend void PrintTo(const MergeCase &value, std::ostream *out) { *out << value.label; }
};

// The old file's stations: 10 from the catalogue and 500, one the user added.
inline QMap<qint32, QString> MergeOldStations() {
    return {{10, QStringLiteral("Rock")}, {500, QStringLiteral("User")}};
}

inline QMap<qint32, QString> MergeNewStations() {
    return {{10, QStringLiteral("Rock")}, {20, QStringLiteral("Jazz")}, {30, QStringLiteral("News")}};
}

inline QList<MergeCase> MergeCases() {
    const QMap<qint32, QString> stations = MergeNewStations();
    return {
        {"emptyOldPlaylistEmptiesTheNewOne", {}, stations, {{10, 1}, {20, 2}}, {}},
        {"allStationsPresentKeepOrderAndIds",
         {{30, 1}, {10, 2}, {20, 3}},
         stations,
         {{10, 1}},
         {{30, 1}, {10, 2}, {20, 3}}},
        {"missingStationLeavesAGap", {{10, 1}, {77, 2}, {20, 3}}, stations, {}, {{10, 1}, {20, 3}}},
        {"duplicateMissingRowsBothGo",
         {{10, 1}, {77, 2}, {20, 3}, {77, 4}},
         stations,
         {},
         {{10, 1}, {20, 3}}},
        {"emptyGenreOneCountsAsMissing",
         {{10, 1}, {40, 2}},
         {{10, QStringLiteral("Rock")}, {40, QString()}},
         {},
         {{10, 1}}},
        {"userStationNotInTheNewFileIsDropped", {{500, 1}, {10, 2}}, stations, {}, {{10, 2}}},
        {"userStationIdTakenInTheNewFileIsRepointed",
         {{500, 1}, {10, 2}},
         {{10, QStringLiteral("Rock")}, {500, QStringLiteral("Classical")}},
         {},
         {{500, 1}, {10, 2}}},
    };
}

} // namespace quarvel::testing
