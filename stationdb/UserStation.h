#pragma once

// Stations the user added (with the editor, by opening an address or by an import) carry a mark
// in ReserveThree, a column that the finder and the editor never show and that catalogues
// deliver as 0. The updater reads the mark from the old file to carry these stations into the
// new catalogue. A distinctive value rather than a flag bit: a catalogue that one day puts a
// small number of its own into the column must not turn its stations into user stations.

#include "stationdb/CRadioSet.h"

namespace quarvel {

inline constexpr qint32 kUserStationMark = 0x55535452; // "USTR"

inline bool IsUserStation(const CRadioSet &station) {
    return station.ReserveThree == kUserStationMark;
}

inline void MarkUserStation(CRadioSet &station) {
    station.ReserveThree = kUserStationMark;
}

} // namespace quarvel
