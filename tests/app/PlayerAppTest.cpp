/*
 * Starts the player app against a private D-Bus and checks what each kind of start does. A first
 * start owns the bus name, shows its window and writes its settings, while a second start only
 * calls the player already running and returns false. RunningPeer is that running player: it
 * registers a RunningPlayer on a thread of its own, so the second start's calls are answered while
 * the test thread is inside InitInstance. WorkingTray supplies fake tray parts through SetParts
 * before InitInstance; a test that skips it gets the real tray host watcher.
 */
#include "platform/AppPaths.h"
#include "platform/BusAutomation.h"
#include "platform/CSettingsStore.h"
#include "platform/MessageRecorder.h"
#include "platform/ProductTexts.h"
#include "player/app/AppTexts.h"
#include "player/app/CKestoAutomation.h"
#include "player/app/CKestoCommandCentre.h"
#include "player/app/CPlayerApp.h"

#include "stationdb/UpdateLock.h"
#include "tests/app/CommandCentreFakes.h"
#include "tests/support/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>

namespace quarvel {
namespace {

// Stands for a player that already owns the name, answering on a thread of its own as another
// process would.
class RunningPlayer final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "Kesto.Application")
public:
    // Atomic because the slots write these on the peer's thread while the test thread reads them;
    // sleepMinutes starts at -1 so a test can tell that no sleep timer arrived.
    std::atomic_int showCalls{0};
    std::atomic_int sleepMinutes{-1};
public Q_SLOTS:
    Q_SCRIPTABLE void ShowKesto() { ++showCalls; }
    Q_SCRIPTABLE void SetSleepTimer(int minutes) { sleepMinutes = minutes; }
    Q_SCRIPTABLE void CloseKesto() {}
};

// A first player on the bus, answering on a thread of its own as a real one would.
struct RunningPeer {
    // The object is moved to the thread before the thread starts, so bus calls run its slots
    // there; registered is true only when Register reports Registered for the player's bus name on
    // the connection named "running".
    explicit RunningPeer(testing::PrivateBus &bus) {
        running.moveToThread(&thread);
        thread.start();
        registered = BusAutomation::Register(bus.Connect(QStringLiteral("running")), &running,
                                             text::kPlayerBusName) == BusRegistration::Registered;
    }
    // Stops and joins the thread in the body, before the members are destroyed, so no slot can run
    // on running while it is torn down.
    ~RunningPeer() {
        thread.quit();
        thread.wait();
    }
    RunningPeer(const RunningPeer &) = delete;
    RunningPeer &operator=(const RunningPeer &) = delete;

    QThread thread;
    RunningPlayer running;
    bool registered = false;
};

// Each call builds a plain widget, titles it with the product name and shows it; the first test
// checks both the visibility and the title.
CPlayerApp::MainWindowFactory PlainWindow() {
    return [](CPlayerApp &) {
        auto window = std::make_unique<QWidget>();
        window->setWindowTitle(text::kProductName);
        window->show();
        return window;
    };
}

// A desktop whose tray takes the icon, so that start-up has nothing to say about it.
PlayerParts WorkingTray() {
    PlayerParts parts;
    // The counter is static, so every tray this factory makes, in any test, shares one count of
    // adds.
    parts.makeTray = [](std::function<void(TrayClick)>) {
        static int adds = 0;
        return std::make_unique<testing::FakeTray>(&adds);
    };
    // true makes the fake watcher report a tray host, the desktop the comment above describes.
    parts.watchTrayHosts = [] { return std::make_unique<testing::FakeTrayHostWatcher>(true); };
    return parts;
}

TEST(PlayerAppTest, FirstStartOwnsTheNameAndStoresItsSettings) {
    testing::PrivateBus bus;
    ASSERT_TRUE(bus.IsRunning());
    MessageRecorder recorder;
    CPlayerApp app(bus.Connect(QStringLiteral("player")), PlainWindow(),
                   std::make_unique<testing::FakeStream>());
    app.SetParts(WorkingTray());

    // InitInstance returns true for a start that goes on to run, and false for a start that hands
    // over to a player already on the bus.
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(app.Automation()->IsRegistered());
    EXPECT_TRUE(recorder.Shown().isEmpty());
    EXPECT_TRUE(app.CommandCentre()->TrayShown());
    ASSERT_NE(app.MainWindow(), nullptr);
    EXPECT_TRUE(app.MainWindow()->isVisible());
    EXPECT_EQ(app.MainWindow()->windowTitle(), QStringLiteral("Quarvel"));

    // Each read returns 1 when the value is stored: the start writes an installation id equal to
    // InstallationId(), a use time of 1 and a tray icon choice of 0.
    const CSettingsStore settings;
    QString id;
    EXPECT_EQ(settings.ReadQuarvelUid(id), 1);
    EXPECT_EQ(id, app.InstallationId());
    int useTime = 0;
    EXPECT_EQ(ReadUseTime(useTime), 1);
    EXPECT_EQ(useTime, 1);
    int trayIcon = -1;
    EXPECT_EQ(settings.ReadTrayIcon(trayIcon), 1);
    EXPECT_EQ(trayIcon, 0);
}

TEST(PlayerAppTest, AStartDuringADatabaseUpdateWaitsForItAndSaysSo) {
    testing::PrivateBus bus;
    ASSERT_TRUE(bus.IsRunning());
    MessageRecorder recorder;
    auto updater = std::make_unique<UpdateLock>(DatabasePath());
    // An exclusive update lock held here is what a running update holds; the timer releases it
    // after 600 ms only if InitInstance runs the event loop while it waits, so the 500 ms floor
    // below shows that it waited.
    ASSERT_TRUE(updater->TryLock(UpdateLock::Mode::Exclusive));
    QTimer::singleShot(600, [&updater] { updater.reset(); }); // the new database is in place
    CPlayerApp app(bus.Connect(QStringLiteral("player")), PlainWindow(),
                   std::make_unique<testing::FakeStream>());
    app.SetParts(WorkingTray());
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(app.InitInstance());
    EXPECT_GE(clock.elapsed(), 500);
    ASSERT_EQ(recorder.Texts(), QStringList{QStringLiteral("The station database is being updated.\n"
                                                           "Quarvel will start when the update is done.")});
    // The notice is not modal, so it does not hold up the start while the wait goes on.
    EXPECT_FALSE(recorder.Shown().first().modal);
    // It holds the database now: an update waits for it to end.
    UpdateLock next(DatabasePath());
    // Once started, the app holds the lock itself, so a fresh exclusive TryLock fails.
    EXPECT_FALSE(next.TryLock(UpdateLock::Mode::Exclusive));
}

TEST(PlayerAppTest, TheStationHooksRunTheStationDialogsAboveTheMainWindow) {
    testing::PrivateBus bus;
    ASSERT_TRUE(bus.IsRunning());
    MessageRecorder recorder;
    CPlayerApp app(bus.Connect(QStringLiteral("player")), PlainWindow(),
                   std::make_unique<testing::FakeStream>());
    QStringList calls;
    PlayerParts parts;
    // Each hook logs its call and checks that it gets the app's own command centre and the main
    // window as parent.
    parts.editStation = [&](CKestoCommandCentre &centre, qint32 radioId, QWidget *parent) {
        calls.append(QStringLiteral("edit %1").arg(radioId));
        EXPECT_EQ(&centre, app.CommandCentre());
        EXPECT_EQ(parent, app.MainWindow());
        return true;
    };
    parts.findStations = [&](CKestoCommandCentre &centre, qint32 playingRadioId, QWidget *parent) {
        calls.append(QStringLiteral("find %1").arg(playingRadioId));
        EXPECT_EQ(&centre, app.CommandCentre());
        EXPECT_EQ(parent, app.MainWindow());
    };
    app.SetParts(std::move(parts));
    ASSERT_TRUE(app.InitInstance());
    app.CommandCentre()->OpenStationFinder();
    app.CommandCentre()->SetSelectedPosition(1);
    app.CommandCentre()->EditSelectedStation();
    // Each command runs its hook once, in the order called, and both hooks get id 0 here.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("find 0"), QStringLiteral("edit 0")}));
}

TEST(PlayerAppTest, SecondStartCallsShowKestoAndTouchesNoSetting) {
    testing::PrivateBus bus;
    ASSERT_TRUE(bus.IsRunning());
    RunningPeer peer(bus);
    ASSERT_TRUE(peer.registered);
    RunningPlayer &running = peer.running;

    MessageRecorder recorder;
    CPlayerApp second(bus.Connect(QStringLiteral("second")), PlainWindow(),
                      std::make_unique<testing::FakeStream>());
    // With the name already owned, InitInstance attaches to the running player, calls ShowKesto
    // once and returns false without building a window, showing a message or creating the settings
    // file.
    EXPECT_FALSE(second.InitInstance());
    EXPECT_TRUE(second.Automation()->IsAttached());
    EXPECT_EQ(running.showCalls.load(), 1);
    EXPECT_EQ(second.MainWindow(), nullptr);
    EXPECT_TRUE(recorder.Shown().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(SettingsFilePath()));
}

TEST(PlayerAppTest, ASecondStartCarryingASleepTimerPassesItOnAndLeavesTheWindowAlone) {
    testing::PrivateBus bus;
    ASSERT_TRUE(bus.IsRunning());
    RunningPeer peer(bus);
    ASSERT_TRUE(peer.registered);
    RunningPlayer &running = peer.running;

    CPlayerApp second(bus.Connect(QStringLiteral("second")), PlainWindow(),
                      std::make_unique<testing::FakeStream>());
    // With a start sleep time set, the second start sends SetSleepTimer(30) instead of ShowKesto,
    // so the running window is left as it is.
    second.SetStartSleepMinutes(30);
    EXPECT_FALSE(second.InitInstance());
    EXPECT_EQ(running.sleepMinutes.load(), 30);
    EXPECT_EQ(running.showCalls.load(), 0);
}

TEST(PlayerAppTest, DesktopWithoutATraySaysNothingAtStartAndKeepsTheChoice) {
    // The offscreen platform without a session bus, like GNOME without an extension, has no tray
    // at all: the real tray hosts' watcher sees none.
    testing::PrivateBus bus;
    ASSERT_TRUE(bus.IsRunning());
    MessageRecorder recorder;
    CPlayerApp app(bus.Connect(QStringLiteral("player")), PlainWindow(),
                   std::make_unique<testing::FakeStream>());
    // SetParts is not called, so the real watcher decides, and it finds no tray host.
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(recorder.Shown().isEmpty());
    EXPECT_TRUE(app.MainWindow()->isVisible());
    EXPECT_FALSE(app.CommandCentre()->TrayShown());
    EXPECT_TRUE(app.CommandCentre()->AwaitingTrayHost()); // said later, if no tray comes
    int trayIcon = -1;
    EXPECT_EQ(CSettingsStore().ReadTrayIcon(trayIcon), 1);
    EXPECT_EQ(trayIcon, 0); // the choice stays: a tray may be there next time
}

TEST(PlayerAppTest, NoBusShowsTheRegistrationMessageOnceAndRunsOn) {
    MessageRecorder recorder;
    // A bus address on a path that does not exist gives a connection that cannot connect, so
    // registering the name fails.
    CPlayerApp app(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none")),
        PlainWindow(), std::make_unique<testing::FakeStream>());
    app.SetParts(WorkingTray());
    // InitInstance still returns true: the app runs on unregistered, with one message shown and
    // its use time written.
    EXPECT_TRUE(app.InitInstance());
    EXPECT_EQ(recorder.Texts(), QStringList{QStringLiteral("Failed to Register Application - Quarvel")});
    EXPECT_FALSE(app.Automation()->IsRegistered());
    EXPECT_NE(app.MainWindow(), nullptr);
    int useTime = 0;
    EXPECT_EQ(ReadUseTime(useTime), 1);
}

// A second start is someone asking for the player: a window hidden in the tray comes back.
TEST(PlayerAppTest, ShowKestoBringsAHiddenWindowBack) {
    MessageRecorder recorder;
    CPlayerApp app(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none")),
        PlainWindow(), std::make_unique<testing::FakeStream>());
    app.SetParts(WorkingTray());
    ASSERT_TRUE(app.InitInstance());
    app.MainWindow()->hide();
    // Calls the automation object directly, as a call over the bus would.
    app.Automation()->ShowKesto();
    EXPECT_TRUE(app.MainWindow()->isVisible());
}

// Through the command centre's own window: hidden in the tray with its playlist, the second
// start's call over the bus shows both.
TEST(PlayerAppTest, ASecondStartShowsAPlayerHiddenInTheTray) {
    testing::PrivateBus bus;
    ASSERT_TRUE(bus.IsRunning());
    MessageRecorder recorder;
    testing::FakeMainView main;
    CPlayerApp app(bus.Connect(QStringLiteral("player")), PlainWindow(),
                   std::make_unique<testing::FakeStream>());
    app.SetParts(WorkingTray());
    ASSERT_TRUE(app.InitInstance());
    testing::FakePlaylistView playlist(*app.CommandCentre());
    app.CommandCentre()->AttachMainWindow(&main);
    app.CommandCentre()->AttachPlaylist(&playlist);
    ASSERT_TRUE(app.CommandCentre()->TrayShown());
    playlist.shown = true;
    app.CommandCentre()->ExitPlayer(0); // the window's Exit: into the tray
    ASSERT_FALSE(main.shown);
    ASSERT_FALSE(playlist.shown);

    // What a second start sends (SecondStartCallsShowKestoAndTouchesNoSetting), without waiting
    // for the answer: this thread is the one that answers.
    QDBusConnection secondStart = bus.Connect(QStringLiteral("second"));
    const QDBusMessage call = QDBusMessage::createMethodCall(text::kPlayerBusName, text::kAutomationPath,
                                                             text::kPlayerBusName, text::kShowKestoMethod);
    QDBusPendingCall pending = secondStart.asyncCall(call, 2000);
    QElapsedTimer waited;
    waited.start();
    // Loops until the reply has arrived and the window is shown, for at most 3000 ms, longer than
    // the call's 2000 ms timeout, so a lost call ends as a finished error rather than a hang.
    while ((!pending.isFinished() || !main.shown) && waited.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_TRUE(pending.isFinished());
    EXPECT_FALSE(pending.isError());
    EXPECT_TRUE(main.shown);
    EXPECT_TRUE(playlist.shown);
    // The views are detached before they go: playlist, declared after app, is destroyed before it,
    // so the centre must not keep its pointer.
    app.CommandCentre()->AttachMainWindow(nullptr);
    app.CommandCentre()->AttachPlaylist(nullptr);
}

TEST(PlayerAppTest, CloseKestoOverTheBusEndsThePlayer) {
    testing::PrivateBus bus;
    ASSERT_TRUE(bus.IsRunning());
    CPlayerApp app(bus.Connect(QStringLiteral("player")), PlainWindow(),
                   std::make_unique<testing::FakeStream>());
    ASSERT_TRUE(app.InitInstance());

    // The caller does not wait for the exit; the call is answered and the exit follows. (The
    // exit leaves every event loop, so no nested loop can be used to wait here.)
    QDBusConnection caller = bus.Connect(QStringLiteral("updater"));
    const QDBusMessage call = QDBusMessage::createMethodCall(text::kPlayerBusName, text::kAutomationPath,
                                                             text::kPlayerBusName, text::kCloseKestoMethod);
    QDBusPendingCall pending = caller.asyncCall(call, 2000);
    QElapsedTimer waited;
    waited.start();
    // Waits for both the reply and the hidden window, with the same cap as the test above.
    while ((!pending.isFinished() || app.MainWindow()->isVisible()) && waited.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_TRUE(pending.isFinished());
    EXPECT_FALSE(pending.isError());
    EXPECT_FALSE(app.MainWindow()->isVisible());
}

} // namespace
} // namespace quarvel

#include "PlayerAppTest.moc"
