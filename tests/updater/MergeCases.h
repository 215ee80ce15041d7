/*
 * Holds the merge cases as data. Each case gives the old file's stations and playlist, the new
 * file as delivered, and the playlist and user stations the merged file must hold. Listed,
 * Elsewhere and Mine build case stations, At builds expected merged stations, and MergeCases
 * returns the whole table in a fixed order. A test writes the two files from a case, runs the
 * merge, reads the result into a MergedFile, and passes it with the case to ExpectMerged.
 */
#pragma once

// The merge cases, shared by the tests on the stand-in file and on real database files.

#include "FakeStationFile.h"
#include "updater/DatabaseMerge.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace quarvel::testing {

// One station of a case's file. An empty name or address stands for FakeName / FakeAddress.
struct CaseStation {
    // Both the station's RadioID in its file and the key that playlist entries refer to.
    qint32 radioId = 0;
    // An empty GenreOne marks a catalogue station as removed (see emptyGenreOneCountsAsRemoved),
    // so it is more than a label.
    QString genreOne;
    QString name;
    QString address;
    // Set only by Mine; WriteCatalogue marks such a station as a user station before writing it.
    bool user = false;

    // Falls back to the fake name for the id, so Listed(20) and At(20, n) agree on "what the
    // station is" without spelling it out.
    QString Name() const { return name.isEmpty() ? FakeName(radioId) : name; }
    QString Address() const { return address.isEmpty() ? FakeAddress(radioId) : address; }
};

// A plain catalogue station with the fake name and address; a genre of "" makes it count as
// removed.
inline CaseStation Listed(qint32 radioId, const char *genre = "Rock") {
    return {radioId, QString::fromUtf8(genre), {}, {}, false};
}
// A catalogue station under an explicit name and address, used when an id is reused or a station
// is renamed or moved.
inline CaseStation Elsewhere(qint32 radioId, const char *name, const char *address,
                             const char *genre = "Rock") {
    return {radioId, QString::fromUtf8(genre), QString::fromUtf8(name), QString::fromUtf8(address), false};
}
// A user station, always in genre Jazz, with its own name and address.
inline CaseStation Mine(qint32 radioId, const char *name, const char *address) {
    return {radioId, QStringLiteral("Jazz"), QString::fromUtf8(name), QString::fromUtf8(address), true};
}

// A station of the merged file by what it is, with its playlist place (0 off the playlist).
struct MergedStation {
    QString name;
    QString address;
    qint32 playlistId = 0;
    // Equality covers name, address and playlist place but not RadioID, so a user station that is
    // carried under a new id in the new file still matches.
    friend bool operator==(const MergedStation &, const MergedStation &) = default;
    friend void PrintTo(const MergedStation &value, std::ostream *out) {
        *out << value.name.toStdString() << " <" << value.address.toStdString() << "> @" << value.playlistId;
    }
};

// The expected entry for a listed catalogue station, named by the id it had in the old file.
inline MergedStation At(qint32 catalogueId, qint32 playlistId) {
    return {FakeName(catalogueId), FakeAddress(catalogueId), playlistId};
}
inline MergedStation At(const char *name, const char *address, qint32 playlistId = 0) {
    return {QString::fromUtf8(name), QString::fromUtf8(address), playlistId};
}

struct MergeCase {
    const char *label;
    QList<CaseStation> oldStations;
    QList<MergeEntry> oldPlaylist;
    QList<CaseStation> newStations;
    QList<MergeEntry> newDeliveredPlaylist; // its stations are delivered with the Playlist column set
    QList<MergedStation> expectedPlaylist;
    // User stations are compared only by name and address, because the merge may give them a new
    // RadioID.
    QList<MergedStation> expectedUserStations; // in table order, playlistId 0
    friend void PrintTo(const MergeCase &value, std::ostream *out) { *out << value.label; }
};

// What a merged file holds, read back by either kind of file.
struct MergedFile {
    QList<MergedStation> playlist;     // in table order, with PlaylistID
    QList<qint32> playlistIds;         // the RadioIDs of the playlist rows
    QList<MergedStation> userStations; // in table order
    QList<StationIdentity> catalogue;  // the rows that are not user stations, in table order
    QList<qint32> flagged;             // stations whose Playlist column is set, ascending
};

// Stations 10, 20 and 30 in genre Rock, with fake names and addresses.
inline QList<CaseStation> OldCatalogue() {
    return {Listed(10), Listed(20), Listed(30)};
}

// The same ids, names and addresses as OldCatalogue with only the genres changed, so every old
// entry should still be found.
inline QList<CaseStation> NewCatalogue() {
    return {Listed(10), Listed(20, "Jazz"), Listed(30, "News")};
}

// Takes the list by value so the shared catalogue builders stay unchanged.
inline QList<CaseStation> Plus(QList<CaseStation> stations, const QList<CaseStation> &more) {
    stations += more;
    return stations;
}

inline QList<MergeCase> MergeCases() {
    // 500 lies above every catalogue id in the old file; one case also gives 500 to a catalogue
    // station in the new file.
    const CaseStation mine = Mine(500, "Mine", "http://127.0.0.1:9/mine");
    // Order matters: the failure test in StationDbMergeTest takes entry 7
    // (userStationSurvivesALargerCatalogueHoldingItsRadioId). A worked case:
    // removedStationLeavesAGap keeps playlist places 1 and 3 after station 77 goes, and does not
    // renumber them to 1 and 2.
    return {
        {"emptyOldPlaylistEmptiesTheNewOne", OldCatalogue(), {}, NewCatalogue(), {{10, 1}, {20, 2}}, {}, {}},
        {"allStationsPresentKeepOrderAndIds",
         OldCatalogue(),
         {{30, 1}, {10, 2}, {20, 3}},
         NewCatalogue(),
         {{10, 1}},
         {At(30, 1), At(10, 2), At(20, 3)},
         {}},
        {"removedStationLeavesAGap",
         Plus(OldCatalogue(), {Listed(77)}),
         {{10, 1}, {77, 2}, {20, 3}},
         NewCatalogue(),
         {},
         {At(10, 1), At(20, 3)},
         {}},
        {"duplicateRemovedRowsBothGo",
         Plus(OldCatalogue(), {Listed(77)}),
         {{10, 1}, {77, 2}, {20, 3}, {77, 4}},
         NewCatalogue(),
         {},
         {At(10, 1), At(20, 3)},
         {}},
        {"emptyGenreOneCountsAsRemoved",
         Plus(OldCatalogue(), {Listed(40)}),
         {{10, 1}, {40, 2}},
         {Listed(10), Listed(40, "")},
         {},
         {At(10, 1)},
         {}},
        {"entryWithoutAStationInTheOldFileIsDropped",
         OldCatalogue(),
         {{10, 1}, {60, 2}},
         Plus(NewCatalogue(), {Listed(60)}),
         {},
         {At(10, 1)},
         {}},
        {"userStationSurvivesASmallerCatalogue",
         Plus(OldCatalogue(), {mine}),
         {{10, 1}, {500, 2}, {20, 3}},
         {Listed(10)},
         {},
         {At(10, 1), At("Mine", "http://127.0.0.1:9/mine", 2)},
         {At("Mine", "http://127.0.0.1:9/mine")}},
        {"userStationSurvivesALargerCatalogueHoldingItsRadioId",
         Plus(OldCatalogue(), {mine}),
         {{500, 1}, {10, 2}},
         Plus(NewCatalogue(), {Listed(499), Listed(500, "Classical"), Listed(501)}),
         {},
         {At("Mine", "http://127.0.0.1:9/mine", 1), At(10, 2)},
         {At("Mine", "http://127.0.0.1:9/mine")}},
        {"userStationOffThePlaylistIsCarriedToo",
         Plus(OldCatalogue(), {mine}),
         {{10, 1}},
         NewCatalogue(),
         {},
         {At(10, 1)},
         {At("Mine", "http://127.0.0.1:9/mine")}},
        {"twoUserStationsWithOneNameAndTwoAddressesStayTwo",
         Plus(OldCatalogue(),
              {Mine(500, "Mine", "http://127.0.0.1:9/a"), Mine(501, "Mine", "http://127.0.0.1:9/b")}),
         {{501, 1}, {500, 2}},
         NewCatalogue(),
         {},
         {At("Mine", "http://127.0.0.1:9/b", 1), At("Mine", "http://127.0.0.1:9/a", 2)},
         {At("Mine", "http://127.0.0.1:9/a"), At("Mine", "http://127.0.0.1:9/b")}},
        {"userStationTheCatalogueNowListsIsNotDuplicated",
         Plus(OldCatalogue(), {Mine(500, "Jazz Night", "http://127.0.0.1:9/jazz")}),
         {{500, 1}},
         Plus(NewCatalogue(), {Elsewhere(70, "Jazz Night", "http://127.0.0.1:9/jazz")}),
         {},
         {At("Jazz Night", "http://127.0.0.1:9/jazz", 1)},
         {}},
        {"catalogueRadioIdReusedByAnotherStationDropsTheEntry",
         OldCatalogue(),
         {{10, 1}, {20, 2}},
         {Listed(10), Elsewhere(20, "Other", "http://127.0.0.1:9/other")},
         {},
         {At(10, 1)},
         {}},
        {"catalogueStationWithANewStreamAddressKeepsItsPlace",
         OldCatalogue(),
         {{10, 1}, {20, 2}},
         {Listed(10), Elsewhere(20, "Station 20", "http://127.0.0.1:9/20-moved")},
         {},
         {At(10, 1), At("Station 20", "http://127.0.0.1:9/20-moved", 2)},
         {}},
        {"renamedCatalogueStationKeepsItsPlace",
         OldCatalogue(),
         {{10, 1}, {20, 2}},
         {Listed(10), Elsewhere(20, "Station 20 FM", "http://127.0.0.1:9/20")},
         {},
         {At(10, 1), At("Station 20 FM", "http://127.0.0.1:9/20", 2)},
         {}},
        {"catalogueStationWithANewRadioIdIsFollowed",
         OldCatalogue(),
         {{20, 1}, {10, 2}},
         {Listed(10), Elsewhere(20, "Other", "http://127.0.0.1:9/other"),
          Elsewhere(45, "Station 20", "http://127.0.0.1:9/20")},
         {},
         {At(20, 1), At(10, 2)},
         {}},
    };
}

// The case's expectations, and what holds for every merge: the catalogue rows are the new file's
// as delivered, and the Playlist column is set for exactly the stations on the playlist.
inline void ExpectMerged(const MergeCase &param, const MergedFile &merged) {
    EXPECT_EQ(merged.playlist, param.expectedPlaylist);
    EXPECT_EQ(merged.userStations, param.expectedUserStations);
    // Every merge must leave the catalogue rows exactly as the new file delivered them, in their
    // given order, whatever the case's playlist.
    QList<StationIdentity> delivered;
    for (const CaseStation &station : param.newStations) {
        delivered.append(
            {station.radioId, station.Name(), station.Address(), !station.genreOne.isEmpty(), false});
    }
    EXPECT_EQ(merged.catalogue, delivered);
    // The playlist may list one RadioID more than once, but the Playlist column is set once per
    // station; hence sort and unique. For example, [30, 10, 20] becomes [10, 20, 30].
    QList<qint32> onPlaylist = merged.playlistIds;
    std::sort(onPlaylist.begin(), onPlaylist.end());
    onPlaylist.erase(std::unique(onPlaylist.begin(), onPlaylist.end()), onPlaylist.end());
    // Compares with flagged, which ReadMerged sorts, so rows flagged off the playlist and playlist
    // rows left unflagged both fail.
    EXPECT_EQ(merged.flagged, onPlaylist);
}

} // namespace quarvel::testing
