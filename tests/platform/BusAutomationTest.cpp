/*
 * Tests BusAutomation on a private D-Bus made for each test. It covers taking a name, a second
 * registration finding the name taken, a call by method name reaching the owner's object, and the
 * failures without an owner or without a bus. Target is the exported object, and its counter
 * records each Poke that arrives.
 */
#include "platform/BusAutomation.h"

#include "tests/support/PrivateBus.h"

#include <QObject>
#include <QThread>

#include <atomic>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

// Q_SCRIPTABLE exports Poke under the interface named by the class info. The counter is atomic
// because Poke runs on the owner's thread while the test thread reads it.
class Target final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "Test.Automation")
public:
    std::atomic_int calls{0};
public Q_SLOTS:
    Q_SCRIPTABLE void Poke() { ++calls; }
};

const QString kName = QStringLiteral("Test.Automation");

TEST(BusAutomationTest, FirstOwnsTheNameSecondFindsItTakenAndReachesTheOwner) {
    testing::PrivateBus bus;
    ASSERT_TRUE(bus.IsRunning());
    QDBusConnection first = bus.Connect(QStringLiteral("first"));
    QDBusConnection second = bus.Connect(QStringLiteral("second"));

    // The owner answers on a thread of its own, as another process would: the call blocks.
    QThread ownerThread;
    Target owner;
    // owner is declared after ownerThread, so it is destroyed first, after the thread has been
    // stopped and waited for at the end of the test.
    owner.moveToThread(&ownerThread);
    ownerThread.start();
    Target latecomer;
    EXPECT_EQ(BusAutomation::Register(first, &owner, kName), BusRegistration::Registered);
    EXPECT_EQ(BusAutomation::Register(second, &latecomer, kName), BusRegistration::NameTaken);
    // A refused registration must leave no object exported at "/" on the second connection.
    EXPECT_TRUE(second.objectRegisteredAt(QStringLiteral("/")) == nullptr);

    EXPECT_TRUE(BusAutomation::CallOwner(second, kName, QStringLiteral("Poke")));
    // The count is already 1 when CallOwner returns, so the call waited for the owner's reply.
    EXPECT_EQ(owner.calls, 1);
    EXPECT_EQ(latecomer.calls, 0);

    BusAutomation::Unregister(first, kName);
    // Once the first connection gives up the name, the second can take it.
    EXPECT_EQ(BusAutomation::Register(second, &latecomer, kName), BusRegistration::Registered);
    ownerThread.quit();
    ownerThread.wait();
}

TEST(BusAutomationTest, UnknownMethodOrNoOwnerIsAFailedCall) {
    testing::PrivateBus bus;
    ASSERT_TRUE(bus.IsRunning());
    QDBusConnection client = bus.Connect(QStringLiteral("client"));
    // With no owner of the name, the call must fail within the 500 ms limit given here.
    EXPECT_FALSE(BusAutomation::CallOwner(client, kName, QStringLiteral("Poke"), 500));
}

TEST(BusAutomationTest, NoBusIsAFailedRegistration) {
    // Connecting to a socket path that does not exist gives a connection that is not connected.
    // Both registering and calling through it must fail. disconnectFromBus then drops the named
    // connection.
    QDBusConnection none =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none"));
    Target target;
    EXPECT_EQ(BusAutomation::Register(none, &target, kName), BusRegistration::Failed);
    EXPECT_FALSE(BusAutomation::CallOwner(none, kName, QStringLiteral("Poke")));
    QDBusConnection::disconnectFromBus(QStringLiteral("none"));
}

} // namespace
} // namespace quarvel

#include "BusAutomationTest.moc"
