/*
 * Component tests of the main player window and its playlist window, run over a real
 * CKestoCommandCentre. Each test writes a four-station catalogue to DatabasePath(), and a
 * FakeStream records stream commands as text. The tests press skin buttons, feed player states
 * through OnPlayerStatus and send mouse and drag events. They then check the status line, which
 * controls are enabled, the window positions and the stored settings. Pending events are processed
 * after each step, so updates reach the window before they are checked.
 */
#include "platform/AppPaths.h"
#include "platform/CSettingsStore.h"
#include "platform/MessageRecorder.h"
#include "player/app/CKestoCommandCentre.h"
#include "player/app/SoundViewFeed.h"
#include "player/skin/CSkinBitmap.h"
#include "player/skin/CSkinButton.h"
#include "player/skin/CSoundArea.h"
#include "player/skin/SkinResources.h"
#include "player/ui/CMainPlayerDlg.h"
#include "player/ui/CPlaylistDlg.h"
#include "stationdb/CatalogueWriter.h"

#include "tests/app/CommandCentreFakes.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

using testing::FakeLauncher;
using testing::FakeStream;

// Every expected status text ends in these 20 spaces, because StatusText() returns them after the
// words.
const QString kGap(20, QLatin1Char(' '));

// Three stations on the playlist, a fourth off it.
void BuildDatabase() {
    CatalogueWriter writer;
    ASSERT_TRUE(writer.Create(DatabasePath()));
    const QStringList names{QStringLiteral("Alpha FM"), QStringLiteral("Beta Radio"), QStringLiteral("Gamma"),
                            QStringLiteral("Delta")};
    for (int i = 0; i < names.size(); ++i) {
        CRadioSet station;
        station.RadioID = 21 + i;
        station.StationName = names.at(i);
        station.Frequency = QStringLiteral("9%1.5").arg(i);
        station.GenreOne = QStringLiteral("Jazz");
        station.StreamURL = QStringLiteral("http://127.0.0.1:9/%1").arg(i);
        station.StreamFormat = QStringLiteral("WMP");
        station.Playlist = i < 3 ? 1 : 0;
        ASSERT_TRUE(writer.AddStation(station));
    }
    for (int position = 1; position <= 3; ++position) {
        // Position p holds RadioID 20 + p, so the playlist is Alpha FM, Beta Radio, Gamma in that
        // order, and Delta (24) stays off it.
        ASSERT_TRUE(writer.AddPlaylistEntry({20 + position, position}));
    }
    ASSERT_TRUE(writer.AddVersion(7));
    ASSERT_TRUE(writer.Finish());
}

class MainWindowTest : public ::testing::Test {
protected:
    // The raw stream pointer is taken before ownership moves into the centre. It stays valid only
    // while m_centre lives. Every exit request the window makes is stored in m_exits with its
    // force flag.
    void SetUp() override {
        BuildDatabase();
        auto stream = std::make_unique<FakeStream>();
        m_stream = stream.get();
        m_centre = std::make_unique<CKestoCommandCentre>(std::move(stream), m_launcher, DatabasePath());
        m_window = std::make_unique<CMainPlayerDlg>(*m_centre, [this](int force) { m_exits.append(force); });
        ASSERT_TRUE(m_window->Initialise());
    }
    // The window is destroyed first because it was built on the centre and refers to it.
    void TearDown() override {
        m_window.reset();
        m_centre.reset();
    }

    // click() emits at once; processEvents then delivers anything the click queued.
    void Press(int controlId) {
        CSkinButton *button = m_window->Button(controlId);
        ASSERT_NE(button, nullptr);
        button->click();
        QCoreApplication::processEvents();
    }
    // The centre takes the state through a pointer, so a local copy is passed and the resulting
    // updates are flushed.
    void Report(int state) {
        m_centre->OnPlayerStatus(&state);
        QCoreApplication::processEvents();
    }
    // There is no null check, so only control ids the window actually has may be passed.
    bool Enabled(int controlId) { return m_window->Button(controlId)->isEnabled(); }
    // What the playlist window's list shows in a row and column, and the RadioID kept with a row.
    QString Shown(int row, int column) {
        const QAbstractItemModel *model = m_window->PlaylistWindow()->List()->model();
        return model->index(row, column).data().toString();
    }
    qint32 RadioIdShownAt(int row) {
        const QAbstractItemModel *model = m_window->PlaylistWindow()->List()->model();
        return model->index(row, 0).data(Qt::UserRole).toInt();
    }

    MessageRecorder m_messages;
    // Declared before m_centre, so it is destroyed after the centre that was built with it.
    FakeLauncher m_launcher;
    FakeStream *m_stream = nullptr;
    std::unique_ptr<CKestoCommandCentre> m_centre;
    std::unique_ptr<CMainPlayerDlg> m_window;
    QList<int> m_exits;
};

// With three playlist entries, presets 1 to 3 are enabled and 4 to 6 are not. An empty preset
// keeps its default tooltip, such as "Preset Five".
TEST_F(MainWindowTest, FreshStartShowsTheIdleTextAndThePlaylistsPresets) {
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_window->pos(), QPoint(300, 50));
    EXPECT_EQ(m_window->size(), QSize(300, 104));
    EXPECT_EQ(m_window->StatusText(), QStringLiteral("Quarvel - 100% Pure Radio") + kGap);
    EXPECT_FALSE(Enabled(control::kPlayFull));
    EXPECT_FALSE(Enabled(control::kInfo));
    EXPECT_FALSE(Enabled(control::kCenter));
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(Enabled(control::kPreset1 + n)) << n;
    }
    for (int n = 3; n < 6; ++n) {
        EXPECT_FALSE(Enabled(control::kPreset1 + n)) << n;
    }
    EXPECT_EQ(m_window->Button(control::kPreset1 + 1)->ToolTipText(), QStringLiteral("Beta Radio"));
    EXPECT_EQ(m_window->Button(control::kPreset1 + 4)->ToolTipText(), QStringLiteral("Preset Five"));
    EXPECT_EQ(m_window->PlaylistWindow()->List()->model()->rowCount(), 3);
    EXPECT_FALSE(m_window->PlaylistWindow()->isVisible());
}

// Preset 2 (index 1) is Beta Radio, so its URL ends in /1. While the station is tuning every
// preset and the centre button are disabled. Pressing the preset that is already playing adds no
// stream call.
TEST_F(MainWindowTest, PresetTunesInAndThePlayingPresetDoesNotReconnect) {
    Press(control::kPreset1 + 1);
    EXPECT_EQ(m_stream->calls.count(QStringLiteral("Open http://127.0.0.1:9/1")), 1);
    EXPECT_EQ(m_window->StatusText(), QStringLiteral("Tuning to Beta Radio, please wait...") + kGap);

    Report(kStateTuning);
    EXPECT_EQ(m_window->StatusText(), QStringLiteral("Buffering Beta Radio, please wait...") + kGap);
    for (int n = 0; n < 6; ++n) {
        EXPECT_FALSE(Enabled(control::kPreset1 + n)) << n;
    }
    EXPECT_FALSE(Enabled(control::kCenter));

    Report(kStatePlaying);
    EXPECT_EQ(m_window->StatusText(), QStringLiteral("You are tuned to Beta Radio") + kGap);
    EXPECT_TRUE(Enabled(control::kCenter));
    EXPECT_TRUE(Enabled(control::kStopFull));
    EXPECT_FALSE(Enabled(control::kPlayFull));
    EXPECT_TRUE(Enabled(control::kPreset1 + 2));

    // The number of calls so far; mid(opens) then yields only the calls made after this point.
    const qsizetype opens = m_stream->calls.size();
    Press(control::kPreset1 + 1);
    EXPECT_EQ(m_stream->calls.size(), opens);
    EXPECT_EQ(m_window->StatusText(), QStringLiteral("You are tuned to Beta Radio") + kGap);

    // Another preset while playing stops first, then tunes.
    Press(control::kPreset1 + 2);
    EXPECT_EQ(m_stream->calls.mid(opens), (QStringList{QStringLiteral("Stop"), QStringLiteral("Stop"),
                                                       QStringLiteral("Open http://127.0.0.1:9/2")}));
}

// NextStation while playing only moves the selection to Beta Radio, and the text asks for Play.
// After stopping, the same selection asks to tune in instead.
TEST_F(MainWindowTest, SelectionTextsFollowThePlayingStation) {
    Press(control::kPreset1);
    Report(kStatePlaying);
    m_centre->NextStation();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_window->StatusText(),
              QStringLiteral("Beta Radio selected, press Play to switch station.") + kGap);
    EXPECT_TRUE(Enabled(control::kPlayFull));

    Press(control::kStopFull);
    Report(kStateIdle);
    EXPECT_EQ(m_window->StatusText(), QStringLiteral("Beta Radio selected, press Play to tune-in.") + kGap);
    EXPECT_FALSE(Enabled(control::kCenter));
    EXPECT_FALSE(Enabled(control::kStopFull));
}

// The sound server restarts: the line says so until playing is reported again, the playing
// layout stays, and a title that arrives meanwhile waits for the sound.
TEST_F(MainWindowTest, WaitingForTheSoundServerIsShownUntilPlayingResumes) {
    const auto title = [this](const QString &text) {
        m_centre->OnStreamTitle(text);
        QCoreApplication::processEvents();
    };
    const QString waiting = QStringLiteral("Waiting for the sound server...") + kGap;
    Press(control::kPreset1 + 1);
    Report(kStatePlaying);
    // While waiting for the sound server the station still counts as playing, and Stop stays
    // available.
    Report(kStateAwaitingSound);
    EXPECT_EQ(m_window->StatusText(), waiting);
    EXPECT_TRUE(Enabled(control::kStopFull));
    EXPECT_FALSE(Enabled(control::kPlayFull));
    EXPECT_TRUE(m_centre->IsPlaying());
    title(QStringLiteral("Guns N' Roses - Don't Cry"));
    EXPECT_EQ(m_window->StatusText(), waiting);
    Report(kStatePlaying);
    EXPECT_EQ(m_window->StatusText(),
              QStringLiteral("You are tuned to Beta Radio \u2014 Guns N' Roses - Don't Cry") + kGap);
}

// signalled records every StreamTitleChanged. Trace: song, then a repeat (no signal), a reconnect
// and return to playing (no signal, title kept), an empty title (""), song again, then stop (""
// again). That gives four entries.
TEST_F(MainWindowTest, StreamTitleFollowsTheNameAndReconnectingKeepsThePlayingLayout) {
    QStringList signalled;
    QObject::connect(m_centre.get(), &CKestoCommandCentre::StreamTitleChanged, m_centre.get(),
                     [&signalled](const QString &title) { signalled.append(title); });
    const auto title = [this](const QString &text) {
        m_centre->OnStreamTitle(text);
        QCoreApplication::processEvents();
    };
    Press(control::kPreset1 + 1);
    Report(kStatePlaying);

    const QString song = QStringLiteral("Guns N' Roses - Don't Cry");
    title(song);
    const QString withTitle = QStringLiteral("You are tuned to Beta Radio \u2014 ") + song + kGap;
    EXPECT_EQ(m_window->StatusText(), withTitle);
    EXPECT_EQ(m_centre->StreamTitle(), song);
    title(song); // a repeat changes nothing
    EXPECT_EQ(signalled, QStringList{song});

    // During a reconnect the playing layout stays: Stop is enabled and Play is not.
    Report(kStateReconnecting);
    EXPECT_EQ(m_window->StatusText(), QStringLiteral("Reconnecting to Beta Radio...") + kGap);
    EXPECT_TRUE(Enabled(control::kStopFull));
    EXPECT_TRUE(Enabled(control::kStopMini));
    EXPECT_FALSE(Enabled(control::kPlayFull));
    EXPECT_TRUE(Enabled(control::kPreset1 + 2)) << "another station can be chosen during an outage";
    EXPECT_TRUE(m_centre->IsPlaying());

    Report(kStatePlaying);
    EXPECT_EQ(m_window->StatusText(), withTitle);
    title(QString()); // the stream names nothing any more
    EXPECT_EQ(m_window->StatusText(), QStringLiteral("You are tuned to Beta Radio") + kGap);

    title(song);
    Press(control::kStopFull);
    Report(kStateIdle);
    EXPECT_TRUE(m_centre->StreamTitle().isEmpty()) << "a stopped station has no title";
    EXPECT_EQ(signalled, (QStringList{song, QString(), song, QString()}));

    // A title still on its way from the last station does not label the next one.
    Press(control::kPreset1);
    Report(kStatePlaying);
    // This title is queued without processing events. The next Press delivers it, yet Gamma must
    // show no title.
    m_centre->OnStreamTitle(QStringLiteral("Alpha's song"));
    Press(control::kPreset1 + 2);
    Report(kStatePlaying);
    EXPECT_EQ(m_window->StatusText(), QStringLiteral("You are tuned to Gamma") + kGap);
}

// An address opened by PlayAddress runs through the same tuning, buffering and playing texts under
// the given name, "My Own". Because no playlist station belongs to it, Info stays disabled and the
// list has no selection.
TEST_F(MainWindowTest, AnOpenedAddressIsNamedInTheStatusLineAndStopsLikeAStation) {
    Press(control::kPreset1 + 1);
    Report(kStatePlaying);
    ASSERT_EQ(m_centre->PlayAddress(QStringLiteral("http://127.0.0.1:9/own"), QStringLiteral("My Own"),
                                    m_window.get()),
              kCommandOk);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_window->StatusText(), QStringLiteral("Tuning to My Own, please wait...") + kGap);
    Report(kStateTuning);
    EXPECT_EQ(m_window->StatusText(), QStringLiteral("Buffering My Own, please wait...") + kGap);
    Report(kStatePlaying);
    EXPECT_EQ(m_window->StatusText(), QStringLiteral("You are tuned to My Own") + kGap);
    m_centre->OnStreamTitle(QStringLiteral("Song"));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_window->StatusText(), QStringLiteral("You are tuned to My Own \u2014 Song") + kGap);
    EXPECT_TRUE(Enabled(control::kStopFull));
    EXPECT_FALSE(Enabled(control::kPlayFull));
    EXPECT_FALSE(Enabled(control::kInfo)); // no station to show
    EXPECT_FALSE(m_window->PlaylistWindow()->List()->selectionModel()->hasSelection());

    // A preset returns to the playlist's stations.
    Press(control::kPreset1 + 2);
    Report(kStatePlaying);
    EXPECT_EQ(m_window->StatusText(), QStringLiteral("You are tuned to Gamma") + kGap);
    Press(control::kStopFull);
    Report(kStateIdle);
    EXPECT_FALSE(Enabled(control::kStopFull));
}

// openAddress is replaced so each dropped target is only recorded. Three drops are traced. The
// file URL with a space and '#' arrives as the plain local path. The text is trimmed and only its
// first line is kept. Empty mime data opens nothing.
TEST_F(MainWindowTest, ADroppedFileOrAddressIsOpened) {
    QStringList opened;
    PlayerParts parts;
    parts.openAddress = [&opened](CKestoCommandCentre &, const QString &address, QWidget *) {
        opened.append(address);
    };
    m_centre->SetParts(std::move(parts));
    // As a drag does it: the window is entered (and becomes the drop's target), then dropped on.
    const auto drop = [this](QMimeData &data) {
        // The enter event comes first so the window takes the drag as its drop target before the
        // drop is sent.
        QDragEnterEvent enter(QPoint(150, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &enter);
        QDropEvent event(QPointF(150, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &event);
        QCoreApplication::processEvents();
    };
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/list #1.m3u"))});
    drop(file);
    QMimeData text;
    text.setText(QStringLiteral(" http://127.0.0.1:9/live.pls \nsecond line"));
    drop(text);
    QMimeData nothing;
    drop(nothing);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("/tmp/list #1.m3u"),
                                   QStringLiteral("http://127.0.0.1:9/live.pls")}));
}

// The full view is 104 pixels high and the mini bar 18, so a playlist docked at the bottom moves
// up by 104 - 18 = 86 and returns on the way back.
TEST_F(MainWindowTest, MiniBarSwitchCarriesADockedPlaylistAlong) {
    CPlaylistDlg *playlist = m_window->PlaylistWindow();
    m_centre->ShowPlaylist(true);
    ASSERT_TRUE(playlist->isVisible());
    ASSERT_EQ(playlist->IsBottomBinded(), 1);
    const QPoint before = playlist->pos();

    Press(control::kMinibar);
    EXPECT_EQ(m_window->IsMini(), 1);
    EXPECT_EQ(m_window->size(), QSize(300, 18));
    EXPECT_EQ(playlist->pos(), before - QPoint(0, 86));
    EXPECT_FALSE(m_window->Button(control::kPreset1)->isVisibleTo(m_window.get()));
    EXPECT_TRUE(m_window->Button(control::kPlayMini)->isVisibleTo(m_window.get()));

    Press(control::kMainView);
    EXPECT_EQ(m_window->IsMini(), 0);
    EXPECT_EQ(playlist->pos(), before);
}

// Drags the window by a point of its background so that its corner is proposed at `corner`.
QPoint DragTo(QWidget &window, const QPoint &corner) {
    const QPoint grip(200, 15); // title art in both windows, away from every control
    const auto send = [&window](QEvent::Type type, const QPoint &global, Qt::MouseButton button,
                                Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(global - window.pos()), QPointF(global), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    };
    send(QEvent::MouseButtonPress, window.pos() + grip, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, corner + grip, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, corner + grip, Qt::LeftButton, Qt::NoButton);
    return window.pos();
}

// 7 pixels from the left edge snaps to 0 and 11 pixels stays put. Vertically, 4 pixels from the
// top also snaps to 0.
TEST_F(MainWindowTest, DraggingSnapsToTheScreenEdgeWithinTenPixels) {
    const QRect free = m_window->screen()->availableGeometry();
    EXPECT_EQ(DragTo(*m_window, free.topLeft() + QPoint(7, 200)), free.topLeft() + QPoint(0, 200));
    EXPECT_EQ(DragTo(*m_window, free.topLeft() + QPoint(11, 200)), free.topLeft() + QPoint(11, 200));
    EXPECT_EQ(DragTo(*m_window, free.topLeft() + QPoint(150, 4)), free.topLeft() + QPoint(150, 0));
}

// The playlist is released well below the main window, then 6 pixels under its bottom edge, then 8
// pixels right of its right edge. The first stays free, the second docks at the bottom with its
// top on main.bottom, and the third docks on the side. Once docked, it moves with the main window
// by the same (15, 25).
TEST_F(MainWindowTest, DraggingThePlaylistCloseToTheMainWindowDocksIt) {
    CPlaylistDlg *playlist = m_window->PlaylistWindow();
    m_centre->ShowPlaylist(true);
    const ScreenRect main = m_window->ShapeRect();

    DragTo(*playlist, QPoint(main.left + 40, 400));
    EXPECT_EQ(playlist->IsBinded(), 0);
    EXPECT_EQ(playlist->IsBottomBinded(), 0);

    DragTo(*playlist, QPoint(main.left + 40, main.bottom + 6));
    EXPECT_EQ(playlist->ShapeRect().top, main.bottom);
    EXPECT_EQ(playlist->IsBinded(), 1);
    EXPECT_EQ(playlist->IsBottomBinded(), 1);

    DragTo(*playlist, QPoint(main.right + 8, main.top + 30));
    EXPECT_EQ(playlist->ShapeRect().left, main.right);
    EXPECT_EQ(playlist->IsBinded(), 1);
    EXPECT_EQ(playlist->IsBottomBinded(), 0);

    // Docked on the side, it follows the main window's moves.
    const QPoint before = playlist->pos();
    m_window->move(m_window->pos() + QPoint(15, 25));
    EXPECT_EQ(playlist->pos(), before + QPoint(15, 25));
}

// Both the button and close() ask for an exit with force 0, and the window stays visible, so the
// close itself does not hide it.
TEST_F(MainWindowTest, ExitButtonAndWindowCloseAskForTheUnforcedExit) {
    Press(control::kExit);
    m_window->close();
    EXPECT_EQ(m_exits, (QList<int>{0, 0}));
    EXPECT_TRUE(m_window->isVisible());
}

// A player quit while hidden in the tray: a start from the desktop shows its window; only the
// login autostart entry's start keeps it in the tray, and only while there is a tray to keep it in.
TEST(MainWindowStartTest, AWindowLeftInTheTrayStaysHiddenOnlyAtALoginStart) {
    // Each case runs on the same database and settings within this one test, so they follow one
    // another.
    BuildDatabase();
    struct Case {
        const char *name;
        bool trayShown;
        bool atLogin;
        bool visible;
    };
    const Case cases[] = {
        {"desktop start with a tray", true, false, true},
        {"login start with a tray", true, true, false},
        {"login start without a tray", false, true, true},
    };
    for (const Case &c : cases) {
        // ShowQuarvel is reset to 0 first, because the previous case's window may have stored 1.
        // The value read back once the inner scope has ended must be 1 exactly when that case's
        // window was shown.
        ASSERT_EQ(CSettingsStore().WriteShowQuarvel(0), 1);
        FakeLauncher launcher;
        CKestoCommandCentre centre(std::make_unique<FakeStream>(), launcher, DatabasePath());
        centre.SetTrayShown(c.trayShown);
        centre.SetStartedAtLogin(c.atLogin);
        {
            CMainPlayerDlg window(centre, [](int) {});
            ASSERT_TRUE(window.Initialise()) << c.name;
            EXPECT_EQ(window.isVisible(), c.visible) << c.name;
        }
        int showQuarvel = -1;
        CSettingsStore().ReadShowQuarvel(showQuarvel);
        EXPECT_EQ(showQuarvel, c.visible ? 1 : 0) << c.name;
    }
}

// The point is 4 pixels inside Beta Radio's name cell, row 1. A single click selects position 2
// (positions count from 1) without any Open call. A double click opens the stream and makes it the
// playing position.
TEST_F(MainWindowTest, ADoubleClickOnAPlaylistRowPlaysItAndASingleClickOnlySelects) {
    QTreeView *list = m_window->PlaylistWindow()->List();
    m_window->PlaylistWindow()->show();
    const QPoint onBeta = list->visualRect(list->model()->index(1, 1)).topLeft() + QPoint(4, 4);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onBeta);
    EXPECT_EQ(m_centre->SelectedPosition(), 2);
    EXPECT_FALSE(m_stream->calls.join(QLatin1Char(' ')).contains(QLatin1String("Open")));

    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, onBeta);
    QCoreApplication::processEvents();
    ASSERT_FALSE(m_stream->calls.isEmpty());
    EXPECT_TRUE(m_stream->calls.last().startsWith(QLatin1String("Open ")));
    EXPECT_EQ(m_centre->PlayingPosition(), 2);

    // Beside the text is no row: nothing more plays.
    const qsizetype calls = m_stream->calls.size();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       QPoint(list->viewport()->width() - 2, onBeta.y()));
    EXPECT_EQ(m_stream->calls.size(), calls);
}

// Beta Radio is playing at position 2 and moves up to 1, and the selected and playing positions
// follow it. The list renumbers it "1", and the stored playlist now starts with RadioID 22 at
// PlaylistID 1.
TEST_F(MainWindowTest, PlaylistMovesKeepThePlayingStationMarked) {
    CPlaylistDlg *playlist = m_window->PlaylistWindow();
    Press(control::kPreset1 + 1);
    Report(kStatePlaying);
    playlist->MoveSelectedUp();
    EXPECT_EQ(m_centre->SelectedPosition(), 1);
    EXPECT_EQ(m_centre->PlayingPosition(), 1);
    EXPECT_EQ(RadioIdShownAt(0), 22);
    EXPECT_EQ(Shown(0, 1), QStringLiteral("Beta Radio"));
    EXPECT_EQ(Shown(0, 0), QStringLiteral("1"));
    PlaylistEntries entries;
    m_centre->Stations().LoadPlaylist(entries);
    EXPECT_EQ(entries.first().RadioID, 22);
    EXPECT_EQ(entries.first().PlaylistID, 1);

    playlist->MoveSelectedUp(); // the first row goes nowhere
    EXPECT_EQ(RadioIdShownAt(0), 22);
    m_centre->SetSelectedPosition(3);
    // The order is now Beta, Alpha, Gamma, so the last row still holds Gamma (23).
    playlist->MoveSelectedDown(); // nor does the last
    EXPECT_EQ(RadioIdShownAt(2), 23);
}

// Each click steps the view, starting from "Spectrum analyser". The stored values go 1, 2, 0 while
// the names go Scope, Spectrum analyser, Spectrum analyser. The click does not move focus, because
// the area takes none.
TEST_F(MainWindowTest, TheSoundViewStepsOnAClickIsNamedForItAndKeepsItsChoice) {
    CSoundArea *area = m_window->SoundArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(area->geometry(), QRect(209, 19, 57, 15));
    struct Step {
        QString name;
        int stored;
    };
    const std::vector<Step> steps{{QStringLiteral("Scope"), 1},
                                  {QStringLiteral("Spectrum analyser"), 2},
                                  {QStringLiteral("Spectrum analyser"), 0}};
    EXPECT_EQ(area->accessibleName(), QStringLiteral("Spectrum analyser"));
    for (const Step &step : steps) {
        QTest::mouseClick(area, Qt::LeftButton);
        EXPECT_EQ(area->accessibleName(), step.name);
        int stored = -1;
        m_centre->Settings().ReadSoundView(stored);
        EXPECT_EQ(stored, step.stored);
    }
    QAccessibleInterface *described = QAccessible::queryAccessibleInterface(area);
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->role(), QAccessible::Animation);
    // A new window takes up the stored choice.
    m_centre->Settings().WriteSoundView(1);
    // The window goes first because it refers to the centre that is replaced next.
    m_window.reset();
    m_centre =
        std::make_unique<CKestoCommandCentre>(std::make_unique<FakeStream>(), m_launcher, DatabasePath());
    m_window = std::make_unique<CMainPlayerDlg>(*m_centre, [](int) {});
    ASSERT_TRUE(m_window->Initialise());
    EXPECT_EQ(m_window->SoundFeed()->Mode(), SoundViewMode::Scope);
    EXPECT_EQ(m_window->SoundArea()->accessibleName(), QStringLiteral("Scope"));
    m_window->SwitchToMiniBar();
    // In the mini bar the area moves to (241, 4) and shrinks from 57 x 15 to 19 x 10.
    EXPECT_EQ(m_window->SoundArea()->geometry(), QRect(241, 4, 19, 10));
}

// The feed's timer has to see both playing and a visible window to run. Once stopped, it also
// drops its bars.
TEST_F(MainWindowTest, TheSoundViewsTimerRunsOnlyWhilePlayingAndOnScreen) {
    SoundViewFeed *feed = m_window->SoundFeed();
    m_window->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(feed->IsRunning()) << "idle";
    Press(control::kPreset1 + 1);
    Report(kStatePlaying);
    EXPECT_TRUE(feed->IsRunning());
    m_window->hide();
    EXPECT_FALSE(feed->IsRunning()) << "hidden";
    m_window->show();
    EXPECT_TRUE(feed->IsRunning());
    Report(kStateIdle);
    EXPECT_FALSE(feed->IsRunning()) << "stopped";
    EXPECT_TRUE(m_window->SoundArea()->Bars().empty());
}

// The recording lamp is the skin's art for the screen's ratio, whole in the full view and its left
// part in the mini bar. CTest runs it once more on a screen Qt scales by 2 (ui_record_lamp_scale2).
TEST_F(MainWindowTest, TheRecordingLampShowsTheArtOfTheScreensRatioInBothViews) {
    // If QT_SCALE_FACTOR is set, the window's ratio must equal it.
    const qreal ratio = m_window->devicePixelRatioF();
    if (const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR"); !scale.isEmpty()) {
        ASSERT_DOUBLE_EQ(ratio, scale.toDouble());
    }
    CSkinBitmap art;
    ASSERT_TRUE(art.LoadFromResource(skin::kIdRecordMark));
    const QImage source = art.ImageFor(ratio).convertToFormat(QImage::Format_RGB32);
    const auto *lamp = m_window->findChild<QLabel *>(QStringLiteral("RecordMark"));
    ASSERT_NE(lamp, nullptr);
    for (const bool mini : {false, true}) {
        if (mini) {
            m_window->SwitchToMiniBar();
        }
        const QPixmap shown = lamp->pixmap();
        // Ratios above 1 use the skin's double-size art and all others the single-size art, and
        // the label shows it at the label's logical size.
        EXPECT_EQ(shown.devicePixelRatio(), ratio > 1.0 ? 2.0 : 1.0) << "mini " << mini;
        EXPECT_EQ(shown.deviceIndependentSize().toSize(), lamp->size()) << "mini " << mini;
        // Both views must show the art from its top-left corner, cut to the pixmap's pixel size.
        // In the mini bar that cut is the art's left part. Both images are converted to RGB32 so
        // only the pixels are compared.
        const QImage expected = source.copy(QRect(QPoint(0, 0), shown.size()));
        EXPECT_TRUE(shown.toImage().convertToFormat(QImage::Format_RGB32) == expected) << "mini " << mini;
    }
}

} // namespace
} // namespace quarvel
