/*
 * Drives the station finder dialog over a FinderView, fetching every list through the command
 * centre's StationAccess. The user picks genre or country mode, and each choice refills m_results
 * before ShowResults draws it. Country searches chain: the whole country's ids are kept in
 * m_countryResults, a state filters those into m_stateResults, and a city filters m_stateResults
 * again, so each narrowing step needs the list the earlier step kept. m_selectedRow stores the
 * view's row plus one, so 0 means nothing is selected. A test play moves from Idle to Connecting
 * to Running; OnPlayStatus advances it, and the other controls stay locked until it ends.
 */
#include "StationFinder.h"

#include "FinderBusyScope.h"
#include "FinderTexts.h"

#include "platform/Messages.h"
#include "player/app/CKestoCommandCentre.h"

#include <QCollator>

#include <algorithm>
#include <array>

namespace quarvel {

namespace {

// The four buttons that act on a selected row; EnableStationButtons switches them together.
constexpr std::array kStationButtons{finder::kPlaylistButton, finder::kTestPlayButton, finder::kEditButton,
                                     finder::kDeleteButton};
// Everything a test play locks while it connects and runs; Test Play itself is handled apart.
constexpr std::array kTestPlayLocked{finder::kGenreRadio,     finder::kCountryRadio, finder::kMainCombo,
                                     finder::kStateCombo,     finder::kCityCombo,    finder::kStationList,
                                     finder::kPlaylistButton, finder::kAddButton,    finder::kEditButton,
                                     finder::kDeleteButton,   finder::kCloseButton,  finder::kSearchField,
                                     finder::kOnlineCheck,    finder::kSearchButton};

bool SameIgnoringCase(const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The index of the item equal to `value` without regard to letter case, 0 (the prompt) when none.
int FindItem(const QStringList &items, const QString &value) {
    // The loop starts at 1, so the prompt is never matched by value. For example, in {prompt,
    // "Jazz", "Rock"} the value "rock" gives 2, and "Blues" gives 0.
    if (value.isEmpty()) {
        return 0;
    }
    for (int i = 1; i < items.size(); ++i) {
        if (SameIgnoringCase(items.at(i), value)) {
            return i;
        }
    }
    return 0;
}

} // namespace

// The names are taken by value, so the caller's list is untouched. They are sorted by
// case-insensitive collation, and equal names keep their given order because the sort is stable.
// The prompt goes in front afterwards, so it is index 0 whatever its text.
QStringList PromptedList(const QString &prompt, QStringList names) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    names.prepend(prompt);
    return names;
}

// Countries with zero or fewer stations are dropped, and the rest are sorted by the given locale's
// collation. Two parallel lists are built: names for looking a choice up, and items for display
// with the count formatted for the locale. Index i names the same country in both lists.
CountryChoices CountryList(const QString &prompt, QList<CountryCount> countries, const QLocale &locale) {
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    countries.removeIf([](const CountryCount &country) { return country.stations <= 0; });
    std::stable_sort(countries.begin(), countries.end(),
                     [&collator](const CountryCount &a, const CountryCount &b) {
                         return collator.compare(a.name, b.name) < 0;
                     });
    // Both lists start with the prompt, so every index matches the combo's row.
    CountryChoices choices{{prompt}, {prompt}};
    for (const CountryCount &country : countries) {
        choices.names.append(country.name);
        choices.items.append(text::kCountryWithCount.arg(country.name, locale.toString(country.stations)));
    }
    return choices;
}

// The highest id plus one: an empty list gives 1, and ids {3, 7} give 8. Gaps left by removed
// entries are not reused.
qint32 NextPlaylistId(const PlaylistEntries &entries) {
    qint32 highest = 0;
    for (const CPlaylistSet &entry : entries) {
        highest = std::max(highest, entry.PlaylistID);
    }
    return highest + 1;
}

StationFinder::StationFinder(CKestoCommandCentre &commandCentre, FinderView &view, qint32 playingRadioId,
                             EditorRunner editor)
    : m_commandCentre(commandCentre)
    , m_view(view)
    , m_playingRadioId(playingRadioId)
    , m_editor(std::move(editor)) {}

QObject *StationFinder::ReceiverObject() {
    return m_view.Object();
}

// Before any mode is chosen, the refine text, the state and city boxes, the list, Search and the
// station buttons are all disabled.
void StationFinder::Init() {
    m_view.SetControlText(finder::kTestPlayButton, text::kTestPlay);
    for (const int id : {finder::kRefineText, finder::kStateCombo, finder::kCityCombo, finder::kStationList,
                         finder::kSearchButton}) {
        m_view.EnableControl(id, false);
    }
    EnableStationButtons(false);
}

void StationFinder::EnableStationButtons(bool enable) {
    for (const int id : kStationButtons) {
        m_view.EnableControl(id, enable);
    }
}

// Clears the results but always leaves the mode and the remembered choices; it disables the refine
// text and the state and city boxes even in online mode.
void StationFinder::ResetList() {
    for (const int id : {finder::kRefineText, finder::kStateCombo, finder::kCityCombo}) {
        m_view.EnableControl(id, false);
    }
    m_results.clear();
    if (m_online) {
        return; // the list holds the directory's answer
    }
    // Only when offline does it also clear the buttons and the drawn list.
    EnableStationButtons(false);
    ShowResults();
    // A search by name goes on over all stations while no country or genre is chosen.
    m_view.EnableControl(finder::kStationList, !m_nameQuery.IsEmpty());
}

void StationFinder::GenreMode() {
    ResetList();
    // The genre list is fetched on the first switch to genre mode and kept; later switches reuse
    // it.
    if (m_genreItems.isEmpty()) {
        QStringList genres;
        m_commandCentre.Stations().GetGenres(genres);
        m_genreItems = PromptedList(text::kSelectGenre, genres);
    }
    m_mode = Mode::Genre;
    // The greyed boxes would go on naming the last country's state and city.
    m_view.FillCombo(finder::kStateCombo, {});
    m_view.FillCombo(finder::kCityCombo, {});
    m_view.FillCombo(finder::kMainCombo, m_genreItems);
    // Restores the remembered genre. Index 0 means none was remembered or it is no longer listed,
    // and the list is then left empty.
    const int index = FindItem(m_genreItems, m_genre);
    if (index == 0) {
        return;
    }
    BusyScope busy(m_view);
    m_view.SelectComboItem(finder::kMainCombo, index);
    m_view.EnableControl(finder::kStationList, true);
    m_results.clear();
    m_commandCentre.Stations().FindByGenre(m_genre, m_results);
    ShowResults();
}

void StationFinder::CountryMode() {
    ResetList();
    if (m_countryItems.isEmpty()) {
        QList<CountryCount> countries;
        m_commandCentre.Stations().GetListedCountries(countries);
        // The display texts and the bare names are both cached for later entries into country
        // mode.
        CountryChoices choices = CountryList(text::kSelectCountry, countries);
        m_countryItems = std::move(choices.items);
        m_countryNames = std::move(choices.names);
    }
    m_mode = Mode::Country;
    m_view.FillCombo(finder::kMainCombo, m_countryItems);
    // The list holds each spelling the stations use, so a country is found as it was chosen.
    const int index =
        m_country.isEmpty() ? 0 : std::max(0, static_cast<int>(m_countryNames.indexOf(m_country)));
    if (index == 0) {
        return;
    }
    BusyScope busy(m_view);
    m_view.SelectComboItem(finder::kMainCombo, index);
    m_view.EnableControl(finder::kStationList, true);
    ChooseCountry();
}

// The remembered country's states, and all its stations: the state and city lists start at their
// prompts, so a remembered state or city would narrow a list that no longer shows it.
void StationFinder::ChooseCountry() {
    // Any remembered state and city are cleared, along with the state's filtered ids, before the
    // new country's lists are fetched.
    m_state.clear();
    m_city.clear();
    m_stateResults.clear();
    m_cityItems.clear();
    m_view.FillCombo(finder::kCityCombo, {});
    m_view.EnableControl(finder::kCityCombo, false);

    QStringList states;
    m_commandCentre.Stations().GetStates(m_country, states);
    // A country without states leaves the refine text and the state box disabled and empty.
    if (!states.isEmpty()) {
        m_view.EnableControl(finder::kRefineText, true);
        m_view.EnableControl(finder::kStateCombo, true);
        m_stateItems = PromptedList(text::kSelectState, states);
        m_view.FillCombo(finder::kStateCombo, m_stateItems);
    } else {
        m_stateItems.clear();
        m_view.FillCombo(finder::kStateCombo, {});
        m_view.EnableControl(finder::kRefineText, false);
        m_view.EnableControl(finder::kStateCombo, false);
    }
    m_results.clear();
    m_commandCentre.Stations().FindByCountry(m_country, m_results);
    // Keeps the whole country's ids, so a later state choice filters from the full country and not
    // from a list already narrowed.
    m_countryResults = m_results;
    ShowResults();
}

void StationFinder::MainChoice(int index) {
    BusyScope busy(m_view);
    EnableStationButtons(false);
    // In country mode the combo shows "name (count)" texts, so the bare names list is indexed
    // instead. Both lists share indices.
    const QStringList &items = m_mode == Mode::Genre ? m_genreItems : m_countryNames;
    if (m_mode == Mode::None || index < 0 || index >= items.size()) {
        return;
    }
    // Choosing the prompt forgets the choice; in country mode the state and city are forgotten
    // with it.
    if (index == 0) {
        if (m_mode == Mode::Genre) {
            m_genre.clear();
        } else {
            m_country.clear();
            m_state.clear();
            m_city.clear();
        }
        ResetList();
        return;
    }
    m_view.EnableControl(finder::kStationList, true);
    const QString &chosen = items.at(index);
    if (m_mode == Mode::Genre) {
        // A genre compares without regard to case, so choosing the same genre again does not
        // search again. A country compares exactly.
        if (!SameIgnoringCase(chosen, m_genre)) {
            m_genre = chosen;
            m_results.clear();
            m_commandCentre.Stations().FindByGenre(m_genre, m_results);
            ShowResults();
        }
    } else if (chosen != m_country) {
        m_country = chosen;
        ChooseCountry();
    }
}

// States and cities are told apart by letter case in the database, so "Oslo" and "oslo" are two
// choices here, unlike countries and genres, whose lists hold each name once.
void StationFinder::StateChoice(int index) {
    // Applies only in country mode; an index outside the state list does nothing.
    if (m_mode != Mode::Country || index < 0 || index >= m_stateItems.size()) {
        return;
    }
    BusyScope busy(m_view);
    // Back to the prompt: Refresh rebuilds the whole country's list from the database, and the
    // city box empties.
    if (index == 0) {
        m_state.clear();
        m_city.clear();
        m_view.FillCombo(finder::kCityCombo, {});
        m_view.EnableControl(finder::kCityCombo, false);
        Refresh();
        ShowResults();
        return;
    }
    const QString &chosen = m_stateItems.at(index);
    // Choosing the current state again keeps its city list and results.
    if (chosen == m_state) {
        return;
    }
    m_state = chosen;
    m_city.clear();
    QStringList cities;
    m_commandCentre.Stations().GetCities(m_state, cities);
    if (!cities.isEmpty()) {
        m_view.EnableControl(finder::kCityCombo, true);
        m_cityItems = PromptedList(text::kSelectCity, cities);
        m_view.FillCombo(finder::kCityCombo, m_cityItems);
    } else {
        m_cityItems.clear();
        m_view.FillCombo(finder::kCityCombo, {});
        m_view.EnableControl(finder::kCityCombo, false);
    }
    m_results.clear();
    // Filters from the whole country, never from m_results, which may already hold a city's
    // stations.
    m_commandCentre.Stations().FilterByState(m_countryResults, m_state, m_results);
    // Kept so that a city choice can narrow from the whole state.
    m_stateResults = m_results;
    ShowResults();
}

void StationFinder::CityChoice(int index) {
    if (m_mode != Mode::Country || index < 0 || index >= m_cityItems.size()) {
        return;
    }
    BusyScope busy(m_view);
    if (index == 0) {
        m_city.clear();
        Refresh();
        ShowResults();
        return;
    }
    const QString &chosen = m_cityItems.at(index);
    if (chosen == m_city) {
        return;
    }
    m_city = chosen;
    m_results.clear();
    // Filters from m_stateResults, so switching from one city to another starts from the whole
    // state rather than from the last city's few stations.
    m_commandCentre.Stations().FilterByCity(m_stateResults, m_city, m_results);
    ShowResults();
}

// Runs the current search again after the database changed. The city is applied too, so the list
// always matches what the three boxes show.
void StationFinder::Refresh() {
    BusyScope busy(m_view);
    StationAccess &stations = m_commandCentre.Stations();
    m_index.Clear();
    m_results.clear();
    if (m_mode == Mode::Genre) {
        stations.FindByGenre(m_genre, m_results);
        return;
    }
    if (m_mode != Mode::Country) {
        return;
    }
    stations.FindByCountry(m_country, m_results);
    m_countryResults = m_results;
    if (m_state.isEmpty()) {
        return;
    }
    m_results.clear();
    stations.FilterByState(m_countryResults, m_state, m_results);
    m_stateResults = m_results;
    if (!m_city.isEmpty()) {
        m_results.clear();
        stations.FilterByCity(m_stateResults, m_city, m_results);
    }
}

// A directory station counts as the user's stored one once it was added.
qint32 StationFinder::SelectedRadioId() const {
    // Online, the row maps to a directory entry's uuid, which m_stored turns into a station id, or
    // 0 when it is not stored. Offline, m_shown holds the ids in row order. value() gives 0 for a
    // row out of range.
    if (m_selectedRow == 0) {
        return 0;
    }
    if (m_online) {
        return m_stored.value(m_found.value(m_selectedRow - 1).uuid, 0);
    }
    return m_shown.value(m_selectedRow - 1, 0);
}

void StationFinder::ReadOnPlaylist(qint32 radioId) {
    CRadioSet station;
    m_commandCentre.Stations().GetStation(radioId, station);
    // A nonzero Playlist column means the station is on the playlist, and the button text follows
    // it.
    m_onPlaylist = station.Playlist != 0;
    m_view.SetControlText(finder::kPlaylistButton,
                          m_onPlaylist ? text::kRemoveFromPlaylist : text::kAddToPlaylist);
}

void StationFinder::RowClick(int row) {
    // A row out of range, such as a click below the last row, turns the station buttons off.
    if (row < 0 || row >= RowCount()) {
        EnableStationButtons(false);
        return;
    }
    // Stored one above the view's row, so 0 keeps meaning that nothing is selected.
    m_selectedRow = row + 1;
    EnableStationButtons(true);
    const qint32 radioId = SelectedRadioId();
    if (m_online) {
        // The directory's stations are the directory's to change.
        m_view.EnableControl(finder::kEditButton, false);
        m_view.EnableControl(finder::kDeleteButton, false);
    }
    if (radioId != 0) {
        ReadOnPlaylist(radioId);
    } else {
        m_onPlaylist = false;
        m_view.SetControlText(finder::kPlaylistButton, text::kAddToPlaylist);
    }
    m_view.SelectRow(row);
    m_view.SetControlText(finder::kTestPlayButton, text::kTestPlay);
}

// After the list was rebuilt: the same row number is marked again, and the buttons act on the
// station that now stands there; a row that no longer exists leaves nothing selected.
void StationFinder::Reselect() {
    if (m_selectedRow == 0) {
        return;
    }
    // With row 5 selected and only 3 rows left, the selection is cleared and the station buttons
    // go off.
    if (m_selectedRow > RowCount()) {
        m_selectedRow = 0;
        EnableStationButtons(false);
        return;
    }
    m_view.SelectRow(m_selectedRow - 1);
    if (const qint32 radioId = SelectedRadioId(); radioId != 0) {
        ReadOnPlaylist(radioId);
    }
}

void StationFinder::PlaylistButton() {
    const qint32 radioId = SelectedRadioId();
    if (radioId == 0) {
        // An unstored directory station is first added to the catalogue.
        if (m_online && m_selectedRow > 0) {
            AddDirectoryStation(m_selectedRow - 1);
        }
        return;
    }
    // The station now playing may not be added to or taken off the playlist.
    if (radioId == m_playingRadioId) {
        Messages::Inform(text::kPlaylistStationPlaying);
        return;
    }
    StationAccess &stations = m_commandCentre.Stations();
    CRadioSet station;
    stations.GetStation(radioId, station);
    const int row = m_selectedRow - 1;
    if (m_onPlaylist) {
        station.Playlist = 0;
        stations.RemovePlaylistEntry(radioId);
        PlaylistEntries entries;
        // After removing the entry, the remaining entries are renumbered and saved again, but only
        // when the playlist loads.
        if (stations.LoadPlaylist(entries) == kDbSuccess) {
            stations.SavePlaylist(RenumberPlaylist(entries));
        }
        m_onPlaylist = false;
        m_view.SetControlText(finder::kPlaylistButton, text::kAddToPlaylist);
        m_view.SetRowOnPlaylist(row, false);
    } else {
        PlaylistEntries entries;
        // A failed load counts as an empty playlist, so the new entry gets id 1.
        if (stations.LoadPlaylist(entries) != kDbSuccess) {
            entries.clear();
        }
        station.Playlist = 1;
        stations.AddPlaylistEntry({radioId, NextPlaylistId(entries)});
        m_onPlaylist = true;
        m_view.SetControlText(finder::kPlaylistButton, text::kRemoveFromPlaylist);
        m_view.SetRowOnPlaylist(row, true);
    }
    m_index.SetOnPlaylist(radioId, m_onPlaylist);
    // The station's Playlist column is written last, in both branches, whatever the entry writes
    // returned.
    stations.UpdateStation(station);
}

void StationFinder::EnableTestPlayControls(bool enable) {
    // Disabling locks every control in kTestPlayLocked. Enabling turns them all on and then
    // switches off the ones below that have nothing to do.
    for (const int id : kTestPlayLocked) {
        m_view.EnableControl(id, enable);
    }
    if (!enable) {
        return;
    }
    // The state and city boxes come back only where they have something to offer: an empty box
    // that could be opened would narrow nothing.
    const bool states = m_mode == Mode::Country && !m_country.isEmpty() && !m_stateItems.isEmpty();
    m_view.EnableControl(finder::kStateCombo, states);
    m_view.EnableControl(finder::kCityCombo, states && !m_state.isEmpty() && !m_cityItems.isEmpty());
    m_view.EnableControl(finder::kSearchButton, m_online);
    if (m_online) {
        m_view.EnableControl(finder::kEditButton, false);
        m_view.EnableControl(finder::kDeleteButton, false);
    }
}

// Refused when there is no selection, or while the player itself is playing a station; the playing
// id is fixed when the finder is made.
void StationFinder::TestPlayButton() {
    if (m_selectedRow == 0) {
        return;
    }
    if (m_playingRadioId != 0) {
        Messages::Inform(text::kTestPlayRefused);
        return;
    }
    // A second press while running stops the play; a press while connecting is ignored.
    if (m_testPlay == TestPlay::Running) {
        m_commandCentre.Stop();
        return;
    }
    if (m_testPlay == TestPlay::Connecting) {
        return;
    }
    // The button itself stays disabled until OnPlayStatus reports playing or an end, or the start
    // fails.
    m_view.EnableControl(finder::kTestPlayButton, false);
    EnableTestPlayControls(false);
    m_view.ShowControl(finder::kFetchingText, true);
    m_view.SetControlText(finder::kTestPlayButton, text::kConnecting);
    m_testPlay = TestPlay::Connecting;
    qint32 radioId = SelectedRadioId();
    // An online row with no stored id is played from the directory; any other row plays by its
    // station id. Any result other than kCommandOk undoes the locks at once.
    const int started = m_online && radioId == 0 ? PlayDirectoryStation(m_selectedRow - 1)
                                                 : m_commandCentre.Play(radioId, this);
    if (started != kCommandOk) {
        FailTestPlay();
    }
}

void StationFinder::FailTestPlay() {
    // Set to Idle first, so OnPlayStatus ignores any notice that arrives later.
    m_testPlay = TestPlay::Idle;
    // The dialog says it failed before the box does: no "Connecting..." behind the box.
    m_view.SetControlText(finder::kTestPlayButton, text::kFailedToPlay);
    EnableTestPlayControls(true);
    m_view.ShowControl(finder::kFetchingText, false);
    const QString why = m_commandCentre.LastPlayFailure();
    // A known reason is appended after a blank line and ends with a full stop, for example the
    // failure text, a blank line, then "Timeout."
    Messages::Inform(why.isEmpty()
                         ? text::kFailedToConnectStation.Translated()
                         : text::kFailedToConnectStation + QStringLiteral("\n\n") + why + QLatin1Char('.'));
}

void StationFinder::EndTestPlay() {
    m_testPlay = TestPlay::Idle;
    m_view.SetControlText(finder::kTestPlayButton, text::kTestPlay);
    m_view.EnableControl(finder::kTestPlayButton, true);
    EnableTestPlayControls(true);
    m_view.ShowControl(finder::kFetchingText, false);
}

void StationFinder::OnPlayStatus(int status) {
    // Only a test play of this finder is followed; a late notice after a failed start changes
    // nothing.
    if (m_testPlay == TestPlay::Idle) {
        return;
    }
    switch (status) {
    case kPlayStatusPlaying:
        m_testPlay = TestPlay::Running;
        m_view.SetControlText(finder::kTestPlayButton, text::kStopPlay);
        m_view.EnableControl(finder::kTestPlayButton, true);
        m_view.ShowControl(finder::kFetchingText, false);
        break;
    case kPlayStatusBuffering:
        m_view.SetControlText(finder::kTestPlayButton, text::kBufferingButton);
        break;
    case kPlayStatusFailed:
        // The open failed after the play had started connecting.
        if (m_testPlay == TestPlay::Connecting) {
            FailTestPlay();
        }
        break;
    case kPlayStatusStopped:
    case kPlayStatusEnded:
        // A stream that runs out reports its end once and nothing after it, so the end frees the
        // dialog as a stop does; otherwise Close would stay disabled for good.
        EndTestPlay();
        break;
    default:
        break;
    }
}

void StationFinder::AddButton() {
    // -1 asks the editor for a new station. Only a true answer from the editor refreshes the list;
    // then the same row number is marked again.
    if (!m_editor || !m_editor(-1)) {
        return;
    }
    Refresh();
    ShowResults();
    Reselect();
}

void StationFinder::EditButton() {
    const qint32 radioId = SelectedRadioId();
    if (radioId == 0 || !m_editor || !m_editor(radioId)) {
        return;
    }
    Refresh();
    ShowResults();
    Reselect();
}

void StationFinder::DeleteButton() {
    const qint32 radioId = SelectedRadioId();
    if (radioId == 0) {
        return;
    }
    // The question defaults to No, and only Yes goes on; the playing station is refused only after
    // the user has confirmed.
    if (Messages::Ask(text::kConfirmDelete, MessageButtons::YesNo, MessageAnswer::No) != MessageAnswer::Yes) {
        return;
    }
    if (radioId == m_playingRadioId) {
        Messages::Inform(text::kDeletePlaying);
        return;
    }
    StationAccess &stations = m_commandCentre.Stations();
    // The station and its playlist entry are both removed. The selection is cleared because that
    // row no longer holds it.
    stations.DeleteStation(radioId);
    stations.RemovePlaylistEntry(radioId);
    Refresh();
    ShowResults();
    m_selectedRow = 0;
    EnableStationButtons(false);
}

bool StationFinder::CloseButton() {
    // A running test play is stopped. A connecting one is only set to Idle, so its later notices
    // are ignored. Closing is always allowed.
    if (m_testPlay == TestPlay::Running) {
        m_commandCentre.Stop();
    }
    m_testPlay = TestPlay::Idle;
    return true;
}

} // namespace quarvel
