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

// A user station taken from the community directory (radio-browser.info) keeps the directory's
// station uuid in ReserveOne, so that it is never added twice and a play of it can be counted
// there. Only a marked station's column counts: the catalogue's rows carry it empty.
inline QString DirectoryUuid(const CRadioSet &station) {
    return IsUserStation(station) ? station.ReserveOne : QString();
}

inline void SetDirectoryUuid(CRadioSet &station, const QString &uuid) {
    station.ReserveOne = uuid;
}

} // namespace quarvel
