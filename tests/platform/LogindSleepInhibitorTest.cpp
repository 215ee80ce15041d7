// The logind layer against python-dbusmock's logind template on a private bus standing in for the
// system bus: the "sleep" lock is taken in "block" mode, released at once, and PrepareForSleep(false)
// is heard as the wake-up.

#include "platform/LogindSleepInhibitor.h"

#include "tests/support/PrivateBus.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace quarvel {
namespace {

// The logind bus name, object path and manager interface that the dbusmock template serves;
// ListInhibitors and the PrepareForSleep emission both address the mock through them.
const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");

// Each test gets its own private bus, a dbusmock logind process that takes that bus as its system
// bus, and an inhibitor connected to it. The inhibitor is built only after the mock's name is seen
// on the bus.
class LogindSleepInhibitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_bus.IsRunning());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Only this process's copy of the environment changes; the system bus address sends the
        // mock's --system connection to the private bus.
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_bus.Address());
        m_mock.setProcessEnvironment(environment);
        // Debian's Python, which has the dbusmock module (see scripts/packages.txt).
        m_mock.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"),
                      QStringLiteral("--template"), QStringLiteral("logind")});
        ASSERT_TRUE(m_mock.waitForStarted(5000));
        m_system = m_bus.Connect(QStringLiteral("logind-test"));
        // A started process has not yet claimed its name, so this polls HasLogind for up to ten
        // seconds.
        ASSERT_TRUE(QTest::qWaitFor([this] { return HasLogind(); }, 10000)) << "dbusmock's logind never came";
        m_inhibitor = std::make_unique<LogindSleepInhibitor>(m_system);
    }
    void TearDown() override {
        // The inhibitor is dropped while the mock is still running; the mock then gets SIGTERM and
        // up to three seconds to exit.
        m_inhibitor.reset();
        m_mock.terminate();
        m_mock.waitForFinished(3000);
    }

    bool HasLogind() const {
        const QDBusReply<bool> reply = m_system.interface()->isServiceRegistered(kLogind);
        // False both when the bus call itself fails and when nobody owns the name.
        return reply.isValid() && reply.value();
    }
    // The inhibitors logind holds, as "what who mode" lines.
    QStringList Inhibitors() const {
        // A blocking call; ListInhibitors answers with an array of (what, who, why, mode, uid,
        // pid) structures, which is what the loop below unpacks.
        const QDBusMessage reply = m_system.call(
            QDBusMessage::createMethodCall(kLogind, kPath, kManager, QStringLiteral("ListInhibitors")));
        QStringList lines;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            // A non-empty result, so a test that expects no inhibitors fails instead of passing
            // when logind gives no answer.
            return {QStringLiteral("no answer")};
        }
        const QDBusArgument list = reply.arguments().at(0).value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString what;
            QString who;
            QString why;
            QString mode;
            uint uid = 0;
            uint pid = 0;
            list.beginStructure();
            // All six fields are read in order, although only three are kept, so the stream stays
            // aligned with the structure's signature.
            list >> what >> who >> why >> mode >> uid >> pid;
            list.endStructure();
            lines.append(what + QLatin1Char(' ') + who + QLatin1Char(' ') + mode);
        }
        list.endArray();
        return lines;
    }

    testing::PrivateBus m_bus;
    QProcess m_mock;
    // Starts with no open connection; SetUp assigns the real one.
    QDBusConnection m_system{QString()};
    std::unique_ptr<LogindSleepInhibitor> m_inhibitor;
};

TEST_F(LogindSleepInhibitorTest, HoldsASleepBlockLockAndReleasesItWithinASecond) {
    EXPECT_TRUE(Inhibitors().isEmpty());
    // The lock is asked for asynchronously: LockHeld turns true only once logind has answered.
    m_inhibitor->Hold(true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_inhibitor->LockHeld(); }, 5000));
    EXPECT_EQ(Inhibitors(), QStringList{QStringLiteral("sleep Quarvel block")}); // nothing on idle
    // A second Hold(true) while the lock is held must not take another one.
    m_inhibitor->Hold(true);                                                     // again: still one lock
    EXPECT_EQ(Inhibitors().size(), 1);

    m_inhibitor->Hold(false);
    // Holding drops at once, while logind's list empties only when the release reaches it.
    EXPECT_FALSE(m_inhibitor->Holding());
    EXPECT_TRUE(QTest::qWaitFor([this] { return Inhibitors().isEmpty(); }, 1000))
        << Inhibitors().join(u';').toStdString();
}

// The release comes before logind's answer; after 500 ms the lock that answer brings must not be
// kept, and logind must list nothing.
TEST_F(LogindSleepInhibitorTest, ReleaseBeforeTheAnswerHoldsNothing) {
    m_inhibitor->Hold(true);
    m_inhibitor->Hold(false);
    QTest::qWait(500);
    EXPECT_FALSE(m_inhibitor->LockHeld());
    EXPECT_TRUE(QTest::qWaitFor([this] { return Inhibitors().isEmpty(); }, 1000));
}

TEST_F(LogindSleepInhibitorTest, WakingUpIsHeardGoingToSleepIsNot) {
    QSignalSpy resumed(m_inhibitor.get(), &SleepInhibitor::Resumed);
    // Asks the mock, through dbusmock's EmitSignal, to send PrepareForSleep with a single boolean:
    // true means going to sleep, false means waking.
    const auto emitPrepare = [this](bool sleeping) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            kLogind, kPath, QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("EmitSignal"));
        call.setArguments({kManager, QStringLiteral("PrepareForSleep"), QStringLiteral("b"),
                           QVariant::fromValue(QVariantList{sleeping})});
        return m_system.call(call).type() == QDBusMessage::ReplyMessage;
    };
    ASSERT_TRUE(emitPrepare(true));
    // 300 ms gives a wrongly sent Resumed time to arrive before the count is checked.
    QTest::qWait(300);
    EXPECT_EQ(resumed.count(), 0);
    ASSERT_TRUE(emitPrepare(false));
    EXPECT_TRUE(QTest::qWaitFor([&resumed] { return resumed.count() == 1; }, 3000));
}

} // namespace
} // namespace quarvel
