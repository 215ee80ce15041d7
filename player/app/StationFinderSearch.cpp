// The finder's list and the search by name over it.

#include "StationFinder.h"

#include "FinderBusyScope.h"

#include "player/app/CKestoCommandCentre.h"

namespace quarvel {

bool StationFinder::Chosen() const {
    return (m_mode == Mode::Genre && !m_genre.isEmpty()) || (m_mode == Mode::Country && !m_country.isEmpty());
}

int StationFinder::RowCount() const {
    return static_cast<int>(m_online ? m_found.size() : m_shown.size());
}

// The names are read and folded once per finder and again only after the stations changed, so a
// keystroke is one pass over prepared text.
void StationFinder::PrepareIndex() {
    if (m_index.IsBuilt()) {
        return;
    }
    BusyScope busy(m_view);
    QList<StationRow> stations;
    m_commandCentre.Stations().GetListedStations(stations);
    m_index.Build(std::move(stations));
}

void StationFinder::ShowResults() {
    if (m_online) {
        return; // the list holds the directory's answer; the browsing waits behind it
    }
    QList<FinderRow> rows;
    if (!m_nameQuery.IsEmpty()) {
        PrepareIndex();
        m_shown.clear();
        m_index.Find(m_nameQuery, Chosen() ? &m_results : nullptr, m_shown, rows);
        m_view.ShowRows(rows);
        return;
    }
    m_shown = m_results;
    rows.reserve(m_shown.size());
    StationAccess &stations = m_commandCentre.Stations();
    for (const qint32 id : std::as_const(m_shown)) {
        FinderRow row;
        // Back from a search, the prepared rows spare a query per station.
        if (id != 0 && m_index.Row(id, row)) {
            rows.append(row);
            continue;
        }
        CRadioSet station;
        if (id != 0) {
            stations.GetStation(id, station);
        }
        rows.append({id, station.StationName, station.Frequency, station.GenreOne, station.Country,
                     station.State, station.City, station.Playlist != 0});
    }
    m_view.ShowRows(rows);
}

void StationFinder::SearchText(const QString &text) {
    m_typed = text;
    if (m_online) {
        return; // the directory is asked on Enter, not on every keystroke
    }
    NameQuery query(text);
    const bool wasSearching = !m_nameQuery.IsEmpty();
    m_nameQuery = std::move(query);
    if (m_nameQuery.IsEmpty() && !wasSearching) {
        return; // only marks or spaces typed: the list stays as it is
    }
    m_selectedRow = 0;
    EnableStationButtons(false);
    ShowResults();
    m_view.EnableControl(finder::kStationList, !m_nameQuery.IsEmpty() || Chosen());
}

} // namespace quarvel
