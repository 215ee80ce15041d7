/*
 * Tests CKestoCommandCentre against recording fakes over a small station database built again for
 * each test. The fixture hands the centre a FakeStream it then owns and keeps a raw pointer to it.
 * It attaches a fake main window and playlist window and counts quits through a hook in place of
 * ending the program. Stream reports enter through OnPlayerStatus or OnOpened, and receivers hear
 * of them only once posted events run, so tests drain the event queue after reporting.
 * Parameterised suites cover play failures, stepping, and removal. KeepAwakeTest adds a fake sleep
 * inhibitor through PlayerParts before StartWake.
 */
#include "CommandCentreFakes.h"

#include "platform/AppPaths.h"
#include "platform/MessageRecorder.h"
#include "player/app/CKestoCommandCentre.h"
#include "player/stream/StreamCodes.h"
#include "stationdb/CatalogueWriter.h"

#include "tests/support/IsolatedFolders.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace quarvel {
namespace {

using testing::FakeLauncher;
using testing::FakeMainView;
using testing::FakePlaylistView;
using testing::FakeReceiver;
using testing::FakeStream;

// Every expected status text ends with these twenty spaces.
const QString kGap(20, QLatin1Char(' '));

// Each stream address ends in the station's name, so the FakeStream's recorded "Open" call shows
// which station was tuned.
CRadioSet Station(qint32 id, const QString &name) {
    CRadioSet station;
    station.RadioID = id;
    station.StationName = name;
    station.StreamURL = QStringLiteral("http://127.0.0.1:9/") + name;
    station.StreamFormat = QStringLiteral("WMP");
    station.GenreOne = QStringLiteral("News");
    station.Country = QStringLiteral("Norway");
    station.Playlist = 1;
    return station;
}

// Five stations; the playlist holds 11, 12, 13 and 14 at positions 1 to 4.
QString BuildDatabase() {
    // The same path is rewritten for each test, so every test starts from these contents.
    QString path = DatabasePath();
    CatalogueWriter writer;
    EXPECT_TRUE(writer.Create(path));
    // Stations 11 to 15 are added; only 11 to 14 go on the playlist, so station 15 stays off it.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(writer.AddStation(Station(11 + i, QStringLiteral("Station%1").arg(11 + i))));
    }
    for (int position = 1; position <= 4; ++position) {
        EXPECT_TRUE(writer.AddPlaylistEntry({10 + position, position}));
    }
    // Version 42 is the number the updater test expects to see passed as "-v:42".
    EXPECT_TRUE(writer.AddVersion(42));
    EXPECT_TRUE(writer.Finish()) << writer.ErrorText().toStdString();
    return path;
}

// Runs the events queued so far, which delivers the play statuses the centre has posted to its
// receivers.
void DrainPosted() {
    QCoreApplication::processEvents();
}

class CommandCentreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The raw pointer is taken before ownership moves into the centre, so tests can still set
        // results and read calls.
        auto stream = std::make_unique<FakeStream>();
        m_stream = stream.get();
        m_centre = std::make_unique<CKestoCommandCentre>(std::move(stream), m_launcher, BuildDatabase());
        // Every test needs the playlist loaded, so a database that fails to open stops the test
        // here.
        ASSERT_EQ(m_centre->OpenDatabase(), kDbSuccess);
        m_playlist = std::make_unique<FakePlaylistView>(*m_centre);
        m_centre->AttachMainWindow(&m_main);
        m_centre->AttachPlaylist(m_playlist.get());
        // Counts quits instead of ending the program, so ExitPlayer can be checked.
        m_centre->SetQuitHook([this] { ++m_quits; });
    }

    // Plays a position from the main window and lets the stream report that it plays.
    void PlayPosition(int position) {
        m_centre->SetSelectedPosition(position);
        qint32 station = 0;
        // Play leaves the centre tuning. The playing report and the drain that follow make the
        // state playing and let the main window hear of it.
        ASSERT_EQ(m_centre->Play(station, &m_main), kCommandOk);
        int playing = kStatePlaying;
        m_centre->OnPlayerStatus(&playing);
        DrainPosted();
    }

    // The RadioIDs the command centre's playlist model holds, row by row.
    QList<qint32> PlaylistRows() const {
        // Row 0 of the model is playlist position 1.
        QList<qint32> rows;
        for (int row = 0; row < m_centre->PlaylistRows().RowCount(); ++row) {
            rows.append(m_centre->PlaylistRows().RadioIdAtRow(row));
        }
        return rows;
    }

    // Reads the playlist as stored in the database, as opposed to the model's rows.
    PlaylistEntries Playlist() {
        PlaylistEntries entries;
        m_centre->Stations().LoadPlaylist(entries);
        return entries;
    }

    MessageRecorder m_messages;
    FakeLauncher m_launcher;
    FakeMainView m_main;
    FakeStream *m_stream = nullptr;
    std::unique_ptr<CKestoCommandCentre> m_centre;
    std::unique_ptr<FakePlaylistView> m_playlist;
    int m_quits = 0;
};

// Even with no playlist window attached, the model holds the rows. Its columns are position, name,
// an unused third column, and genre, and the third also gives the RadioID through kRadioIdRole.
// Row 1 is position 2, Station12.
TEST_F(CommandCentreTest, ThePlaylistIsKnownWithoutThePlaylistWindow) {
    m_centre->AttachPlaylist(nullptr);
    const PlaylistModel &rows = m_centre->PlaylistRows();
    EXPECT_EQ(PlaylistRows(), (QList<qint32>{11, 12, 13, 14}));
    ASSERT_EQ(rows.columnCount(), 4);
    EXPECT_EQ(rows.index(1, 0).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(rows.index(1, 1).data().toString(), QStringLiteral("Station12"));
    EXPECT_EQ(rows.index(1, 3).data().toString(), QStringLiteral("News"));
    EXPECT_EQ(rows.index(1, 2).data(PlaylistModel::kRadioIdRole).toInt(), 12);

    m_centre->SetSelectedPosition(3);
    m_centre->NextStation();
    m_centre->NextStation(); // the last stays selected
    EXPECT_EQ(m_centre->SelectedPosition(), 4);
    // Position 4 (station 14) goes, so position 3 afterwards still plays station 13.
    m_centre->RemoveSelectedStation();
    EXPECT_EQ(PlaylistRows(), (QList<qint32>{11, 12, 13}));
    m_centre->SetSelectedPosition(3);
    qint32 station = 0;
    EXPECT_EQ(m_centre->Play(station, &m_main), kCommandOk);
    EXPECT_EQ(station, 13);

    // The model reference taken above now shows no rows, and positions map to RadioID 0.
    m_centre->CloseDatabase(); // a closed database has no playlist, and nothing is said about it
    EXPECT_EQ(rows.RowCount(), 0);
    EXPECT_EQ(m_centre->RadioIdAtPosition(1), 0);
    EXPECT_TRUE(m_messages.Shown().isEmpty());
}

TEST_F(CommandCentreTest, PlayTunesTheSelectedStationAndMarksItsPosition) {
    m_centre->SetSelectedPosition(2);
    qint32 station = 0;
    EXPECT_EQ(m_centre->Play(station, &m_main), kCommandOk);
    EXPECT_EQ(station, 12);
    // Stop always comes before Open, even when nothing was playing.
    EXPECT_EQ(m_stream->calls, (QStringList{QStringLiteral("Initialize"), QStringLiteral("Stop"),
                                            QStringLiteral("Open http://127.0.0.1:9/Station12")}));
    // The stream gets 100 minus the slider position: the fake slider starts at 30, giving 70.
    EXPECT_EQ(m_stream->volumes, QList<int>{70}); // slider at 30: the top is full volume
    EXPECT_EQ(m_main.statusTexts.last(), QStringLiteral("Tuning to Station12, please wait...") + kGap);
    // While tuning, Play is disabled and Stop is enabled. Presets are refreshed with 0, and Remove
    // is disabled because the selection is the playing station.
    EXPECT_FALSE(m_main.enabled.value(control::kPlayFull));
    EXPECT_TRUE(m_main.enabled.value(control::kStopMini));
    EXPECT_EQ(m_main.presetRefreshes, QList<int>{0});
    EXPECT_FALSE(m_playlist->enabled.value(control::kPlaylistRemove));
    EXPECT_TRUE(m_centre->IsPlaying());
    EXPECT_EQ(m_centre->PlayingPosition(), 2);
    // The state stays at tuning until the stream reports that it plays.
    EXPECT_EQ(m_centre->PlayState(), kStateTuning);

    // The stream player is initialised once.
    station = 0;
    m_centre->Play(station, &m_main);
    EXPECT_EQ(m_stream->calls.count(QStringLiteral("Initialize")), 1);
}

TEST_F(CommandCentreTest, PlayWithNothingSelectedFailsWithoutTouchingTheWindow) {
    qint32 station = 0;
    EXPECT_EQ(m_centre->Play(station, &m_main), kNoStation);
    EXPECT_EQ(m_centre->PlayState(), kStateIdle);
    EXPECT_FALSE(m_main.Touched());
    EXPECT_TRUE(m_stream->calls.isEmpty());
}

// One failing start: the results the FakeStream returns from Initialize and Open, and the text
// expected after the station's name.
struct PlayFailure {
    const char *name;
    std::int32_t initializeResult;
    std::int32_t openResult;
    const char *why; // after the station's name, where the stream player knows it
};

class PlayFailureTest : public CommandCentreTest, public ::testing::WithParamInterface<PlayFailure> {};

// A failure in either Initialize or Open undoes the tuning look. The state is idle again, Play is
// enabled, presets are refreshed with 1, Remove is allowed again, and the status names the station
// plus any reason.
TEST_P(PlayFailureTest, FailureGives47AndSaysWhichStation) {
    m_stream->initializeResult = GetParam().initializeResult;
    m_stream->openResult = GetParam().openResult;
    m_centre->SetSelectedPosition(3);
    qint32 station = 0;
    EXPECT_EQ(m_centre->Play(station, &m_main), kPlaybackFailed);
    EXPECT_EQ(m_centre->PlayState(), kStateIdle);
    EXPECT_FALSE(m_centre->IsPlaying());
    EXPECT_EQ(m_main.statusTexts.last(), QStringLiteral("Failed to Connect to Station Station13") +
                                             QLatin1String(GetParam().why) + kGap);
    EXPECT_TRUE(m_main.enabled.value(control::kPlayFull));
    EXPECT_TRUE(m_main.enabled.value(control::kPlayMini));
    EXPECT_EQ(m_main.presetRefreshes.last(), 1);
    EXPECT_TRUE(m_playlist->enabled.value(control::kPlaylistRemove));

    // A failed initialisation is tried again at the next Play.
    m_stream->initializeResult = 0;
    m_stream->openResult = 0;
    station = 0;
    EXPECT_EQ(m_centre->Play(station, &m_main), kCommandOk);
    EXPECT_EQ(m_stream->calls.count(QStringLiteral("Initialize")), GetParam().initializeResult != 0 ? 2 : 1);
}

// The stream player opens after Play has returned: a failure it tells then says the same, the window
// and the asker learn it as from Play's result, and the state is idle again.
class LateOpenFailureTest : public PlayFailureTest {};

// The same check runs twice: once for the main window as requester and once for a finder. Play
// succeeds and leaves the centre tuning, and the failure arrives later through OnOpened. The main
// window gets the status text, controls and a failed status, while the finder gets only the failed
// status.
TEST_P(LateOpenFailureTest, SaysTheSameOnceTheOpenComesOut) {
    FakeReceiver finder;
    for (PlayStatusReceiver *requester :
         {static_cast<PlayStatusReceiver *>(&m_main), static_cast<PlayStatusReceiver *>(&finder)}) {
        m_centre->SetSelectedPosition(3);
        qint32 station = 0;
        ASSERT_EQ(m_centre->Play(station, requester), kCommandOk);
        EXPECT_EQ(m_centre->PlayState(), kStateTuning);
        EXPECT_TRUE(m_centre->IsPlaying());
        // OnOpened is given the result code that Open would have returned.
        m_centre->OnOpened(GetParam().openResult);
        DrainPosted();
        EXPECT_EQ(m_centre->PlayState(), kStateIdle);
        EXPECT_FALSE(m_centre->IsPlaying());
        EXPECT_EQ(m_centre->PlayingPosition(), 0);
        const QString why = QLatin1String(GetParam().why);
        // LastPlayFailure keeps the reason without its leading " - ": mid(3) turns " - The
        // station's server did not answer" into "The station's server did not answer". It is empty
        // when the code has no reason text.
        EXPECT_EQ(m_centre->LastPlayFailure(), why.isEmpty() ? QString() : why.mid(3));
        if (requester == &m_main) {
            EXPECT_EQ(m_main.statusTexts.last(),
                      QStringLiteral("Failed to Connect to Station Station13") + why + kGap);
            EXPECT_TRUE(m_main.enabled.value(control::kPlayFull));
            EXPECT_EQ(m_main.presetRefreshes.last(), 1);
            EXPECT_TRUE(m_playlist->enabled.value(control::kPlaylistRemove));
            EXPECT_EQ(m_main.statuses.last(), kPlayStatusFailed);
        } else {
            EXPECT_EQ(finder.statuses, QList<int>{kPlayStatusFailed});
        }
    }
}

// The first Play's failed open is reported after a second Play has begun. It must be dropped: the
// second tuning goes on, and no failed status reaches the window.
TEST_F(CommandCentreTest, ALateOutcomeOfAnEarlierPlayChangesNothing) {
    m_centre->SetSelectedPosition(3);
    qint32 station = 0;
    ASSERT_EQ(m_centre->Play(station, &m_main), kCommandOk);
    m_centre->OnOpened(kEConnectionRefused); // on its way while the user plays again
    station = 0;
    ASSERT_EQ(m_centre->Play(station, &m_main), kCommandOk);
    DrainPosted();
    EXPECT_EQ(m_centre->PlayState(), kStateTuning);
    EXPECT_TRUE(m_centre->IsPlaying());
    EXPECT_FALSE(m_main.statuses.contains(kPlayStatusFailed));
}

// Codes with no reason text of their own, such as kEFail and 22 here, add nothing after the
// station's name.
const PlayFailure kOpenFailures[] = {
    PlayFailure{"OpenFails", 0, kEFail, ""},
    PlayFailure{"Refused", 0, kEConnectionRefused, " - The station's server refused the connection"},
    PlayFailure{"NoAnswer", 0, kETimeout, " - The station's server did not answer"},
    PlayFailure{"StartStep", 0, 22, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, LateOpenFailureTest, ::testing::ValuesIn(kOpenFailures),
                         [](const auto &param) { return std::string(param.param.name); });

// Failures at Play time add a failing Initialize and the certificate and non-audio reasons to the
// late cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayFailureTest,
    ::testing::Values(
        PlayFailure{"OpenFails", 0, kEFail, ""}, PlayFailure{"InitializeFails", -2147418113, 0, ""},
        PlayFailure{"Refused", 0, kEConnectionRefused, " - The station's server refused the connection"},
        PlayFailure{"NoAnswer", 0, kETimeout, " - The station's server did not answer"},
        PlayFailure{"NotAudio", 0, kEInvalidData, " - The station's server did not send audio"},
        PlayFailure{"CertificateUntrusted", 0, kECertificateUntrusted,
                    " - The station's secure certificate is not signed by an authority this system trusts"},
        PlayFailure{"CertificateForAnotherName", 0, kECertificateNameMismatch,
                    " - The station's secure certificate was issued for another address"}),
    [](const auto &param) { return std::string(param.param.name); });

TEST_F(CommandCentreTest, StatusesFromTheReaderThreadArrivePostedToTheRequesterInOrder) {
    FakeReceiver finder;
    // A non-zero station argument names the station to play, so Play succeeds here with nothing
    // selected.
    qint32 station = 14;
    ASSERT_EQ(m_centre->Play(station, &finder), kCommandOk);
    EXPECT_FALSE(m_main.Touched()); // the finder's test play leaves the main window alone

    QThread reader;
    QObject worker;
    worker.moveToThread(&reader);
    // Reports are made from another thread, as the stream's reader would make them.
    // BlockingQueuedConnection returns only after all four reports are made.
    reader.start();
    QMetaObject::invokeMethod(
        &worker,
        [this] {
            for (int state : {kStateTuning, kStatePlaying, 0, kStateIdle}) {
                m_centre->OnPlayerStatus(&state);
            }
        },
        Qt::BlockingQueuedConnection);
    reader.quit();
    reader.wait();
    EXPECT_TRUE(finder.statuses.isEmpty()); // nothing arrives until the user-interface thread runs
    DrainPosted();
    // The four reports, one of them state 0, arrive as three statuses in the order they were sent,
    // and only to the finder that asked.
    EXPECT_EQ(finder.statuses, (QList<int>{kPlayStatusBuffering, kPlayStatusPlaying, kPlayStatusStopped}));
    EXPECT_TRUE(m_main.statuses.isEmpty());
    EXPECT_FALSE(m_centre->IsPlaying());
    EXPECT_EQ(m_centre->PlayingPosition(), 0);
    EXPECT_EQ(m_centre->PlayState(), kStateIdle);
}

TEST_F(CommandCentreTest, SwitchingStationsShowsNoStopOfTheOldOneButAUserStopIsShown) {
    PlayPosition(2);
    // The playback a Stop ends reports its end, as the stream player does for a playing station
    // and for an open under way.
    m_stream->onStop = [this] {
        for (int state : {kStateNetworkEnded, kStateIdle}) {
            m_centre->OnPlayerStatus(&state);
        }
    };
    m_main.statuses.clear();
    PlayPosition(3);
    EXPECT_EQ(m_main.statuses, QList<int>{kPlayStatusPlaying});
    EXPECT_TRUE(m_centre->IsPlaying());
    EXPECT_EQ(m_centre->PlayingPosition(), 3);
    EXPECT_EQ(m_centre->PlayState(), kStatePlaying);

    m_main.statuses.clear();
    ASSERT_EQ(m_centre->Stop(), kCommandOk);
    DrainPosted();
    // A Stop the user asks for is shown, unlike the Stop inside a switch.
    EXPECT_EQ(m_main.statuses, QList<int>{kPlayStatusStopped});
    EXPECT_FALSE(m_centre->IsPlaying());
    EXPECT_EQ(m_centre->PlayState(), kStateIdle);
}

TEST_F(CommandCentreTest, EndOfStreamClearsThePlayingPosition) {
    PlayPosition(2);
    // An end-of-stream report is passed on as ended and leaves no playing position.
    int ended = kStateEnded;
    m_centre->OnPlayerStatus(&ended);
    DrainPosted();
    EXPECT_EQ(m_main.statuses.last(), kPlayStatusEnded);
    EXPECT_FALSE(m_centre->IsPlaying());
    EXPECT_EQ(m_centre->PlayingPosition(), 0);
}

struct StepCase {
    const char *name;
    int selected;
    bool next;
    // Stepping never wraps, so at either end this equals the starting selection.
    int expected; // selected position afterwards
};

class StepTest : public CommandCentreTest, public ::testing::WithParamInterface<StepCase> {};

// When the selection moves, the main window is told once, the playlist window selects row expected
// - 1, and the status is redrawn once. A selection of 0 stays 0, and the stream is never touched.
TEST_P(StepTest, NextAndPreviousMoveOneRowWithoutWrappingOrPlaying) {
    const StepCase &c = GetParam();
    m_centre->SetSelectedPosition(c.selected);
    if (c.next) {
        m_centre->NextStation();
    } else {
        m_centre->PreviousStation();
    }
    DrainPosted();
    EXPECT_EQ(m_centre->SelectedPosition(), c.expected);
    EXPECT_TRUE(m_stream->calls.isEmpty());
    if (c.expected != c.selected) {
        EXPECT_EQ(m_main.selectionChanges, QList<int>{c.expected});
        EXPECT_EQ(m_playlist->selectedRow, c.expected - 1);
        EXPECT_EQ(m_main.statusRedraws, 1);
    } else {
        EXPECT_TRUE(m_main.selectionChanges.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StepTest,
                         ::testing::Values(StepCase{"NextFromFirst", 1, true, 2},
                                           StepCase{"NextAtLast", 4, true, 4},
                                           StepCase{"PreviousFromThird", 3, false, 2},
                                           StepCase{"PreviousAtFirst", 1, false, 1},
                                           StepCase{"NextWithoutSelection", 0, true, 0}),
                         [](const auto &param) { return std::string(param.param.name); });

// One removal case. Positions are 1-based, and 0 means none.
struct RemoveCase {
    const char *name;
    int playing;  // position playing before (0: nothing)
    int selected; // position removed
    int playingAfter;
};

class RemoveTest : public CommandCentreTest, public ::testing::WithParamInterface<RemoveCase> {};

// After a removal, positions are renumbered 1 to 3, and the removed station's Playlist field is 0.
// The playing mark follows its station: with 3 playing, removing 1 moves it to 2, and with 2
// playing, removing 4 leaves it at 2.
TEST_P(RemoveTest, RemovingRenumbersAndKeepsThePlayingStationMarked) {
    const RemoveCase &c = GetParam();
    if (c.playing != 0) {
        PlayPosition(c.playing);
    }
    const qint32 removed = m_centre->RadioIdAtPosition(c.selected);
    m_centre->SetSelectedPosition(c.selected);
    // Recordings are cleared so that only what the removal does is checked.
    m_stream->calls.clear();
    m_main.selectionChanges.clear();

    m_centre->RemoveSelectedStation();
    DrainPosted();

    EXPECT_TRUE(m_stream->calls.isEmpty()); // the sound goes on
    const PlaylistEntries entries = Playlist();
    ASSERT_EQ(entries.size(), 3);
    for (int i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries.at(i).PlaylistID, i + 1);
        EXPECT_NE(entries.at(i).RadioID, removed);
    }
    CRadioSet station;
    m_centre->Stations().GetStation(removed, station);
    EXPECT_EQ(station.Playlist, 0);
    EXPECT_EQ(m_centre->PlaylistRows().RowCount(), 3);
    EXPECT_EQ(m_centre->PlayingPosition(), c.playingAfter);
    // When something played, the selection returns to the playing position, so Remove stays
    // disabled and Edit enabled. Otherwise the selection is cleared and editing is disabled.
    if (c.playing != 0) {
        EXPECT_EQ(m_centre->SelectedPosition(), c.playingAfter);
        EXPECT_FALSE(m_playlist->enabled.value(control::kPlaylistRemove));
        EXPECT_TRUE(m_playlist->enabled.value(control::kPlaylistEdit));
    } else {
        EXPECT_EQ(m_centre->SelectedPosition(), 0);
        EXPECT_FALSE(m_playlist->enabled.value(control::kPlaylistEdit));
    }
    // The main window is told once of the resulting selection, and presets are refreshed with 1.
    EXPECT_EQ(m_main.selectionChanges, QList<int>{m_centre->SelectedPosition()});
    EXPECT_EQ(m_main.presetRefreshes.last(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveTest,
                         ::testing::Values(RemoveCase{"AbovePlaying", 3, 1, 2},
                                           RemoveCase{"BelowPlaying", 2, 4, 2},
                                           RemoveCase{"PlayingItself", 3, 3, 2},
                                           RemoveCase{"PlayingFirstRow", 1, 1, 0},
                                           RemoveCase{"NothingPlaying", 0, 2, 0}),
                         [](const auto &param) { return std::string(param.param.name); });

TEST_F(CommandCentreTest, GoToPlayingStationSelectsItAndTellsTheRequester) {
    // With nothing playing there is nothing to go to.
    EXPECT_FALSE(m_centre->GoToPlayingStation());
    PlayPosition(3);
    m_centre->SetSelectedPosition(1);
    m_main.statuses.clear();
    EXPECT_TRUE(m_centre->GoToPlayingStation());
    DrainPosted();
    EXPECT_EQ(m_centre->SelectedPosition(), 3);
    EXPECT_EQ(m_playlist->selectedRow, 2);
    // The requester is told playing again, so it can show the station it was brought back to.
    EXPECT_EQ(m_main.statuses, QList<int>{kPlayStatusPlaying});
}

TEST_F(CommandCentreTest, ExitSavesEveryValueAndQuits) {
    PlayPosition(2);
    m_playlist->shown = true;
    m_main.mini = 1;
    m_main.volumePosition = 35;
    // ExitPlayer(0) with no tray icon quits once, with the stream's Stop as its last call. Each
    // Read below returns 1 when a value was found.
    m_centre->ExitPlayer(0);
    EXPECT_EQ(m_quits, 1);
    EXPECT_EQ(m_stream->calls.last(), QStringLiteral("Stop"));

    const CSettingsStore settings;
    int value = -1;
    EXPECT_EQ(settings.ReadPLVisible(value), 1);
    EXPECT_EQ(value, 1);
    ScreenRect rect;
    EXPECT_EQ(settings.ReadPlayerRect(rect), 1);
    EXPECT_EQ(rect, m_main.rect);
    EXPECT_EQ(settings.ReadShowQuarvel(value), 1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(settings.ReadIsMini(value), 1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(settings.ReadCurrentPlaylistId(value), 1);
    // The current playlist ID saved is the playing position, 2.
    EXPECT_EQ(value, 2);
    EXPECT_EQ(settings.ReadVolume(value), 1);
    // The slider position, 35, is stored, not the 65 the stream would get.
    EXPECT_EQ(value, 35);
}

TEST_F(CommandCentreTest, ExitWhileMinimisedSavesTheRectangleFromBeforeMinimising) {
    const ScreenRect before = m_main.rect;
    m_playlist->shown = true;
    // Minimising records the window rectangle and the playlist's visibility. Changes made while
    // minimised are not what ExitPlayer(1) saves.
    m_centre->MinimiseMainWindow(1);
    m_main.rect = {0, 0, 10, 10};
    m_playlist->shown = false;
    m_centre->ExitPlayer(1);
    ScreenRect saved;
    ASSERT_EQ(CSettingsStore{}.ReadPlayerRect(saved), 1);
    EXPECT_EQ(saved, before);
    int visible = 0;
    ASSERT_EQ(CSettingsStore{}.ReadPLVisible(visible), 1);
    EXPECT_EQ(visible, 1); // remembered when the window was minimised
}

TEST_F(CommandCentreTest, TheFinderGuardsThePlayingStationAndFollowsItAfterPlaylistChanges) {
    PlayPosition(3);
    m_centre->SetSelectedPosition(1); // the user looks at another row meanwhile
    qint32 guarded = -1;
    PlayerParts parts;
    // The finder is handed the playing RadioID, 13, although row 1 is selected. While it is open,
    // it removes station 11 and saves the renumbered playlist.
    parts.findStations = [&](CKestoCommandCentre &, qint32 playingRadioId, QWidget *) {
        guarded = playingRadioId;
        // The finder takes the first station off the playlist: the playing one moves up.
        m_centre->Stations().RemovePlaylistEntry(11);
        m_centre->Stations().SavePlaylist(RenumberPlaylist(Playlist()));
    };
    m_centre->SetParts(parts);
    m_centre->OpenStationFinder();
    EXPECT_EQ(guarded, 13);
    // After the finder returns, the centre reloads the playlist. Station 13 has moved from
    // position 3 to 2, and both the playing mark and the selection follow it.
    EXPECT_EQ(PlaylistRows(), (QList<qint32>{12, 13, 14}));
    EXPECT_EQ(m_centre->PlayingPosition(), 2);
    EXPECT_EQ(m_centre->SelectedPosition(), 2);
    EXPECT_EQ(m_playlist->selectedRow, 1);
    EXPECT_EQ(m_main.presetRefreshes.last(), 1);
}

TEST_F(CommandCentreTest, ExitWithTheTrayIconHidesUnlessForced) {
    PlayPosition(1);
    m_playlist->shown = true;
    m_centre->SetTrayShown(true);
    m_stream->calls.clear();
    // With the tray icon shown, ExitPlayer(0) only hides both windows: no quit and no stream call.
    m_centre->ExitPlayer(0);
    EXPECT_EQ(m_quits, 0);
    EXPECT_FALSE(m_main.shown);
    EXPECT_FALSE(m_playlist->shown);
    EXPECT_TRUE(m_stream->calls.isEmpty()); // playback goes on from the tray

    // The playlist was shown before hiding, so showing the main window brings it back too.
    m_centre->ShowMainWindow(1);
    EXPECT_TRUE(m_main.shown);
    EXPECT_TRUE(m_playlist->shown);

    // ExitPlayer(1) quits even with the tray icon, stopping the stream once.
    m_centre->ExitPlayer(1);
    EXPECT_EQ(m_quits, 1);
    EXPECT_EQ(m_stream->calls, QStringList{QStringLiteral("Stop")});
}

TEST_F(CommandCentreTest, ShowingADockedPlaylistMakesRoomAboveTheScreenBottom) {
    // The playlist is 953 - 701 = 252 high, and the main window's bottom at 704 is below the
    // allowed 548. The main window goes up to 444, and the playlist sits just under it at 548.
    m_main.rect = {300, 600, 600, 704};
    m_main.usableBottom = 800;
    m_playlist->rect = {300, 701, 600, 953};
    m_centre->ShowPlaylist(true);
    // 800 - 252 = 548 is the lowest bottom the main window may have: it moves up by 156.
    EXPECT_EQ(m_main.rect.top, 444);
    EXPECT_EQ(m_playlist->rect.top, 548);
    EXPECT_TRUE(m_playlist->shown);

    m_playlist->shown = false;
    m_main.rect = {300, 50, 600, 154};
    m_centre->ShowPlaylist(true);
    // A main window bottom of 154 is above 548, so nothing moves.
    EXPECT_EQ(m_main.rect.top, 50); // room enough already
}

TEST_F(CommandCentreTest, DockedPlaylistFollowsTheMainWindow) {
    // The playlist moves by the main window's change of (20, -10): left 300 becomes 320, and top
    // 151 becomes 141.
    m_centre->MoveDockedPlaylist({300, 50}, {320, 40}, 0);
    EXPECT_EQ(m_playlist->rect.left, 320);
    EXPECT_EQ(m_playlist->rect.top, 141);

    m_playlist->bottomBinded = 0;
    // With flag 1 and a playlist not docked below, nothing moves.
    m_centre->MoveDockedPlaylist({0, 0}, {0, -86}, 1); // a layout switch moves only a playlist below
    EXPECT_EQ(m_playlist->rect.top, 141);
    m_playlist->binded = 0;
    // With the playlist not docked at all, it ignores the main window's moves.
    m_centre->MoveDockedPlaylist({0, 0}, {5, 5}, 0);
    EXPECT_EQ(m_playlist->rect.left, 320);
}

TEST_F(CommandCentreTest, UpdaterStartsBesideTheProgramWithTheDatabaseVersion) {
    EXPECT_EQ(m_centre->StartDatabaseUpdater(), kCommandOk);
    // The version number comes from the database, built here with 42.
    EXPECT_EQ(m_launcher.programs, QStringList{ProgramFolder() + QStringLiteral("/quarvelsync -v:42")});
    m_launcher.startResult = false;
    EXPECT_EQ(m_centre->StartDatabaseUpdater(), kUpdaterNotStarted);
}

TEST_F(CommandCentreTest, WebPageThatCannotBeOpenedSaysSoWithTheAddress) {
    const QString said = QStringLiteral("We are unable to locate your default browser.\n\n"
                                        "You can copy the address from here:\nhttp://127.0.0.1/help");
    // Opening has started, so nothing is said yet.
    m_centre->OpenWebPage(QStringLiteral("http://127.0.0.1/help"));
    EXPECT_TRUE(m_messages.Shown().isEmpty());
    // The opener started, then found no browser.
    m_launcher.lastFailed();
    EXPECT_EQ(m_messages.Texts(), QStringList{said});
    m_launcher.openResult = false;
    // An opener that fails at once gives the same message straight away.
    m_centre->OpenWebPage(QStringLiteral("http://127.0.0.1/help"));
    EXPECT_EQ(m_messages.Texts(), (QStringList{said, said}));
}

TEST_F(CommandCentreTest, AnOpenedAddressPlaysLikeAStationWithoutAPlaylistPosition) {
    PlayPosition(2);
    const QString address = QStringLiteral("http://127.0.0.1:9/own.mp3");
    // Playing a typed address first stops the current station, then opens the address.
    EXPECT_EQ(m_centre->PlayAddress(address, QStringLiteral("My Own"), &m_main), kCommandOk);
    EXPECT_EQ(m_stream->calls.mid(m_stream->calls.size() - 2),
              (QStringList{QStringLiteral("Stop"), QStringLiteral("Open ") + address}));
    EXPECT_EQ(m_main.statusTexts.last(), QStringLiteral("Tuning to My Own, please wait...") + kGap);
    EXPECT_FALSE(m_main.enabled.value(control::kPlayFull));
    EXPECT_TRUE(m_main.enabled.value(control::kStopFull));
    // An address has no playlist position, so both the selection and the playing position are 0.
    EXPECT_EQ(m_centre->SelectedPosition(), 0);
    EXPECT_EQ(m_centre->PlayingPosition(), 0);
    EXPECT_TRUE(m_centre->IsPlaying());
    EXPECT_EQ(m_centre->PlayingName(), QStringLiteral("My Own"));
    EXPECT_TRUE(m_centre->MenuState().addressPlaying);

    int state = kStatePlaying;
    m_centre->OnPlayerStatus(&state);
    DrainPosted();
    EXPECT_EQ(m_main.statuses.last(), kPlayStatusPlaying);
    // Once the address plays, the main window is told the selection is now 0.
    EXPECT_EQ(m_main.selectionChanges.last(), 0); // the playlist's selection is given up

    EXPECT_EQ(m_centre->Stop(), kCommandOk);
    state = kStateIdle;
    m_centre->OnPlayerStatus(&state);
    DrainPosted();
    EXPECT_EQ(m_main.statuses.last(), kPlayStatusStopped);
    EXPECT_FALSE(m_centre->IsPlaying());
    // After the stop, the menu no longer shows an address as playing.
    EXPECT_FALSE(m_centre->MenuState().addressPlaying);

    // A station played afterwards is named by its playlist position again.
    PlayPosition(3);
    // The address's name does not stick to later plays.
    EXPECT_EQ(m_centre->PlayingName(), QStringLiteral("Station13"));
}

TEST_F(CommandCentreTest, AnAddressWithoutANameIsShownByItsAddressAndAFailureSaysSo) {
    m_stream->openResult = -2147467259;
    const QString address = QStringLiteral("http://127.0.0.1:9/gone");
    // With no name given, the status falls back to the address itself.
    EXPECT_EQ(m_centre->PlayAddress(address, {}, &m_main), kPlaybackFailed);
    EXPECT_EQ(m_main.statusTexts.last(), QStringLiteral("Failed to Connect to Station ") + address + kGap);
    EXPECT_EQ(m_centre->PlayState(), kStateIdle);
    EXPECT_FALSE(m_centre->IsPlaying());
    // An address that is only spaces counts as no station, the same as an empty selection.
    EXPECT_EQ(m_centre->PlayAddress(QStringLiteral("  "), {}, &m_main), kNoStation);
}

} // namespace
} // namespace quarvel

namespace quarvel {
namespace {

class KeepAwakeTest : public CommandCentreTest {
protected:
    void StartWithInhibitor() {
        PlayerParts parts;
        // The factory keeps a pointer to the inhibitor before the centre takes ownership.
        // StartWake is where the factory is called, which the assert after it checks.
        parts.makeSleepInhibitor = [this]() -> std::unique_ptr<SleepInhibitor> {
            auto inhibitor = std::make_unique<testing::FakeSleepInhibitor>();
            m_inhibitor = inhibitor.get();
            return inhibitor;
        };
        m_centre->SetParts(std::move(parts));
        m_centre->StartWake();
        ASSERT_NE(m_inhibitor, nullptr);
    }
    // Reports a state from the stream, then delivers what the centre posted.
    void Report(int state) {
        m_centre->OnPlayerStatus(&state);
        DrainPosted();
    }

    testing::FakeSleepInhibitor *m_inhibitor = nullptr;
};

TEST_F(KeepAwakeTest, HoldsTheLockWhilePlayingAndLetsGoAtStop) {
    StartWithInhibitor();
    EXPECT_FALSE(m_inhibitor->holding);
    PlayPosition(2);
    EXPECT_TRUE(m_inhibitor->holding);
    Report(kStateReconnecting);
    EXPECT_TRUE(m_inhibitor->holding); // a reconnect is still playing
    // Reconnecting does not take the lock again: only one Hold(true) is recorded.
    EXPECT_EQ(m_inhibitor->holds, QList<bool>{true});
    m_centre->Stop();
    Report(kStateIdle);
    // The lock is let go only once the stream reports idle after the Stop.
    EXPECT_FALSE(m_inhibitor->holding);
}

TEST_F(KeepAwakeTest, OptionOffHoldsNothing) {
    StartWithInhibitor();
    m_centre->SetKeepAwake(false);
    PlayPosition(2);
    EXPECT_FALSE(m_inhibitor->holding);
    m_centre->SetKeepAwake(true);
    // Turning the option on while playing takes the lock at once, without waiting for the next
    // play.
    EXPECT_TRUE(m_inhibitor->holding);
}

TEST_F(KeepAwakeTest, WakingUpReconnectsAPlayingStationAtOnceAndLeavesAStoppedOneAlone) {
    StartWithInhibitor();
    PlayPosition(2);
    const qsizetype opens = m_stream->calls.count(QStringLiteral("Open http://127.0.0.1:9/Station12"));
    // Resuming from sleep opens the playing station once more and keeps its position.
    m_inhibitor->WakeUp();
    EXPECT_EQ(m_stream->calls.count(QStringLiteral("Open http://127.0.0.1:9/Station12")), opens + 1);
    EXPECT_EQ(m_centre->PlayingPosition(), 2);

    m_centre->Stop();
    Report(kStateIdle);
    const qsizetype calls = m_stream->calls.size();
    m_inhibitor->WakeUp();
    // A stopped station is not reopened on waking.
    EXPECT_EQ(m_stream->calls.size(), calls);
}

TEST_F(KeepAwakeTest, TheReconnectOnWakingUpIsNoUserCommand) {
    StartWithInhibitor();
    PlayPosition(2);
    AlarmSettings alarm;
    alarm.radioId = 12;
    // The alarm test rings station 12, the station already playing.
    m_centre->TestAlarm(alarm);
    ASSERT_TRUE(m_centre->AlarmRinging());
    m_inhibitor->WakeUp();
    // The reconnect on waking is not treated as the user's Stop or Play, so the alarm is not
    // ended.
    EXPECT_TRUE(m_centre->AlarmRinging()); // the alarm goes on: waking up is not the user's Stop or Play
}

} // namespace
} // namespace quarvel
