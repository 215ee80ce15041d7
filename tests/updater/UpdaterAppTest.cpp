/*
 * Tests the updater's start-up and its hand-over with a running player, all on a private D-Bus
 * session. Start-up tests either launch the built quarvelsync as a child process, with the private
 * bus address, the offscreen platform and a message-log path in its environment, or build
 * CUpdaterApp in-process with a dialog factory. They judge by exit code, by whether the message
 * log exists, by the dialog's status text and by recorded messages. Hand-over tests put a
 * TestPlayer on its own thread under the player bus name through RunningPlayer. They then drive
 * BusPlayerHandOver, or a CUpdateDlg against a LocalUpdateServer serving the page written in
 * SetUp.
 */
#include "updater/CKestoDBAutomation.h"
#include "updater/CUpdateDlg.h"
#include "updater/CUpdaterApp.h"

#include "LocalUpdateServer.h"
#include "platform/BusAutomation.h"
#include "platform/MessageRecorder.h"
#include "platform/ProductTexts.h"
#include "tests/support/IsolatedFolders.h"
#include "tests/support/PrivateBus.h"
#include "updater/UpdaterTexts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QThread>

#include <atomic>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

// Polls done and pumps this thread's event loop for up to 20 ms per round, so queued signals and
// bus replies can change the condition; without processEvents a condition fed by them would never
// turn true. done is checked before the deadline, so a condition already met returns true at once.
bool WaitFor(const std::function<bool()> &done, int timeoutMs = 20000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Dialog factory that sets only localVersion, read from the app when the factory runs; every other
// UpdateEnvironment field keeps its default.
std::unique_ptr<CUpdateDlg> PlainDialog(CUpdaterApp &app) {
    UpdateEnvironment environment;
    environment.localVersion = app.LocalVersion();
    return std::make_unique<CUpdateDlg>(std::move(environment));
}

// Runs the built quarvelsync on the private bus, answering bus calls meanwhile, and returns its
// exit code (-1 when it did not end within the time). Its messages go to messageLog.
int RunUpdater(const testing::PrivateBus &bus, const QStringList &arguments, const QString &messageLog) {
    QProcess updater;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the child at the private bus, so its registration and calls meet the test's objects
    // rather than the desktop session.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Address());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The tests treat an absent log file as proof that the child showed no message.
    environment.insert(QString::fromLatin1(Messages::kLogEnvironmentVariable), messageLog);
    updater.setProcessEnvironment(environment);
    updater.start(testing::BinDir() + QStringLiteral("/quarvelsync"), arguments);
    if (!updater.waitForStarted(5000)) {
        return -1;
    }
    // Waits with WaitFor instead of a blocking waitForFinished, because a blocked thread could not
    // serve objects living here, such as the first instance the child calls.
    const bool ended = WaitFor([&updater] { return updater.state() == QProcess::NotRunning; }, 10000);
    if (!ended) {
        // Kills a child that overran, then waits briefly so it does not outlive the QProcess.
        updater.kill();
        updater.waitForFinished(3000);
        return -1;
    }
    return updater.exitCode();
}

// The same path is handed to the child and checked afterwards, inside this test's isolated root.
QString MessageLog() {
    return testing::IsolatedFolders::Current().Root() + QStringLiteral("/messages.log");
}

TEST(UpdaterAppTest, WithoutTheVersionArgumentTheProgramEndsShowingNothing) {
    testing::PrivateBus bus;
    ASSERT_TRUE(bus.IsRunning());
    // Neither no argument, a bare "12", nor a wrong "-x:" prefix counts as a version, so each run
    // must end with 0 and write no message.
    for (const QStringList &arguments :
         {QStringList{}, QStringList{QStringLiteral("12")}, QStringList{QStringLiteral("-x:12")}}) {
        EXPECT_EQ(RunUpdater(bus, arguments, MessageLog()), 0);
    }
    EXPECT_FALSE(QFile::exists(MessageLog()));

    bool dialogMade = false;
    CUpdaterApp app(bus.Connect(QStringLiteral("updater")), [&dialogMade](CUpdaterApp &) {
        dialogMade = true;
        return std::unique_ptr<CUpdateDlg>();
    });
    // Without the leading dash "v:12" is rejected too: InitInstance fails before the factory is
    // ever called.
    EXPECT_FALSE(app.InitInstance({QStringLiteral("v:12")}));
    EXPECT_FALSE(dialogMade);
}

TEST(UpdaterAppTest, VersionPrefixInCapitalsOpensTheDialogWithTheVersionText) {
    testing::PrivateBus bus;
    ASSERT_TRUE(bus.IsRunning());
    MessageRecorder recorder;
    CUpdaterApp app(bus.Connect(QStringLiteral("updater")), &PlainDialog);
    // "-V:41" is accepted in capitals and LocalVersion becomes the text after the colon, "41".
    ASSERT_TRUE(app.InitInstance({QStringLiteral("-V:41")}));
    EXPECT_EQ(app.LocalVersion(), QStringLiteral("41"));
    ASSERT_NE(app.Dialog(), nullptr);
    EXPECT_EQ(app.Dialog()->StatusText(), text::kStatusReady);
    EXPECT_TRUE(recorder.Shown().isEmpty());
}

TEST(UpdaterAppTest, SecondStartBringsTheFirstForwardAndEnds) {
    testing::PrivateBus bus;
    ASSERT_TRUE(bus.IsRunning());
    int shown = 0;
    CKestoDBAutomation first(bus.Connect(QStringLiteral("first")), [&shown] { ++shown; });
    // On a fresh bus nothing holds the name yet, so this object becomes the first instance, and
    // its callback counts show requests.
    ASSERT_EQ(first.Register(), CKestoDBAutomation::Start::FirstInstance);

    // The child finds the name taken, asks the first instance to show once and ends with 0.
    EXPECT_EQ(RunUpdater(bus, {QStringLiteral("-v:5")}, MessageLog()), 0);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(QFile::exists(MessageLog())); // the second start showed nothing
}

TEST(UpdaterAppTest, FailedRegistrationIsReportedOnceAndTheUpdaterGoesOn) {
    MessageRecorder recorder;
    // A connection under a name never opened is not connected, so registration must fail.
    CUpdaterApp app(QDBusConnection(QStringLiteral("no bus")), &PlainDialog);
    ASSERT_TRUE(app.InitInstance({QStringLiteral("-v:3")}));
    // Exactly one message is shown, yet InitInstance still succeeds and a dialog is made.
    EXPECT_EQ(recorder.Texts(), QStringList{text::kUpdaterRegisterFailed});
    EXPECT_NE(app.Dialog(), nullptr);
}

// A player as the updater meets it: "Kesto.Application" on the bus, answering on a thread of its
// own. It takes its time to close, as a player that saves its settings would.
class TestPlayer final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "Kesto.Application")
public:
    // Atomic because the player's thread increments it while the test thread reads it.
    std::atomic_int closeCalls{0};
public Q_SLOTS:
    Q_SCRIPTABLE void ShowKesto() {}
    Q_SCRIPTABLE void CloseKesto() {
        // The count rises only after the sleep, so a wait for closeCalls == 1 takes at least 1.5
        // s.
        QThread::msleep(1500);
        ++closeCalls;
    }
};

class HandOverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_bus.IsRunning());
        m_site = testing::IsolatedFolders::Current().Root() + QStringLiteral("/site");
        // The page offers version "7", equal to MakeDialog's localVersion, so a full run ends with
        // nothing newer to fetch.
        ASSERT_TRUE(testing::WriteUpdatePage(
            m_site,
            testing::UpdatePageLines(QStringLiteral("7"), QStringLiteral("quarveldb/quarveldb.exe"))));
    }

    std::unique_ptr<CUpdateDlg> MakeDialog(const testing::LocalUpdateServer &server) {
        UpdateEnvironment environment;
        environment.bus = m_bus.Connect(QStringLiteral("updater"));
        // The real hand-over on the test's bus; no program to start again.
        environment.player = std::make_shared<BusPlayerHandOver>(environment.bus, QString());
        environment.localVersion = QStringLiteral("7");
        environment.baseAddress = server.BaseAddress();
        environment.waitMs = 100;
        return std::make_unique<CUpdateDlg>(std::move(environment));
    }

    testing::PrivateBus m_bus;
    QString m_site;
};

// A player on the bus, answering on a thread of its own, for as long as the test keeps it there.
class RunningPlayer {
public:
    // The player is moved to m_thread before the thread starts and before registration, so bus
    // calls are served there; the slow CloseKesto then never blocks the test thread, which keeps
    // pumping events in WaitFor.
    explicit RunningPlayer(const testing::PrivateBus &bus)
        : m_bus(bus.Connect(QStringLiteral("player"))) {
        player.moveToThread(&m_thread);
        m_thread.start();
        registered =
            BusAutomation::Register(m_bus, &player, text::kPlayerBusName) == BusRegistration::Registered;
    }
    ~RunningPlayer() {
        // The name is dropped first so no call arrives, then the thread is stopped and joined
        // before the members go.
        Go();
        m_thread.quit();
        m_thread.wait();
    }
    // What a player's exit does on the bus.
    void Go() { BusAutomation::Unregister(m_bus, text::kPlayerBusName); }

    TestPlayer player;
    bool registered = false;

private:
    QDBusConnection m_bus;
    QThread m_thread;
};

TEST_F(HandOverTest, AnUpToDateRunLeavesTheRunningPlayerAlone) {
    RunningPlayer running(m_bus);
    ASSERT_TRUE(running.registered);
    testing::LocalUpdateServer server(m_site);
    auto dialog = MakeDialog(server);
    dialog->OnStartUpdate();
    EXPECT_TRUE(WaitFor([&] { return !dialog->IsBusy(); }));
    EXPECT_EQ(dialog->StatusText(), text::kStatusAlreadyLatest);
    // Gives any stray close call time to arrive before the count is checked.
    QThread::msleep(200);
    QCoreApplication::processEvents();
    EXPECT_EQ(running.player.closeCalls, 0);
}

// answered records that the callback ran; closed carries the value it was given.
struct HandOverAnswer {
    bool answered = false;
    bool closed = false;
};

TEST_F(HandOverTest, ClosingWaitsUntilThePlayerHasGone) {
    RunningPlayer running(m_bus);
    ASSERT_TRUE(running.registered);
    BusPlayerHandOver handOver(m_bus.Connect(QStringLiteral("updater")), QString());
    HandOverAnswer answer;
    QElapsedTimer clock;
    clock.start();
    handOver.Close([&answer](bool closed) { answer = {true, closed}; });
    ASSERT_TRUE(WaitFor([&] { return running.player.closeCalls == 1; }));
    // The close call has already returned, yet Close has not answered: it waits for the name to
    // leave the bus.
    EXPECT_FALSE(answer.answered); // asked, still there
    running.Go();
    ASSERT_TRUE(WaitFor([&] { return answer.answered; }));
    EXPECT_TRUE(answer.closed);
    // Finishing under kCloseWait shows the answer came from the name going, not from the limit
    // running out.
    EXPECT_LT(clock.elapsed(), BusPlayerHandOver::kCloseWait.count());
}

TEST_F(HandOverTest, APlayerThatStaysIsWaitedForOnlySoLong) {
    RunningPlayer running(m_bus);
    ASSERT_TRUE(running.registered);
    BusPlayerHandOver handOver(m_bus.Connect(QStringLiteral("updater")), QString(),
                               std::chrono::milliseconds(300));
    HandOverAnswer answer;
    handOver.Close([&answer](bool closed) { answer = {true, closed}; });
    ASSERT_TRUE(WaitFor([&] { return answer.answered; }));
    EXPECT_TRUE(answer.closed); // it was asked: the merge will say if it still holds the database
    EXPECT_TRUE(WaitFor([&] { return running.player.closeCalls == 1; }));
}

TEST_F(HandOverTest, WithoutAPlayerThereIsNothingToCloseOrStartAgain) {
    BusPlayerHandOver handOver(m_bus.Connect(QStringLiteral("updater")), QString());
    HandOverAnswer answer;
    handOver.Close([&answer](bool closed) { answer = {true, closed}; });
    ASSERT_TRUE(WaitFor([&] { return answer.answered; }));
    // With no player registered, Close still answers, but with false.
    EXPECT_FALSE(answer.closed);
}

TEST_F(HandOverTest, StartRunsTheProgramBesideTheUpdater) {
    const QString root = testing::IsolatedFolders::Current().Root();
    const QString program = root + QStringLiteral("/quarvel");
    const QString mark = root + QStringLiteral("/started");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script only creates the mark file, so its existence proves the program ran.
    script.write(QStringLiteral("#!/bin/sh\n: > '%1'\n").arg(mark).toUtf8());
    script.close();
    // Owner execute permission is needed for the script to be started.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_TRUE(BusPlayerHandOver(m_bus.Connect(QStringLiteral("updater")), program).Start());
    EXPECT_TRUE(WaitFor([&] { return QFile::exists(mark); }));
    EXPECT_FALSE(
        BusPlayerHandOver(m_bus.Connect(QStringLiteral("updater")), root + QStringLiteral("/none")).Start());
}

TEST_F(HandOverTest, WithoutAPlayerTheSequenceGoesOnAsUsual) {
    testing::LocalUpdateServer server(m_site);
    auto dialog = MakeDialog(server);
    MessageRecorder recorder;
    dialog->OnStartUpdate();
    EXPECT_TRUE(WaitFor([&] { return !dialog->IsBusy(); }));
    EXPECT_EQ(dialog->StatusText(), text::kStatusAlreadyLatest);
    // A missing player is not treated as an error: the run reaches the same status and shows no
    // message.
    EXPECT_TRUE(recorder.Shown().isEmpty());
}

} // namespace
} // namespace quarvel

#include "UpdaterAppTest.moc"
