#include "platform/DesktopTrayHostWatcher.h"

#include "tests/support/PrivateBus.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>

namespace quarvel {
namespace {

// Stands for a desktop's StatusNotifierWatcher: the property Qt's tray asks for and the signal a
// host's registration sends.
class FakeStatusNotifierWatcher final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)

public:
    explicit FakeStatusNotifierWatcher(bool hostRegistered)
        : m_hostRegistered(hostRegistered) {}

    bool IsStatusNotifierHostRegistered() const {
        ++questions;
        return m_hostRegistered.load();
    }
    void RegisterHost() {
        m_hostRegistered = true;
        Q_EMIT StatusNotifierHostRegistered();
    }

    mutable std::atomic_int questions{0};

Q_SIGNALS:
    void StatusNotifierHostRegistered();

private:
    std::atomic_bool m_hostRegistered;
};

// A panel starting: it exports the watcher and claims the watcher's name on a connection of its own.
bool ClaimWatcherName(QDBusConnection &desktop, FakeStatusNotifierWatcher &watcher) {
    return desktop.registerObject(DesktopTrayHostWatcher::kWatcherPath, &watcher,
                                  QDBusConnection::ExportAllProperties | QDBusConnection::ExportAllSignals) &&
           desktop.registerService(DesktopTrayHostWatcher::kWatcherService);
}

// Runs the event loop until the condition holds; false when it still does not after five seconds.
bool EventuallyTrue(const std::function<bool()> &condition) {
    const QDeadlineTimer deadline(5000);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

TEST(DesktopTrayHostWatcherTest, AStatusNotifierWatcherClaimedAfterStartIsReported) {
    testing::PrivateBus bus;
    ASSERT_TRUE(bus.IsRunning());
    DesktopTrayHostWatcher watcher(bus.Connect(QStringLiteral("player")));
    EXPECT_FALSE(watcher.HostAvailable());
    QSignalSpy appeared(&watcher, &TrayHostWatcher::HostAppeared);

    QDBusConnection desktop = bus.Connect(QStringLiteral("desktop"));
    FakeStatusNotifierWatcher panel(true);
    ASSERT_TRUE(ClaimWatcherName(desktop, panel));
    ASSERT_TRUE(appeared.wait(5000));
    EXPECT_EQ(appeared.size(), 1);
    EXPECT_TRUE(watcher.HostAvailable());

    // The panel goes: the name has no owner, and there is no tray host any more.
    ASSERT_TRUE(desktop.unregisterService(DesktopTrayHostWatcher::kWatcherService));
    EXPECT_TRUE(EventuallyTrue([&watcher] { return !watcher.HostAvailable(); }));
    EXPECT_EQ(appeared.size(), 1);
}

TEST(DesktopTrayHostWatcherTest, AWatcherWithoutAHostCountsFromTheHostsRegistration) {
    testing::PrivateBus bus;
    ASSERT_TRUE(bus.IsRunning());
    DesktopTrayHostWatcher watcher(bus.Connect(QStringLiteral("player")));
    QSignalSpy appeared(&watcher, &TrayHostWatcher::HostAppeared);

    // The watcher's name alone is no tray: Qt would not dock an icon there either.
    QDBusConnection desktop = bus.Connect(QStringLiteral("desktop"));
    FakeStatusNotifierWatcher panel(false);
    ASSERT_TRUE(ClaimWatcherName(desktop, panel));
    ASSERT_TRUE(EventuallyTrue([&panel] { return panel.questions.load() > 0; }));
    EXPECT_FALSE(watcher.HostAvailable());
    EXPECT_TRUE(appeared.isEmpty());

    panel.RegisterHost();
    ASSERT_TRUE(appeared.wait(5000));
    EXPECT_EQ(appeared.size(), 1);
    EXPECT_TRUE(watcher.HostAvailable());
}

TEST(DesktopTrayHostWatcherTest, AHostAlreadyThereAtStartIsSeenAtOnce) {
    testing::PrivateBus bus;
    ASSERT_TRUE(bus.IsRunning());
    // The panel answers on a thread of its own, as another process would: the first look waits.
    QThread panelThread;
    FakeStatusNotifierWatcher panel(true);
    panel.moveToThread(&panelThread);
    panelThread.start();
    QDBusConnection desktop = bus.Connect(QStringLiteral("desktop"));
    ASSERT_TRUE(ClaimWatcherName(desktop, panel));

    const DesktopTrayHostWatcher watcher(bus.Connect(QStringLiteral("player")));
    EXPECT_TRUE(watcher.HostAvailable());
    EXPECT_EQ(panel.questions.load(), 1);

    desktop.unregisterObject(DesktopTrayHostWatcher::kWatcherPath);
    panelThread.quit();
    panelThread.wait();
}

TEST(DesktopTrayHostWatcherTest, TheFirstLookDoesNotWaitForTheAnswerAndReportsTheHostItFinds) {
    testing::PrivateBus bus;
    ASSERT_TRUE(bus.IsRunning());
    // A panel busy with something else: its answer comes only when the test lets it.
    QThread panelThread;
    FakeStatusNotifierWatcher panel(true);
    panel.moveToThread(&panelThread);
    panelThread.start();
    QDBusConnection desktop = bus.Connect(QStringLiteral("desktop"));
    ASSERT_TRUE(ClaimWatcherName(desktop, panel));
    std::promise<void> answer;
    QMetaObject::invokeMethod(&panel, [wait = answer.get_future().share()] { wait.wait(); });

    DesktopTrayHostWatcher watcher(bus.Connect(QStringLiteral("player")));
    EXPECT_TRUE(watcher.FirstLookUnderWay());
    QSignalSpy appeared(&watcher, &TrayHostWatcher::HostAppeared);
    answer.set_value();
    ASSERT_TRUE(appeared.wait(5000));
    EXPECT_FALSE(watcher.FirstLookUnderWay());
    EXPECT_TRUE(watcher.HostAvailable());
    EXPECT_EQ(panel.questions.load(), 1);

    desktop.unregisterObject(DesktopTrayHostWatcher::kWatcherPath);
    panelThread.quit();
    panelThread.wait();
}

TEST(DesktopTrayHostWatcherTest, NoBusAndNoX11MeanNoHost) {
    // The tests' offscreen platform has no X display; a bus that is not there has no watcher.
    const DesktopTrayHostWatcher watcher(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none")));
    EXPECT_FALSE(watcher.HostAvailable());
}

} // namespace
} // namespace quarvel

#include "DesktopTrayHostWatcherTest.moc"
