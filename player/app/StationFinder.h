#pragma once

// The station finder's rules: search by country (narrowed by state and city) or by genre, by
// name within that choice or across all stations, or by name in the community directory online;
// put stations on the playlist or take them off, test-play one, and add, edit or delete stations
// through the editor. It reaches the database and the player only through the command centre and
// draws through a FinderView. User-interface thread only.

#include "player/app/CommandViews.h"
#include "player/app/DirectoryClient.h"
#include "player/app/FinderView.h"
#include "player/app/NameQuery.h"
#include "player/app/StationNameIndex.h"
#include "stationdb/CPlaylistSet.h"
#include "stationdb/CRadioSet.h"
#include "stationdb/StationDatabase.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

namespace quarvel {

class CKestoCommandCentre;

class StationFinder final : public PlayStatusReceiver {
public:
    // Runs the station editor for a RadioID (-1: a new station); true when it saved.
    using EditorRunner = std::function<bool(qint32 radioId)>;
    enum class Mode { None, Genre, Country };

    // playingRadioId: the station the main player plays, 0 when none; fixed while the finder lives.
    StationFinder(CKestoCommandCentre &commandCentre, FinderView &view, qint32 playingRadioId,
                  EditorRunner editor);

    void Init();
    void GenreMode();
    void CountryMode();
    // A user's choice in a combo box: the index of the item among those the finder filled in.
    void MainChoice(int index);
    void StateChoice(int index);
    void CityChoice(int index);
    // A click or Enter on a 0-based row; -1 for a click beside the rows.
    void RowClick(int row);
    void PlaylistButton();
    void TestPlayButton();
    void AddButton();
    void EditButton();
    void DeleteButton();
    // Stops a running test play. Always true: Close is the finder's one way out.
    bool CloseButton();

    // Search by name (StationFinderSearch.cpp). A change of the search field's text: offline,
    // the list shows at once the stations whose names match (NameQuery.h), within the chosen
    // country or genre when there is one, else among all; an empty text goes back to browsing.
    void SearchText(const QString &text);
    // Reads and folds every station's name for the search, once per finder (and again after the
    // stations changed). The dialog asks for it as soon as it shows, so that even the first
    // keystroke finds the names prepared.
    void PrepareIndex();

    // The community directory (StationFinderDirectory.cpp). The check box: online, the list
    // shows the directory's stations, asked for by Enter or the search button.
    void OnlineCheck(bool online);
    void SearchEnter();
    // The list was scrolled to its last rows: the directory's next page, when there is one.
    void ListEnd();

    // PlayStatusReceiver: posted by the command centre while a test play runs.
    void OnPlayStatus(int status) override;
    QObject *ReceiverObject() override;

    Mode SearchMode() const { return m_mode; }
    // The stations listed (the directory's are apart).
    const RadioIdList &Results() const { return m_shown; }
    bool Online() const { return m_online; }
    const QList<DirectoryStation> &DirectoryResults() const { return m_found; }
    int SelectedRow() const { return m_selectedRow; }
    bool TestPlaying() const { return m_testPlay == TestPlay::Running; }

private:
    enum class TestPlay { Idle, Connecting, Running };

    void ResetList();
    void EnableStationButtons(bool enable);
    void EnableTestPlayControls(bool enable);
    void ChooseCountry();
    void Refresh();
    void ShowResults();
    bool Chosen() const;
    int RowCount() const;
    // The directory.
    void RequestPage(int offset);
    void OnPage(quint64 request, const DirectoryPage &page, bool append);
    void Note(const QString &note);
    void AddDirectoryStation(int row);
    int PlayDirectoryStation(int row);
    void Reselect();
    void ReadOnPlaylist(qint32 radioId);
    void EndTestPlay();
    // The test play could not be opened: the button says so, then a box says why.
    void FailTestPlay();
    qint32 SelectedRadioId() const;

    CKestoCommandCentre &m_commandCentre;
    FinderView &m_view;
    const qint32 m_playingRadioId;
    EditorRunner m_editor;

    Mode m_mode = Mode::None;
    QString m_genre;
    QString m_country;
    QString m_state;
    QString m_city;
    QStringList m_genreItems;   // prompt first, then the sorted genres
    QStringList m_countryItems; // prompt first, then the sorted countries with their counts
    QStringList m_countryNames; // the same rows' names, as the stations hold them
    QStringList m_stateItems;
    QStringList m_cityItems;
    RadioIdList m_results;
    RadioIdList m_countryResults;
    RadioIdList m_stateResults;
    int m_selectedRow = 0; // 1-based, 0 = none
    bool m_onPlaylist = false;
    TestPlay m_testPlay = TestPlay::Idle;

    // Search by name.
    NameQuery m_nameQuery;
    QString m_typed;
    StationNameIndex m_index; // built on the first search, dropped when stations change
    RadioIdList m_shown;      // the rows listed: m_results, or those of it whose names match

    // The directory.
    bool m_online = false;
    QString m_onlineQuery;
    QList<DirectoryStation> m_found; // the rows listed while online
    QHash<QString, qint32> m_stored; // directory uuid -> RadioID of the user's stations
    int m_nextOffset = 0;
    bool m_more = false;
    bool m_loading = false;
    quint64 m_request = 0; // answers to an older request are dropped
};

// A combo box's items: the names sorted without regard to letter case, under the prompt.
QStringList PromptedList(const QString &prompt, QStringList names);

// The finder's country list: the countries that have stations, sorted by name as the locale
// sorts them ("Côte d'Ivoire" before "Czechia", "Åland" among the A's where the language says
// so), under the prompt. names holds the names, items what the list shows ("Norway (12)").
struct CountryChoices {
    QStringList names;
    QStringList items;
};
CountryChoices CountryList(const QString &prompt, QList<CountryCount> countries,
                           const QLocale &locale = QLocale());

// The PlaylistID for a station added to the end of the playlist. Higher than every entry's, so a
// gap left by a deleted station never gives two entries the same position.
qint32 NextPlaylistId(const PlaylistEntries &entries);

} // namespace quarvel
