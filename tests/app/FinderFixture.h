#pragma once

// A small station database for the finder and editor tests, built in the test's own data folder.
//
//   1 Alpha FM   Jazz  Norway         Oslo               Oslo
//   2 Bravo      Rock  Norway         Oslo               Fornebu
//   3 Charlie    Jazz  Norway         Vestland           Bergen    (MP3: never listed)
//   4 Echo       Rock  Sweden         (no state or city)
//   5 Foxtrot    Jazz  Côte d'Ivoire  Lagunes            Abidjan
//   6 Golf       Rock  Côte d'Ivoire  Lagunes            Abidjan
//   7 Hotel      Jazz  Côte d'Ivoire  Vallée du Bandama  Bouaké
//
// Countries also hold "NORWAY" (the same name in other letters) and Denmark (no stations).

#include "stationdb/CPlaylistSet.h"
#include "stationdb/CRadioSet.h"

#include <QString>

namespace quarvel::testing {

struct FinderFixture {
    // Builds the file with these playlist entries (each station listed gets Playlist = 1).
    static QString Build(const PlaylistEntries &playlist = {});
    static CRadioSet Station(qint32 radioId);
};

} // namespace quarvel::testing
