// The finder online: the community directory's stations by name, test-played as they are and
// kept as the user's own when added.

#include "StationFinder.h"

#include "FinderTexts.h"
#include "StationListFile.h"

#include "platform/Messages.h"
#include "player/app/CKestoCommandCentre.h"

namespace quarvel {

namespace {

DirectoryRow RowOf(const DirectoryStation &station, bool onPlaylist) {
    return {station.name, station.country, station.codec, station.bitrate, station.checkFailed, onPlaylist};
}

} // namespace

// An empty note also hides the control, so Note({}) removes the line altogether.
void StationFinder::Note(const QString &note) {
    m_view.SetControlText(finder::kSearchNote, note);
    m_view.ShowControl(finder::kSearchNote, !note.isEmpty());
}

// Ticking the box again with no change does nothing. Any switch bumps m_request, so a page still
// on its way is dropped by OnPage.
void StationFinder::OnlineCheck(bool online) {
    if (online == m_online) {
        return;
    }
    m_online = online;
    ++m_request; // an answer still on its way is not shown any more
    m_loading = false;
    m_selectedRow = 0;
    EnableStationButtons(false);
    m_view.EnableControl(finder::kSearchButton, online);
    if (online) {
        m_found.clear();
        m_more = false;
        m_view.ShowDirectoryRows({}, false);
        m_view.EnableControl(finder::kStationList, true);
        Note(text::kDirectoryPressEnter);
        return;
    }
    Note({});
    // While online, SearchText only stored the text, so the name query is rebuilt here from what
    // was typed meanwhile.
    m_nameQuery = NameQuery(m_typed);
    ShowResults();
    m_view.EnableControl(finder::kStationList, !m_nameQuery.IsEmpty() || Chosen());
}

void StationFinder::SearchEnter() {
    if (!m_online) {
        return; // offline, every keystroke has searched already
    }
    // Surrounding spaces are dropped; an empty query asks the directory nothing and only repeats
    // the hint.
    m_onlineQuery = m_typed.trimmed();
    if (m_onlineQuery.isEmpty()) {
        Note(text::kDirectoryPressEnter);
        return;
    }
    m_found.clear();
    m_selectedRow = 0;
    EnableStationButtons(false);
    m_view.ShowDirectoryRows({}, false);
    RequestPage(0);
}

void StationFinder::ListEnd() {
    // m_loading keeps scrolling from requesting the same page twice while one is pending; after an
    // error m_more is false, so paging stops.
    if (m_online && m_more && !m_loading) {
        RequestPage(m_nextOffset);
    }
}

// Every request gets a new number, and only the newest one's answer is shown. Offset 0 replaces
// the rows, while a later offset appends to them.
void StationFinder::RequestPage(int offset) {
    m_loading = true;
    Note(text::kDirectorySearching);
    const quint64 request = ++m_request;
    const bool append = offset > 0;
    m_commandCentre.Directory().Search(
        m_onlineQuery, offset, m_view.Object(),
        [this, request, append](const DirectoryPage &page) { OnPage(request, page, append); });
}

void StationFinder::OnPage(quint64 request, const DirectoryPage &page, bool append) {
    if (request != m_request) {
        return;
    }
    m_loading = false;
    // An error stops paging, and the rows already listed stay.
    if (!page.error.isEmpty()) {
        m_more = false;
        Note(text::kDirectoryUnreachable.arg(page.error));
        return;
    }
    m_more = page.more;
    m_nextOffset = page.next;
    // Reread on every page, so a station added from an earlier page is marked as on the playlist.
    m_stored.clear();
    m_commandCentre.Stations().GetDirectoryStations(m_stored);
    QList<DirectoryRow> rows;
    StationAccess &stations = m_commandCentre.Stations();
    for (const DirectoryStation &station : page.stations) {
        // A later page may repeat a station when the votes moved meanwhile.
        const bool listed =
            std::any_of(m_found.cbegin(), m_found.cend(),
                        [&station](const DirectoryStation &s) { return s.uuid == station.uuid; });
        // Skipping the repeat keeps the view's rows aligned with m_found by index. For example, a
        // station that was row 3 on page one and appears again on page two is not appended a
        // second time.
        if (listed) {
            continue;
        }
        CRadioSet stored;
        // Only a uuid the user already keeps is read back; otherwise stored stays as constructed.
        if (const qint32 radioId = m_stored.value(station.uuid); radioId != 0) {
            stations.GetStation(radioId, stored);
        }
        m_found.append(station);
        rows.append(RowOf(station, stored.Playlist != 0));
    }
    m_view.ShowDirectoryRows(rows, append);
    if (m_found.isEmpty()) {
        Note(text::kDirectoryNothingFound);
    } else {
        // The count covers every row found so far, not just this page.
        Note((m_more ? text::kDirectoryFoundMore : text::kDirectoryFound).arg(m_found.size()));
    }
}

// Taken over as an imported station is: marked as the user's, its uuid kept, its tags and
// country read against the database's genres and countries; then put on the playlist.
void StationFinder::AddDirectoryStation(int row) {
    if (row < 0 || row >= m_found.size()) {
        return;
    }
    const DirectoryStation &found = m_found.at(row);
    StationAccess &stations = m_commandCentre.Stations();
    // The lookups let FromEntry match the entry's tags and country to the database's genres and
    // countries.
    stationlist::Lookups lookups;
    stations.GetGenres(lookups.genres);
    stations.GetCountries(lookups.countries);
    std::optional<CRadioSet> station = stationlist::FromEntry(found.entry, lookups);
    PlaylistEntries entries;
    // A playlist that cannot be read counts as empty, so NextPlaylistId starts from nothing.
    if (stations.LoadPlaylist(entries) != kDbSuccess) {
        entries.clear();
    }
    qint32 radioId = 0;
    if (station) {
        station->Playlist = 1;
        stations.AddStation(*station, radioId);
    }
    // radioId is still 0 when the entry could not be read or the station was not stored; then
    // nothing goes on the playlist.
    if (radioId == 0) {
        Messages::Inform(text::kDirectoryAddFailed);
        return;
    }
    stations.AddPlaylistEntry({radioId, NextPlaylistId(entries)});
    // Recorded so that later pages mark this uuid as stored.
    m_stored.insert(found.uuid, radioId);
    // Dropping the index makes the next name search reread the names, the new station included.
    m_index.Clear();
    m_onPlaylist = true;
    m_view.SetControlText(finder::kPlaylistButton, text::kRemoveFromPlaylist);
    m_view.SetRowOnPlaylist(row, true);
}

int StationFinder::PlayDirectoryStation(int row) {
    if (row < 0 || row >= m_found.size()) {
        return kNoStation;
    }
    // Empty lookups: the station plays as the directory gives it, without matching it to the
    // database. The finder itself receives the play status.
    const std::optional<CRadioSet> station = stationlist::FromEntry(m_found.at(row).entry, {});
    if (!station) {
        return kNoStation;
    }
    return m_commandCentre.PlayUnlisted(*station, this);
}

} // namespace quarvel
