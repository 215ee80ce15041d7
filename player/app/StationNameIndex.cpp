/*
 * Keeps the finder's stations sorted by folded name in m_stations, with each folded name at the
 * same place in m_folded and m_at mapping a RadioID to that place. Build fills all three together;
 * Find scans them, while Row and SetOnPlaylist reach one station through m_at. Clear empties them
 * and marks the index as not built.
 */
#include "StationNameIndex.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace quarvel {

void StationNameIndex::Build(QList<StationRow> stations) {
    QStringList folded;
    folded.reserve(stations.size());
    for (const StationRow &station : std::as_const(stations)) {
        folded.append(FoldName(station.StationName));
    }
    std::vector<qsizetype> order(static_cast<std::size_t>(stations.size()));
    std::iota(order.begin(), order.end(), 0);
    // Indices are sorted instead of rows, and the sort is stable, so stations with equal folded
    // names keep their input order: folded names "b", "a", "b" give the order 1, 0, 2. The
    // comparison is QString's operator<.
    std::stable_sort(order.begin(), order.end(),
                     [&folded](qsizetype a, qsizetype b) { return folded.at(a) < folded.at(b); });
    m_stations.clear();
    m_folded.clear();
    m_at.clear();
    m_stations.reserve(stations.size());
    m_folded.reserve(stations.size());
    for (const qsizetype from : order) {
        // The place is taken before the append, so it is the new row's index. When a RadioID
        // repeats, the later place overwrites the earlier one.
        m_at.insert(stations.at(from).RadioID, m_stations.size());
        // stations was taken by value, so its rows and folded names are moved, not copied.
        m_stations.append(std::move(stations[from]));
        m_folded.append(std::move(folded[from]));
    }
    m_built = true;
}

void StationNameIndex::Clear() {
    m_stations.clear();
    m_folded.clear();
    m_at.clear();
    m_built = false;
}

FinderRow StationNameIndex::RowOf(const StationRow &station) {
    return {station.RadioID, station.StationName, station.Frequency, station.GenreOne,
            station.Country, station.State,       station.City,      station.Playlist != 0};
}

// Appends to ids and rows without clearing them. Without within, results come in name order. With
// within, they follow its order: ids the index lacks are passed over, and an id listed twice gives
// two rows.
void StationNameIndex::Find(const NameQuery &query, const RadioIdList *within, RadioIdList &ids,
                            QList<FinderRow> &rows) const {
    const auto take = [&](qsizetype at) {
        if (query.Matches(m_folded.at(at))) {
            ids.append(m_stations.at(at).RadioID);
            rows.append(RowOf(m_stations.at(at)));
        }
    };
    if (within == nullptr) {
        for (qsizetype at = 0; at < m_stations.size(); ++at) {
            take(at);
        }
        return;
    }
    for (const qint32 id : *within) {
        const auto found = m_at.constFind(id);
        if (found != m_at.constEnd()) {
            take(found.value());
        }
    }
}

bool StationNameIndex::Row(qint32 radioId, FinderRow &row) const {
    const auto found = m_at.constFind(radioId);
    if (found == m_at.constEnd()) {
        return false;
    }
    row = RowOf(m_stations.at(found.value()));
    return true;
}

// Only the stored row's flag changes, and the name order is unaffected; an unknown id is ignored.
void StationNameIndex::SetOnPlaylist(qint32 radioId, bool onPlaylist) {
    const auto found = m_at.constFind(radioId);
    if (found != m_at.constEnd()) {
        m_stations[found.value()].Playlist = onPlaylist ? 1 : 0;
    }
}

} // namespace quarvel
