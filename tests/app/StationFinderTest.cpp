// The station finder dialog offscreen, against a small fixture database, a fake stream and
// recorded message boxes.

#include "FinderDialogTest.h"

#include "platform/MessageRecorder.h"
#include "player/app/CKestoCommandCentre.h"
#include "player/stream/StreamCodes.h"
#include "player/ui/StationFinderDialog.h"
#include "player/ui/StationListModel.h"
#include "stationdb/StationDatabase.h"

#include "tests/app/CommandCentreFakes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quarvel {
namespace {

using testing::FakeLauncher;
using testing::FakeStream;
using testing::FinderDialogTest;
using testing::FinderFixture;

// Uses the FinderDialogTest helpers. Open takes the starting playlist entries and, where given,
// the id of the station the main player is playing.
class StationFinderTest : public FinderDialogTest {};

// A fresh finder has no search mode chosen, so only the mode radios, the main box, Add and Close
// work; the window also lacks a close button and system menu.
TEST_F(StationFinderTest, OpensWithOnlyTheChoiceAndAddEnabled) {
    Open();
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Get your favorite radio stations"));
    EXPECT_FALSE(m_dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(m_dialog->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    for (const int id :
         {finder::kRefineText, finder::kStateCombo, finder::kCityCombo, finder::kStationList,
          finder::kPlaylistButton, finder::kTestPlayButton, finder::kEditButton, finder::kDeleteButton}) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
    for (const int id : {finder::kCountryRadio, finder::kGenreRadio, finder::kMainCombo, finder::kAddButton,
                         finder::kCloseButton}) {
        EXPECT_TRUE(Enabled(id)) << id;
    }
    EXPECT_FALSE(Control(finder::kFetchingText)->isVisible());
    // Neither mode is chosen on open, so the country radio starts unchecked.
    EXPECT_TRUE(qobject_cast<QAbstractButton *>(Control(finder::kCountryRadio))->isChecked() == false);
    const QStringList headers{QStringLiteral("ID"),    QStringLiteral("Name."),      QStringLiteral("Freq."),
                              QStringLiteral("Genre"), QStringLiteral("Country"),    QStringLiteral("State"),
                              QStringLiteral("City"),  QStringLiteral("On Playlist")};
    // The columns fit their contents and headers (LayoutFitTest); the name takes what is left.
    for (int column = 0; column < headers.size(); ++column) {
        // Headers come in column order, and every column other than the name is narrower than the
        // name column.
        EXPECT_EQ(m_dialog->Model().headerData(column, Qt::Horizontal).toString(), headers.at(column));
        if (column != StationListModel::kName) {
            EXPECT_GT(m_dialog->List()->columnWidth(StationListModel::kName),
                      m_dialog->List()->columnWidth(column));
        }
    }
}

// A country to choose, an optional state and city, the station names then listed, and whether the
// refine text and state box come on for that country.
struct NarrowCase {
    const char *name;
    const char *country;
    const char *state; // empty: not chosen
    const char *city;
    QStringList names;
    bool narrowingEnabled;
};

class FinderNarrowingTest : public StationFinderTest, public ::testing::WithParamInterface<NarrowCase> {};

// The city box stays off until a state is chosen. The list is enabled while the playlist button
// stays off, because no row is selected yet.
TEST_P(FinderNarrowingTest, ListsTheCountrysStations) {
    const NarrowCase &c = GetParam();
    Open();
    Click(finder::kCountryRadio);
    Choose(finder::kMainCombo, QString::fromUtf8(c.country));
    EXPECT_EQ(Enabled(finder::kRefineText), c.narrowingEnabled);
    EXPECT_EQ(Enabled(finder::kStateCombo), c.narrowingEnabled);
    EXPECT_FALSE(Enabled(finder::kCityCombo));
    // An empty state or city string means that box is left untouched.
    if (*c.state != '\0') {
        Choose(finder::kStateCombo, QString::fromUtf8(c.state));
    }
    if (*c.city != '\0') {
        Choose(finder::kCityCombo, QString::fromUtf8(c.city));
    }
    EXPECT_EQ(Names(), c.names);
    EXPECT_TRUE(Enabled(finder::kStationList));
    EXPECT_FALSE(Enabled(finder::kPlaylistButton));
}

// Sweden has no states, so its narrowing stays off. An accented name with an apostrophe is matched
// as written at every level, down to Bouaké listing only Hotel.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinderNarrowingTest,
    ::testing::Values(
        NarrowCase{"CountryWithStates",
                   "Norway",
                   "",
                   "",
                   {QStringLiteral("Alpha FM"), QStringLiteral("Bravo")},
                   true},
        NarrowCase{
            "State", "Norway", "Oslo", "", {QStringLiteral("Alpha FM"), QStringLiteral("Bravo")}, true},
        NarrowCase{"City", "Norway", "Oslo", "Fornebu", {QStringLiteral("Bravo")}, true},
        // Vestland is offered for its MP3 station, which is never listed.
        NarrowCase{"StateOfAnUnlistedStation", "Norway", "Vestland", "", {}, true},
        NarrowCase{"CountryWithoutStates", "Sweden", "", "", {QStringLiteral("Echo")}, false},
        NarrowCase{"ApostropheAndAccents",
                   "Côte d'Ivoire",
                   "",
                   "",
                   {QStringLiteral("Foxtrot"), QStringLiteral("Golf"), QStringLiteral("Hotel")},
                   true},
        NarrowCase{"ApostropheAndAccentsNarrowed",
                   "Côte d'Ivoire",
                   "Vallée du Bandama",
                   "Bouaké",
                   {QStringLiteral("Hotel")},
                   true}),
    [](const ::testing::TestParamInfo<NarrowCase> &param) { return std::string(param.param.name); });

// Countries come from the stations the finder lists, each with its count: Denmark and NORWAY
// are in the Country table but no listed station names them (Charlie in Vestland is MP3).
TEST_F(StationFinderTest, ListsAreSortedUnderTheirPrompts) {
    Open();
    Click(finder::kCountryRadio);
    // Each prompt begins with a space and stays first. The countries follow, sorted and each with
    // its station count, so Côte d'Ivoire comes before Norway.
    EXPECT_EQ(Items(finder::kMainCombo),
              (QStringList{QStringLiteral(" Select a Country here"), QString::fromUtf8("Côte d'Ivoire (3)"),
                           QStringLiteral("Norway (2)"), QStringLiteral("Sweden (1)")}));
    Choose(finder::kMainCombo, QStringLiteral("Norway"));
    EXPECT_EQ(Items(finder::kStateCombo), (QStringList{QStringLiteral(" Select a State here"),
                                                       QStringLiteral("Oslo"), QStringLiteral("Vestland")}));
    Choose(finder::kStateCombo, QStringLiteral("Oslo"));
    EXPECT_EQ(Items(finder::kCityCombo), (QStringList{QStringLiteral(" Select a City here"),
                                                      QStringLiteral("Fornebu"), QStringLiteral("Oslo")}));
    // Switching to Genre mode lists genres and empties and disables the state and city boxes,
    // while the country choice is kept for the return to Country mode.
    Click(finder::kGenreRadio);
    EXPECT_EQ(Items(finder::kMainCombo), (QStringList{QStringLiteral(" Select a Genre here"),
                                                      QStringLiteral("Jazz"), QStringLiteral("Rock")}));
    // The greyed boxes no longer name the country's state and city.
    EXPECT_FALSE(Enabled(finder::kStateCombo));
    EXPECT_FALSE(Enabled(finder::kCityCombo));
    EXPECT_EQ(Items(finder::kStateCombo), QStringList{});
    EXPECT_EQ(Items(finder::kCityCombo), QStringList{});
    // Back in Country mode the country's choices are there again.
    Click(finder::kCountryRadio);
    EXPECT_EQ(Items(finder::kStateCombo), (QStringList{QStringLiteral(" Select a State here"),
                                                       QStringLiteral("Oslo"), QStringLiteral("Vestland")}));
}

// The stations' own spellings are the list's: each finds exactly the stations its count says.
TEST_F(StationFinderTest, TwoSpellingsOfACountryAreTwoChoicesWithTheirOwnStations) {
    // Spellings are compared exactly: after Bravo is stored under NORWAY, each spelling is its own
    // choice, counting one station and listing only that one.
    Open();
    CRadioSet bravo = Stored(2);
    bravo.Country = QStringLiteral("NORWAY");
    ASSERT_EQ(m_centre->Stations().UpdateStation(bravo), kDbSuccess);
    Click(finder::kCountryRadio);
    EXPECT_TRUE(Items(finder::kMainCombo).contains(QStringLiteral("Norway (1)")));
    EXPECT_TRUE(Items(finder::kMainCombo).contains(QStringLiteral("NORWAY (1)")));
    Choose(finder::kMainCombo, QStringLiteral("Norway"));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Alpha FM")});
    Choose(finder::kMainCombo, QStringLiteral("NORWAY"));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Bravo")});
}

// Choosing another country empties and disables the city box. Back on Norway, picking Oslo again
// counts as a new state choice and narrows as before.
TEST_F(StationFinderTest, ANewCountryOrStateForgetsTheNarrowingBelowIt) {
    Open();
    Click(finder::kCountryRadio);
    Choose(finder::kMainCombo, QStringLiteral("Norway"));
    Choose(finder::kStateCombo, QStringLiteral("Oslo"));
    Choose(finder::kCityCombo, QStringLiteral("Oslo"));
    Choose(finder::kMainCombo, QString::fromUtf8("Côte d'Ivoire"));
    EXPECT_FALSE(Enabled(finder::kCityCombo));
    EXPECT_EQ(Items(finder::kCityCombo), QStringList{});
    Choose(finder::kMainCombo, QStringLiteral("Norway"));
    // Oslo again is a new choice, so it narrows; its city list starts over too.
    Choose(finder::kStateCombo, QStringLiteral("Oslo"));
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Alpha FM"), QStringLiteral("Bravo")}));
    Choose(finder::kCityCombo, QStringLiteral("Oslo"));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Alpha FM")});
    // The prompt forgets the state and the city and shows the whole country.
    Choose(finder::kStateCombo, QStringLiteral(" Select a State here"));
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Alpha FM"), QStringLiteral("Bravo")}));
    EXPECT_FALSE(Enabled(finder::kCityCombo));
    // The country prompt empties the list and disables it along with the state box.
    Choose(finder::kMainCombo, QStringLiteral(" Select a Country here"));
    EXPECT_EQ(Names(), QStringList{});
    EXPECT_FALSE(Enabled(finder::kStationList));
    EXPECT_FALSE(Enabled(finder::kStateCombo));
}

// States compare with letter case too: Oslo and oslo each list only their own station.
TEST_F(StationFinderTest, StatesThatDifferOnlyInLetterCaseAreTwoChoices) {
    Open();
    CRadioSet bravo = Stored(2);
    bravo.State = QStringLiteral("oslo");
    ASSERT_EQ(m_centre->Stations().UpdateStation(bravo), kDbSuccess);
    Click(finder::kCountryRadio);
    Choose(finder::kMainCombo, QStringLiteral("Norway"));
    Choose(finder::kStateCombo, QStringLiteral("Oslo"));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Alpha FM")});
    Choose(finder::kStateCombo, QStringLiteral("oslo"));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Bravo")});
}

// Each mode keeps its own choice across switches: Jazz comes back with its three stations, and
// Sweden comes back shown with its count, listing Echo.
TEST_F(StationFinderTest, EachModeKeepsItsChoiceAcrossASwitch) {
    Open();
    Click(finder::kGenreRadio);
    EXPECT_FALSE(Enabled(finder::kStationList));
    Choose(finder::kMainCombo, QStringLiteral("Jazz"));
    // Charlie, a Jazz station in MP3, is never listed.
    EXPECT_EQ(Names(),
              (QStringList{QStringLiteral("Alpha FM"), QStringLiteral("Foxtrot"), QStringLiteral("Hotel")}));
    Click(finder::kCountryRadio);
    EXPECT_EQ(Names(), QStringList{});
    Choose(finder::kMainCombo, QStringLiteral("Sweden"));
    Click(finder::kGenreRadio);
    EXPECT_EQ(Combo(finder::kMainCombo)->currentText(), QStringLiteral("Jazz"));
    EXPECT_EQ(Names().size(), 3);
    Click(finder::kCountryRadio);
    EXPECT_EQ(Combo(finder::kMainCombo)->currentText(), QStringLiteral("Sweden (1)"));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Echo")});
}

// Station 5 starts on the playlist and is the first row under Côte d'Ivoire. The ID column numbers
// rows from 1, so row 2 shows 3, while the radio id role gives the stored id, 7.
TEST_F(StationFinderTest, ARowClickShowsItsPlaylistStateAndABlankClickDisablesTheButtons) {
    Open({{5, 1}});
    Click(finder::kCountryRadio);
    Choose(finder::kMainCombo, QString::fromUtf8("Côte d'Ivoire"));
    const auto &rows = m_dialog->Model().Rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(m_dialog->Model().data(m_dialog->Model().index(0, StationListModel::kOnPlaylist)).toString(),
              QStringLiteral("Yes"));
    EXPECT_EQ(m_dialog->Model().data(m_dialog->Model().index(2, StationListModel::kId)).toString(),
              QStringLiteral("3"));
    EXPECT_EQ(m_dialog->Model().data(m_dialog->Model().index(2, 0), StationListModel::kRadioIdRole).toInt(),
              7);
    // A row click enables the row buttons and names the playlist action after the row's current
    // state.
    ClickRow(0);
    EXPECT_EQ(Text(finder::kPlaylistButton), QStringLiteral("Remove from Playlist"));
    for (const int id :
         {finder::kPlaylistButton, finder::kTestPlayButton, finder::kEditButton, finder::kDeleteButton}) {
        EXPECT_TRUE(Enabled(id)) << id;
    }
    ClickRow(1);
    EXPECT_EQ(Text(finder::kPlaylistButton), QStringLiteral("Add to Playlist"));
    // SelectedRow counts from 1 here: clicking row 1 gives 2.
    EXPECT_EQ(m_dialog->Finder().SelectedRow(), 2);
    QTreeView *list = m_dialog->List();
    // A click below the three rows hits no item, so the row buttons go off but SelectedRow keeps
    // its last value.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 3));
    EXPECT_FALSE(Enabled(finder::kPlaylistButton));
    EXPECT_FALSE(Enabled(finder::kDeleteButton));
    EXPECT_EQ(m_dialog->Finder().SelectedRow(), 2);
}

// Playlist numbering through the finder: (RadioID, PlaylistID) pairs before and after.
struct PlaylistCase {
    const char *name;
    // The playlist before the click and as expected after it; row is the clicked station's place
    // in the chosen country's list, and for Sweden row 0 is Echo, id 4.
    PlaylistEntries before;
    const char *country;
    int row; // of the station clicked, in that country's list
    PlaylistEntries after;
    bool onPlaylistAfter;
};

class FinderPlaylistTest : public StationFinderTest, public ::testing::WithParamInterface<PlaylistCase> {};

// The clicked station's id comes from the finder's results at that row. The test then checks the
// stored record, the button text and the model row, and no message may be shown.
TEST_P(FinderPlaylistTest, NumbersThePlaylist) {
    const PlaylistCase &c = GetParam();
    Open(c.before);
    Click(finder::kCountryRadio);
    Choose(finder::kMainCombo, QString::fromUtf8(c.country));
    ClickRow(c.row);
    const qint32 radioId = m_dialog->Finder().Results().at(c.row);
    Click(finder::kPlaylistButton);
    EXPECT_EQ(Playlist(), c.after);
    EXPECT_EQ(Stored(radioId).Playlist, c.onPlaylistAfter ? 1 : 0);
    EXPECT_EQ(Text(finder::kPlaylistButton),
              c.onPlaylistAfter ? QStringLiteral("Remove from Playlist") : QStringLiteral("Add to Playlist"));
    EXPECT_EQ(m_dialog->Model().Rows().at(c.row).onPlaylist, c.onPlaylistAfter);
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

// Adding appends after the highest number, so after 2 comes 3. Removing Echo at 2 of 3 moves
// station 5 from 3 to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinderPlaylistTest,
    ::testing::Values(
        PlaylistCase{"AddToEmpty", {}, "Sweden", 0, {{4, 1}}, true},
        PlaylistCase{"AddAtTheEnd", {{1, 1}, {2, 2}}, "Sweden", 0, {{1, 1}, {2, 2}, {4, 3}}, true},
        PlaylistCase{"RemoveSecondOfThree", {{1, 1}, {4, 2}, {5, 3}}, "Sweden", 0, {{1, 1}, {5, 2}}, false},
        // A gap left by a deleted station: the new entry goes after the last one.
        PlaylistCase{"AddAfterAGap", {{1, 1}, {5, 3}}, "Sweden", 0, {{1, 1}, {5, 3}, {4, 4}}, true}),
    [](const ::testing::TestParamInfo<PlaylistCase> &param) { return std::string(param.param.name); });

// With Echo, id 4, playing in the main player, its playlist status cannot change. Delete still
// asks first, then refuses after the Yes, so the playlist and the record stay as they were.
TEST_F(StationFinderTest, ThePlayingStationIsRefusedWhereItWouldBeLost) {
    Open({{4, 1}}, 4);
    Click(finder::kCountryRadio);
    Choose(finder::kMainCombo, QStringLiteral("Sweden"));
    ClickRow(0);
    Click(finder::kPlaylistButton);
    EXPECT_EQ(m_messages.Texts(),
              QStringList{QStringLiteral("Unable to change Playlist status, station is currently playing.")});
    m_messages.Clear();
    m_messages.ScriptAnswers({MessageAnswer::Yes});
    Click(finder::kDeleteButton);
    EXPECT_EQ(m_messages.Texts(),
              (QStringList{QStringLiteral("Confirm to delete Radio Station,\nthis cannot be undone!"),
                           QStringLiteral("Unable to delete, station is currently playing")}));
    EXPECT_EQ(m_messages.Shown().at(0).buttons, MessageButtons::YesNo);
    EXPECT_EQ(m_messages.Shown().at(0).defaultAnswer, MessageAnswer::No);
    EXPECT_EQ(Playlist(), (PlaylistEntries{{4, 1}}));
    EXPECT_EQ(Stored(4).StationName, QStringLiteral("Echo"));
}

// The first delete is answered No and both stations are still listed. The Yes deletes Bravo,
// leaves station 5 at 3 with no renumbering, and clears the selection.
TEST_F(StationFinderTest, DeleteAsksAndLeavesAGapInThePlaylist) {
    Open({{1, 1}, {2, 2}, {5, 3}});
    Click(finder::kCountryRadio);
    Choose(finder::kMainCombo, QStringLiteral("Norway"));
    ClickRow(1);
    m_messages.ScriptAnswers({MessageAnswer::No});
    Click(finder::kDeleteButton);
    EXPECT_EQ(Names().size(), 2);
    m_messages.ScriptAnswers({MessageAnswer::Yes});
    Click(finder::kDeleteButton);
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Alpha FM")});
    EXPECT_EQ(Playlist(), (PlaylistEntries{{1, 1}, {5, 3}}));
    EXPECT_EQ(Stored(2).RadioID, 0); // gone: the record stays fresh
    EXPECT_EQ(m_dialog->Finder().SelectedRow(), 0);
    EXPECT_FALSE(Enabled(finder::kDeleteButton));
}

// With station 1 playing in the main player, both Rock rows are refused in the same way, and the
// stream is never asked to open.
TEST_F(StationFinderTest, TestPlayIsRefusedWhileTheMainPlayerPlays) {
    Open({}, 1);
    Click(finder::kGenreRadio);
    Choose(finder::kMainCombo, QStringLiteral("Rock"));
    for (const int row : {0, 2}) {
        ClickRow(row);
        Click(finder::kTestPlayButton);
    }
    EXPECT_EQ(m_messages.Texts(),
              QStringList(2, QStringLiteral("Unable to Test Play, already playing another station.")));
    EXPECT_TRUE(m_stream->calls.filter(QStringLiteral("Open")).isEmpty());
}

// openResult 1 makes the open fail at once. The test expects one generic message, the button left
// off reading Failed to Play, and the rest of the finder usable again.
TEST_F(StationFinderTest, AFailedTestPlaySaysSoAndWaitsForARowClick) {
    Open();
    m_stream->openResult = 1;
    Click(finder::kCountryRadio);
    Choose(finder::kMainCombo, QStringLiteral("Norway"));
    ClickRow(0);
    Click(finder::kTestPlayButton);
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("Failed to connect to Station")});
    EXPECT_EQ(Text(finder::kTestPlayButton), QStringLiteral("Failed to Play"));
    EXPECT_FALSE(Enabled(finder::kTestPlayButton));
    EXPECT_FALSE(Control(finder::kFetchingText)->isVisible());
    for (const int id :
         {finder::kCloseButton, finder::kMainCombo, finder::kStationList, finder::kPlaylistButton}) {
        EXPECT_TRUE(Enabled(id)) << id;
    }
    // A stop the stream reports late does not undo the failure.
    Report(kStateIdle);
    EXPECT_FALSE(Enabled(finder::kTestPlayButton));
    // Only a new row click turns Test Play back on, with its normal text.
    ClickRow(1);
    EXPECT_TRUE(Enabled(finder::kTestPlayButton));
    EXPECT_EQ(Text(finder::kTestPlayButton), QStringLiteral("Test Play"));
}

// The recorder's callback sees the dialog as it is while the message shows: the fetching text is
// already hidden and the button already reads Failed to Play. The refused-connection code adds its
// reason to the text.
TEST_F(StationFinderTest, AFailedTestPlaySaysWhyWithNothingConnectingBehindTheBox) {
    Open();
    m_stream->openResult = kEConnectionRefused;
    Click(finder::kCountryRadio);
    Choose(finder::kMainCombo, QStringLiteral("Norway"));
    ClickRow(0);
    bool fetchingShown = true;
    QString button;
    m_messages.OnShow([&](const Message &) {
        fetchingShown = Control(finder::kFetchingText)->isVisible();
        button = Text(finder::kTestPlayButton);
    });
    Click(finder::kTestPlayButton);
    EXPECT_EQ(m_messages.Texts(),
              QStringList{QStringLiteral("Failed to connect to Station\n\n"
                                         "The station's server refused the connection.")});
    EXPECT_FALSE(fetchingShown);
    EXPECT_EQ(button, QStringLiteral("Failed to Play"));
}

// The open comes out after the click: a failure then ends the test play as one at once does.
TEST_F(StationFinderTest, ATestPlayThatFailsWhileConnectingSaysWhy) {
    Open();
    Click(finder::kCountryRadio);
    Choose(finder::kMainCombo, QStringLiteral("Norway"));
    ClickRow(0);
    Click(finder::kTestPlayButton);
    EXPECT_EQ(Text(finder::kTestPlayButton), QStringLiteral("Connecting..."));
    EXPECT_TRUE(m_messages.Texts().isEmpty());
    // The open's failure arrives after the click, as the stream would report it; processEvents
    // lets any queued handling run before the checks.
    m_centre->OnOpened(kEConnectionRefused);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_messages.Texts(),
              QStringList{QStringLiteral("Failed to connect to Station\n\n"
                                         "The station's server refused the connection.")});
    EXPECT_EQ(Text(finder::kTestPlayButton), QStringLiteral("Failed to Play"));
    EXPECT_FALSE(Control(finder::kFetchingText)->isVisible());
    EXPECT_TRUE(Enabled(finder::kCloseButton));
    ClickRow(1);
    EXPECT_EQ(Text(finder::kTestPlayButton), QStringLiteral("Test Play"));
}

// While connecting, every listed control is off, Close and Test Play included. Tuning then shows
// Buffering, and Playing turns Test Play into an enabled Stop Play while Close stays off.
TEST_F(StationFinderTest, ATestPlayRunsConnectingBufferingPlayingStopped) {
    Open();
    Click(finder::kCountryRadio);
    Choose(finder::kMainCombo, QStringLiteral("Norway"));
    ClickRow(1);
    Click(finder::kTestPlayButton);
    // Test play opens the selected row's stored address, Bravo's.
    EXPECT_TRUE(m_stream->calls.contains(QStringLiteral("Open http://127.0.0.1:9/2")));
    EXPECT_EQ(Text(finder::kTestPlayButton), QStringLiteral("Connecting..."));
    EXPECT_TRUE(Control(finder::kFetchingText)->isVisible());
    const QList<int> locked{finder::kGenreRadio,     finder::kCountryRadio, finder::kMainCombo,
                            finder::kStateCombo,     finder::kCityCombo,    finder::kStationList,
                            finder::kPlaylistButton, finder::kAddButton,    finder::kEditButton,
                            finder::kDeleteButton,   finder::kCloseButton,  finder::kTestPlayButton};
    for (const int id : locked) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
    // Report passes a stream state to the finder as the stream would.
    Report(kStateTuning);
    EXPECT_EQ(Text(finder::kTestPlayButton), QStringLiteral("Buffering..."));
    Report(kStatePlaying);
    EXPECT_EQ(Text(finder::kTestPlayButton), QStringLiteral("Stop Play"));
    EXPECT_TRUE(Enabled(finder::kTestPlayButton));
    EXPECT_FALSE(Enabled(finder::kCloseButton));
    EXPECT_FALSE(Control(finder::kFetchingText)->isVisible());
    EXPECT_TRUE(m_dialog->Finder().TestPlaying());

    // Escape leaves the finder open during a test play.
    QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(m_dialog->isVisible());

    // Clearing the call log first shows that the stop click sends exactly one Stop; the idle
    // report that follows restores the controls.
    m_stream->calls.clear();
    Click(finder::kTestPlayButton);
    EXPECT_EQ(m_stream->calls, QStringList{QStringLiteral("Stop")});
    Report(kStateIdle);
    EXPECT_EQ(Text(finder::kTestPlayButton), QStringLiteral("Test Play"));
    // Everything comes back but the city box, which has nothing to offer before a state is chosen.
    for (const int id : locked) {
        EXPECT_EQ(Enabled(id), id != finder::kCityCombo) << id;
    }
    EXPECT_FALSE(m_dialog->Finder().TestPlaying());
}

// An Ended report after Playing ends the test play as a stop does, and gives Close back.
TEST_F(StationFinderTest, AStreamThatEndsFreesTheFinder) {
    Open();
    Click(finder::kCountryRadio);
    Choose(finder::kMainCombo, QStringLiteral("Sweden"));
    ClickRow(0);
    Click(finder::kTestPlayButton);
    Report(kStatePlaying);
    Report(kStateEnded);
    EXPECT_EQ(Text(finder::kTestPlayButton), QStringLiteral("Test Play"));
    EXPECT_TRUE(Enabled(finder::kCloseButton));
    EXPECT_FALSE(m_dialog->Finder().TestPlaying());
    // Sweden has no states: the narrowing boxes stay off.
    EXPECT_FALSE(Enabled(finder::kStateCombo));
    EXPECT_FALSE(Enabled(finder::kCityCombo));
}

// Escape leaves the dialog open before and during a test play. Close is off while playing, so the
// test enables it by hand; clicking it then stops the stream and accepts the dialog.
TEST_F(StationFinderTest, CloseStopsARunningTestPlayAndEscapeNeverCloses) {
    Open();
    QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(m_dialog->isVisible());
    Click(finder::kCountryRadio);
    Choose(finder::kMainCombo, QStringLiteral("Sweden"));
    ClickRow(0);
    Click(finder::kTestPlayButton);
    Report(kStatePlaying);
    m_stream->calls.clear();
    m_dialog->Control(finder::kCloseButton)->setEnabled(true); // as if the user reached it
    Click(finder::kCloseButton);
    EXPECT_EQ(m_stream->calls, QStringList{QStringLiteral("Stop")});
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
}

TEST_F(StationFinderTest, EditAndAddRefreshTheListAndKeepTheRowSelected) {
    Open();
    Click(finder::kCountryRadio);
    Choose(finder::kMainCombo, QStringLiteral("Norway"));
    ClickRow(1);
    // Replaces the editor dialog: it gets -1 for Add or the selected station's id for Edit, and
    // its result says whether anything was saved. m_edited records each id it was called with.
    m_editorAction = [this](qint32 radioId) {
        CRadioSet station = Stored(radioId == -1 ? 1 : radioId);
        station.StationName = radioId == -1 ? QStringLiteral("Zulu") : QStringLiteral("Bravo Two");
        return radioId == -1 ? m_centre->Stations().AddStation(station) == kDbSuccess
                             : m_centre->Stations().UpdateStation(station) == kDbSuccess;
    };
    Click(finder::kEditButton);
    EXPECT_EQ(m_edited, QList<qint32>{2});
    // After a save, the list is reloaded with the new name and row 1 stays current.
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Alpha FM"), QStringLiteral("Bravo Two")}));
    EXPECT_EQ(m_dialog->List()->currentIndex().row(), 1);
    // Add copies Alpha FM as Zulu, so the new station joins the Norway list at the end while the
    // current row stays 1.
    Click(finder::kAddButton);
    EXPECT_EQ(m_edited, (QList<qint32>{2, -1}));
    EXPECT_EQ(Names(),
              (QStringList{QStringLiteral("Alpha FM"), QStringLiteral("Bravo Two"), QStringLiteral("Zulu")}));
    EXPECT_EQ(m_dialog->List()->currentIndex().row(), 1);
    EXPECT_TRUE(Enabled(finder::kEditButton));

    // An editor that ends with Cancel changes nothing.
    m_editorAction = [](qint32) { return false; };
    // Station 1 is deleted behind the finder. Because the editor returns false, nothing is
    // reloaded and the list still shows three names.
    m_centre->Stations().DeleteStation(1);
    Click(finder::kEditButton);
    EXPECT_EQ(Names().size(), 3);
}

// Checks each control's accessible name and controlId property, and that Tab moves through them in
// the listed order.
TEST_F(StationFinderTest, EveryControlIsNamedAndReachedInOrderByKeyboard) {
    Open();
    const QList<int> order{finder::kSearchField,    finder::kSearchButton,   finder::kOnlineCheck,
                           finder::kCountryRadio,   finder::kGenreRadio,     finder::kMainCombo,
                           finder::kStateCombo,     finder::kCityCombo,      finder::kStationList,
                           finder::kPlaylistButton, finder::kTestPlayButton, finder::kAddButton,
                           finder::kEditButton,     finder::kDeleteButton,   finder::kCloseButton};
    for (int i = 0; i < order.size(); ++i) {
        QWidget *control = Control(order.at(i));
        ASSERT_NE(control, nullptr) << order.at(i);
        EXPECT_FALSE(control->accessibleName().isEmpty()) << order.at(i);
        EXPECT_EQ(control->property("controlId").toInt(), order.at(i));
        if (i > 0) {
            QWidget *next = Control(order.at(i - 1))->nextInFocusChain();
            // Widgets in the focus chain that take no tab focus, such as labels, are passed over.
            while ((next->focusPolicy() & Qt::TabFocus) == 0) {
                next = next->nextInFocusChain();
            }
            EXPECT_EQ(next, control) << order.at(i);
        }
    }
    // The two text items are outside the tab order but still need names.
    for (const int id : {finder::kRefineText, finder::kFetchingText}) {
        EXPECT_FALSE(Control(id)->accessibleName().isEmpty()) << id;
    }
    // The ampersands give the mode radios their Alt+C and Alt+G mnemonics.
    EXPECT_EQ(Text(finder::kCountryRadio), QStringLiteral("&Country"));
    EXPECT_EQ(Text(finder::kGenreRadio), QStringLiteral("&Genre"));
}

TEST_F(StationFinderTest, KeyboardChoosesACountryByTypingAndARowByEnter) {
    Open();
    // The window must be active for the keys sent through it to arrive.
    m_dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
    // Through the window, as the platform delivers keys, so that the mnemonic is looked up.
    QTest::keyClick(m_dialog->windowHandle(), Qt::Key_C, Qt::AltModifier);
    // A mnemonic clicks its button after a short press animation.
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return m_dialog->Finder().SearchMode() == StationFinder::Mode::Country; }));
    QComboBox *combo = Combo(finder::kMainCombo);
    // Typing Sw into the box picks the first item beginning with it, Sweden (1), and that choice
    // lists Echo at once.
    QTest::keyClicks(combo, QStringLiteral("Sw"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Sweden (1)"));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Echo")});

    Choose(finder::kMainCombo, QStringLiteral("Norway"));
    QTreeView *list = m_dialog->List();
    list->setFocus();
    // Two Downs move to row 1, and moving alone enables nothing; only Return selects the row,
    // giving SelectedRow 2.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_FALSE(Enabled(finder::kPlaylistButton));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(m_dialog->Finder().SelectedRow(), 2);
    EXPECT_TRUE(Enabled(finder::kPlaylistButton));
    EXPECT_TRUE(m_dialog->isVisible()); // Enter on the list is not the Close button's
}

} // namespace
} // namespace quarvel
