#pragma once

// One playlist entry: a row of table Playlist. PlaylistID is the 1-based position.

#include <QList>

namespace quarvel {

struct CPlaylistSet {
    qint32 RadioID = 0;
    qint32 PlaylistID = 0;

    bool operator==(const CPlaylistSet &) const = default;
};

// A playlist in the order the table holds its rows.
using PlaylistEntries = QList<CPlaylistSet>;

} // namespace quarvel
