// The finder's search by name, offline over the database and online in the community directory
// (a local stand-in of it), driven through the dialog.

#include "FinderDialogTest.h"
#include "LocalDirectoryServer.h"

#include "platform/ProductTexts.h"
#include "platform/SettingsTexts.h"
#include "player/app/FinderTexts.h"
#include "stationdb/UserStation.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QScrollBar>
#include <QSettings>

namespace quarvel {
namespace {

using testing::DirectoryEntry;
using testing::FinderDialogTest;
using testing::LocalDirectoryServer;

// Fixture over the finder dialog. It adds an accented station, types into the search field,
// switches to the online directory and reads back the directory rows. Each test opens the dialog
// itself before using these helpers.
class StationSearchTest : public FinderDialogTest {
protected:
    // Opens the dialog and stores one extra station, a copy of fixture station 7 renamed with an
    // accented letter, so an unaccented query can be checked against it.
    void OpenWithAccents() {
        Open();
        CRadioSet bouake = testing::FinderFixture::Station(7);
        bouake.StationName = QStringLiteral("Bouaké Info");
        bouake.StreamURL = QStringLiteral("http://127.0.0.1:9/bouake");
        ASSERT_EQ(m_centre->Stations().AddStation(bouake), kDbSuccess);
    }
    QLineEdit *Field() const { return qobject_cast<QLineEdit *>(Control(finder::kSearchField)); }
    // Clears the field first so each call replaces the query instead of appending to it, then
    // sends the text key by key as a user would type it.
    void Type(const QString &typed) {
        Field()->clear();
        QTest::keyClicks(Field(), typed);
    }
    // Points the directory servers setting at the given base address, then ticks the online box;
    // ticking alone sends no request, as the first online test checks.
    void GoOnline(const QString &server) {
        QSettings(text::kOrganisation, text::kApplication).setValue(text::kDirectoryServersSetting, server);
        qobject_cast<QCheckBox *>(Control(finder::kOnlineCheck))->setChecked(true);
    }
    // Return starts the directory search. The wait ends once the note no longer starts with
    // Searching, which covers both results and a failure, and fails the test after 20 seconds.
    void SearchOnline(const QString &typed) {
        Type(typed);
        QTest::keyClick(Field(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return !Text(finder::kSearchNote).startsWith(QStringLiteral("Searching")); }, 20000));
    }
    // Names of the model's directory rows, in the model's order.
    QStringList DirectoryNames() const {
        QStringList names;
        for (const DirectoryRow &row : m_dialog->Model().DirectoryRows()) {
            names.append(row.name);
        }
        return names;
    }
};

TEST_F(StationSearchTest, TypingFiltersByNameWithinTheChoiceOrAcrossAllAndEscapeGoesBack) {
    OpenWithAccents();
    EXPECT_EQ(Field()->accessibleName(), QStringLiteral("Search stations"));
    EXPECT_EQ(Text(finder::kOnlineCheck), QStringLiteral("Search online (radio-browser.info)"));

    // Nothing chosen: across every listed station, by name order; Charlie (not WMP) never.
    Type(QStringLiteral("bouake"));
    // Matches although the stored name has an accent and a capital, so the comparison ignores
    // both.
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Bouaké Info")});
    EXPECT_TRUE(Enabled(finder::kStationList));
    // One letter matches anywhere in a name and in either case: Bouaké Info, Bravo, Echo, Foxtrot,
    // Golf and Hotel each hold an o.
    Type(QStringLiteral("O"));
    EXPECT_EQ(Names(),
              (QStringList{QStringLiteral("Bouaké Info"), QStringLiteral("Bravo"), QStringLiteral("Echo"),
                           QStringLiteral("Foxtrot"), QStringLiteral("Golf"), QStringLiteral("Hotel")}));
    Type(QStringLiteral("charlie"));
    EXPECT_TRUE(Names().isEmpty());

    // Within a country: only its stations.
    Click(finder::kCountryRadio);
    Choose(finder::kMainCombo, QStringLiteral("Norway"));
    // With a country chosen, the same kind of query runs over Norway's stations only.
    Type(QStringLiteral("a"));
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Alpha FM"), QStringLiteral("Bravo")}));
    Type(QStringLiteral("alpha fm"));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Alpha FM")});
    ClickRow(0);
    EXPECT_TRUE(Enabled(finder::kPlaylistButton));
    Click(finder::kPlaylistButton); // the search's rows act as the browser's
    EXPECT_EQ(Playlist(), (PlaylistEntries{{1, 1}}));

    // Escape: back to the country's list, which knows the change.
    QTest::keyClick(Field(), Qt::Key_Escape);
    EXPECT_TRUE(Field()->text().isEmpty());
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Alpha FM"), QStringLiteral("Bravo")}));
    // The first row already shows the playlist add made from the search results.
    EXPECT_TRUE(m_dialog->Model().Rows().front().onPlaylist);
    // Escape is taken by the field and does not close the dialog.
    EXPECT_TRUE(m_dialog->isVisible());

    // Back at the prompt, an empty field lists nothing, as before.
    Choose(finder::kMainCombo, QStringLiteral(" Select a Country here"));
    EXPECT_TRUE(Names().isEmpty());
    EXPECT_FALSE(Enabled(finder::kStationList));
}

TEST_F(StationSearchTest, OnlineResultsArePlayedAsTheyAreAndAddedOnceAsTheUsersOwn) {
    QJsonArray stations;
    stations.append(DirectoryEntry(QStringLiteral("uuid-a"), QStringLiteral("Jazz Alpha"),
                                   QStringLiteral("http://127.0.0.1:9/alpha"), 50));
    QJsonObject failed = DirectoryEntry(QStringLiteral("uuid-b"), QStringLiteral("Jazz Bravo"),
                                        QStringLiteral("https://127.0.0.1:9/bravo"), 10);
    // This entry's stream uses https and its last check failed; only Jazz Alpha is expected back.
    failed.insert(QStringLiteral("lastcheckok"), 0);
    stations.append(failed);
    LocalDirectoryServer server(stations);
    ASSERT_TRUE(server.IsRunning());
    Open();
    GoOnline(server.BaseAddress());
    EXPECT_TRUE(server.Requests().isEmpty()); // nothing is sent before the user searches

    SearchOnline(QStringLiteral("jazz"));
    EXPECT_EQ(DirectoryNames(),
              (QStringList{QStringLiteral("Jazz Alpha")})); // broken hidden by the directory
    const DirectoryRow row = m_dialog->Model().DirectoryRows().front();
    // None of these three were passed to DirectoryEntry, so they come from its defaults or the
    // server's reply.
    EXPECT_EQ(row.codec, QStringLiteral("MP3"));
    EXPECT_EQ(row.bitrate, 128);
    EXPECT_EQ(row.country, QStringLiteral("Norway"));
    // The bitrate column shows the number with its unit.
    EXPECT_EQ(
        m_dialog->Model().data(m_dialog->Model().index(0, StationListModel::kDirectoryBitrate)).toString(),
        QStringLiteral("128 kbit/s"));

    ClickRow(0);
    EXPECT_TRUE(Enabled(finder::kTestPlayButton));
    // Edit and Delete stay off for a directory row, since it is not a stored station.
    EXPECT_FALSE(Enabled(finder::kEditButton));
    EXPECT_FALSE(Enabled(finder::kDeleteButton));
    Click(finder::kTestPlayButton);
    // Test play opens the URL exactly as the directory gave it.
    EXPECT_EQ(m_stream->calls.last(), QStringLiteral("Open http://127.0.0.1:9/alpha"));
    // The finder also tells the directory of the play, once, by the station's uuid; the request
    // arrives asynchronously, hence the wait.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return server.Count(QStringLiteral("/json/url/uuid-a")) == 1; }, 10000));
    // Reporting playing makes the second click act as Stop Play, and the idle report leaves the
    // state clear before the add.
    Report(kStatePlaying);
    Click(finder::kTestPlayButton); // Stop Play
    Report(kStateIdle);

    Click(finder::kPlaylistButton);
    EXPECT_EQ(Text(finder::kPlaylistButton), QStringLiteral("Remove from Playlist"));
    EXPECT_TRUE(m_dialog->Model().DirectoryRows().front().onPlaylist);
    const PlaylistEntries playlist = Playlist();
    ASSERT_EQ(playlist.size(), 1);
    // The playlist entry points at a newly stored station carrying the directory's name, URL,
    // genre and uuid, marked as the user's own.
    const CRadioSet added = Stored(playlist.front().RadioID);
    EXPECT_EQ(added.StationName, QStringLiteral("Jazz Alpha"));
    EXPECT_EQ(added.StreamURL, QStringLiteral("http://127.0.0.1:9/alpha"));
    EXPECT_EQ(added.GenreOne, QStringLiteral("Jazz"));
    // By its code, in the database's spelling (the fixture holds "NORWAY" as well).
    EXPECT_EQ(added.Country.compare(QStringLiteral("Norway"), Qt::CaseInsensitive), 0);
    EXPECT_TRUE(IsUserStation(added));
    EXPECT_EQ(DirectoryUuid(added), QStringLiteral("uuid-a"));

    // Found again: it is the stored station, not a second one.
    SearchOnline(QStringLiteral("jazz"));
    // The second search marks the row as already on the playlist, and the store still holds a
    // single directory station.
    EXPECT_TRUE(m_dialog->Model().DirectoryRows().front().onPlaylist);
    ClickRow(0);
    EXPECT_EQ(Text(finder::kPlaylistButton), QStringLiteral("Remove from Playlist"));
    QHash<QString, qint32> directoryStations;
    m_centre->Stations().GetDirectoryStations(directoryStations);
    EXPECT_EQ(directoryStations.size(), 1);
}

TEST_F(StationSearchTest, MorePagesComeOnScrollingToTheEnd) {
    QJsonArray stations;
    // 130 entries are more than the 100 rows of the first page, so a second request is needed.
    for (int i = 1; i <= 130; ++i) {
        stations.append(DirectoryEntry(QStringLiteral("uuid-%1").arg(i), QStringLiteral("Rock %1").arg(i),
                                       QStringLiteral("http://127.0.0.1:9/%1").arg(i), i));
    }
    LocalDirectoryServer server(stations);
    ASSERT_TRUE(server.IsRunning());
    Open();
    GoOnline(server.BaseAddress());
    SearchOnline(QStringLiteral("rock"));
    ASSERT_EQ(DirectoryNames().size(), 100);
    // The note tells the user that more results come by scrolling.
    EXPECT_TRUE(Text(finder::kSearchNote).contains(QStringLiteral("scroll down")));

    QScrollBar *bar = m_dialog->List()->verticalScrollBar();
    // The list lays its rows out on its own time: a user scrolls once the bar has its range.
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->maximum() > 0; }, 10000));
    // Scrolling to the bottom fetches the next page, which appends the remaining 30 rows.
    bar->setValue(bar->maximum());
    EXPECT_TRUE(QTest::qWaitFor([this] { return DirectoryNames().size() == 130; }, 20000));
    // Rock 1, the entry with the lowest fourth argument, ends the list; two search requests are
    // made in all, one per page.
    EXPECT_EQ(DirectoryNames().back(), QStringLiteral("Rock 1"));
    EXPECT_EQ(server.Count(QStringLiteral("/json/stations/search")), 2);
}

TEST_F(StationSearchTest, AnUnreachableDirectoryIsSaidInTheFinderAndOfflineSearchGoesOn) {
    Open();
    // A refused address makes the search fail. SearchOnline's wait still ends, because the note
    // changes from Searching to the failure text.
    GoOnline(testing::RefusingAddress());
    SearchOnline(QStringLiteral("jazz"));
    EXPECT_TRUE(
        Text(finder::kSearchNote).startsWith(QStringLiteral("radio-browser.info could not be reached")));
    EXPECT_TRUE(Control(finder::kSearchNote)->isVisible());
    EXPECT_TRUE(m_messages.Texts().isEmpty()); // said in the finder, not in a box

    // Unticking the box hides the note and returns to the offline search, with the field's text
    // kept.
    qobject_cast<QCheckBox *>(Control(finder::kOnlineCheck))->setChecked(false);
    EXPECT_FALSE(Control(finder::kSearchNote)->isVisible());
    EXPECT_EQ(Names(), QStringList{}); // "jazz" names no station of the fixture
    Type(QStringLiteral("golf"));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Golf")});
}

} // namespace
} // namespace quarvel
