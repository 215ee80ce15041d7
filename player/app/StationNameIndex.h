#pragma once

// Every station the finder lists, with its name folded once (NameQuery.h), so that a search by
// name costs one pass over prepared text per keystroke and no database query. Rows come out in
// the order of their folded names. User-interface thread only.

#include "player/app/FinderView.h"
#include "player/app/NameQuery.h"
#include "stationdb/CRadioSet.h"
#include "stationdb/StationDatabase.h"

#include <QHash>
#include <QList>
#include <QString>

namespace quarvel {

class StationNameIndex {
public:
    void Build(QList<StationRow> stations);
    void Clear();
    bool IsBuilt() const { return m_built; }

    // The matching stations among all of them, or, with `within`, among those in its order.
    void Find(const NameQuery &query, const RadioIdList *within, RadioIdList &ids,
              QList<FinderRow> &rows) const;
    // The list's row of a station; false when the index does not hold it.
    bool Row(qint32 radioId, FinderRow &row) const;
    void SetOnPlaylist(qint32 radioId, bool onPlaylist);

private:
    static FinderRow RowOf(const StationRow &station);

    QList<StationRow> m_stations;
    QStringList m_folded;          // m_stations' names, folded
    QHash<qint32, qsizetype> m_at; // RadioID -> place in m_stations
    bool m_built = false;
};

} // namespace quarvel
