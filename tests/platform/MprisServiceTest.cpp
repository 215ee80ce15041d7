/*
 * Tests MprisService from a second connection on a private bus, with a PropertiesProbe standing
 * where a desktop shell would: it reads the root and player interfaces, calls their methods, sets
 * properties and counts PropertiesChanged signals. Method calls that arrive over the bus are
 * forwarded to an MprisControl, here RecordingControl, which only logs them as strings. The
 * fixture publishes a property map before registering the name, so each test starts with a stopped
 * track titled "One" that has a next track. The last test needs two services on one bus and builds
 * its own.
 */
#include "platform/MprisService.h"

#include "tests/support/BusProbe.h"
#include "tests/support/PrivateBus.h"

#include <QDBusObjectPath>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

using testing::PropertiesProbe;

// A bus name under the prefix that MPRIS players own, kept apart from any real player's name.
const QString kName = QStringLiteral("org.mpris.MediaPlayer2.quarveltest");
const QString kRoot = MprisService::kRootInterface;
const QString kPlayer = MprisService::kPlayerInterface;

// Each override appends its name, plus its argument where it has one, to calls, so tests compare
// the exact sequence of calls the service forwarded.
class RecordingControl final : public MprisControl {
public:
    void Raise() override { calls.append(QStringLiteral("Raise")); }
    void Quit() override { calls.append(QStringLiteral("Quit")); }
    void Play() override { calls.append(QStringLiteral("Play")); }
    void Pause() override { calls.append(QStringLiteral("Pause")); }
    void PlayPause() override { calls.append(QStringLiteral("PlayPause")); }
    void Stop() override { calls.append(QStringLiteral("Stop")); }
    void Next() override { calls.append(QStringLiteral("Next")); }
    void Previous() override { calls.append(QStringLiteral("Previous")); }
    void OpenUri(const QString &uri) override { calls.append(QStringLiteral("OpenUri ") + uri); }
    // QString::arg prints a double in its shortest form, so a set volume of 0.3 is logged as
    // "Volume 0.3".
    void SetVolume(double volume) override { calls.append(QStringLiteral("Volume %1").arg(volume)); }
    QStringList calls;
};

// Builds the player's property map as Publish takes it. The track id is a D-Bus object path, as
// MPRIS requires, and the artist is a list, so both must come back over the bus with those types.
QVariantMap Properties(const QString &status, const QString &title, bool canGoNext) {
    QVariantMap metadata;
    metadata.insert(QStringLiteral("mpris:trackid"),
                    QVariant::fromValue(QDBusObjectPath(QStringLiteral("/test/track/1"))));
    metadata.insert(QStringLiteral("xesam:title"), title);
    metadata.insert(QStringLiteral("xesam:artist"), QStringList{QStringLiteral("Someone")});
    return {{QStringLiteral("PlaybackStatus"), status},
            {QStringLiteral("Metadata"), metadata},
            {QStringLiteral("Volume"), 0.5},
            {QStringLiteral("CanGoNext"), canGoNext},
            {QStringLiteral("CanPause"), true}};
}

class MprisServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_bus.IsRunning());
        m_service =
            std::make_unique<MprisService>(m_bus.Connect(QStringLiteral("player")), m_control,
                                           MprisIdentity{QStringLiteral("Quarvel"),
                                                         QStringLiteral("net.tolvaneglobal.Quarvel"),
                                                         {QStringLiteral("http"), QStringLiteral("mms")},
                                                         {QStringLiteral("audio/mpeg")}});
        // The properties are published before the name is registered, so they are already in place
        // when the name becomes visible on the bus.
        m_service->Publish(Properties(QStringLiteral("Stopped"), QStringLiteral("One"), true));
        ASSERT_TRUE(m_service->Register(kName));
        // The probe uses a connection of its own, so every call and read really travels over the
        // bus.
        m_probe = std::make_unique<PropertiesProbe>(m_bus.Connect(QStringLiteral("shell")), kName,
                                                    MprisService::kObjectPath);
    }

    testing::PrivateBus m_bus;
    RecordingControl m_control;
    std::unique_ptr<MprisService> m_service;
    std::unique_ptr<PropertiesProbe> m_probe;
};

TEST_F(MprisServiceTest, RootInterfaceTellsWhoThePlayerIs) {
    const QVariantMap root = m_probe->GetAll(kRoot);
    EXPECT_EQ(root.value(QStringLiteral("Identity")).toString(), QStringLiteral("Quarvel"));
    EXPECT_EQ(root.value(QStringLiteral("DesktopEntry")).toString(),
              QStringLiteral("net.tolvaneglobal.Quarvel"));
    EXPECT_FALSE(root.value(QStringLiteral("HasTrackList")).toBool());
    EXPECT_TRUE(root.value(QStringLiteral("CanQuit")).toBool());
    EXPECT_TRUE(root.value(QStringLiteral("CanRaise")).toBool());
    EXPECT_EQ(root.value(QStringLiteral("SupportedUriSchemes")).toStringList(),
              (QStringList{QStringLiteral("http"), QStringLiteral("mms")}));
    EXPECT_EQ(root.value(QStringLiteral("SupportedMimeTypes")).toStringList(),
              QStringList{QStringLiteral("audio/mpeg")});
    EXPECT_TRUE(m_probe->Call(kRoot, QStringLiteral("Raise")));
    EXPECT_TRUE(m_probe->Call(kRoot, QStringLiteral("Quit")));
    // Only the two root methods called reached the control, in the order they were called.
    EXPECT_EQ(m_control.calls, (QStringList{QStringLiteral("Raise"), QStringLiteral("Quit")}));
}

TEST_F(MprisServiceTest, PlayerCallsReachTheControlAndSeekingDoesNothing) {
    struct Case {
        const char *method;
        QVariantList arguments;
        // A null entry means the call must succeed on the bus but reach no control method.
        const char *recorded; // nullptr: nothing
    };
    const QList<Case> cases{
        {"Play", {}, "Play"},
        {"Pause", {}, "Pause"},
        {"PlayPause", {}, "PlayPause"},
        {"Stop", {}, "Stop"},
        {"Next", {}, "Next"},
        {"Previous", {}, "Previous"},
        {"OpenUri", {QStringLiteral("http://127.0.0.1:9/x.mp3")}, "OpenUri http://127.0.0.1:9/x.mp3"},
        {"Seek", {qlonglong{5000000}}, nullptr},
        {"SetPosition",
         {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/test/track/1"))), qlonglong{0}},
         nullptr},
    };
    for (const Case &c : cases) {
        m_control.calls.clear();
        EXPECT_TRUE(m_probe->Call(kPlayer, QString::fromLatin1(c.method), c.arguments)) << c.method;
        EXPECT_EQ(m_control.calls,
                  c.recorded != nullptr ? QStringList{QString::fromLatin1(c.recorded)} : QStringList())
            << c.method;
    }
}

TEST_F(MprisServiceTest, PropertiesReadBackWithTheirBusTypesAndVolumeIsWritable) {
    const QVariantMap player = m_probe->GetAll(kPlayer);
    EXPECT_EQ(player.value(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));
    EXPECT_EQ(player.value(QStringLiteral("Volume")).toDouble(), 0.5);
    EXPECT_TRUE(player.value(QStringLiteral("CanGoNext")).toBool());
    EXPECT_FALSE(player.value(QStringLiteral("CanSeek")).toBool());
    EXPECT_TRUE(player.value(QStringLiteral("CanControl")).toBool());
    // The rate properties are fixed at 1.0, as the player offers no other playback speed.
    for (const char *rate : {"Rate", "MinimumRate", "MaximumRate"}) {
        EXPECT_EQ(player.value(QString::fromLatin1(rate)).toDouble(), 1.0) << rate;
    }
    EXPECT_EQ(player.value(QStringLiteral("Position")).toLongLong(), 0);

    const QVariantMap metadata = PropertiesProbe::AsMap(m_probe->Get(kPlayer, QStringLiteral("Metadata")));
    EXPECT_EQ(metadata.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(),
              QStringLiteral("/test/track/1"));
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:artist")).toStringList(),
              QStringList{QStringLiteral("Someone")});

    // Setting Volume over the bus is forwarded to SetVolume.
    EXPECT_TRUE(m_probe->Set(kPlayer, QStringLiteral("Volume"), 0.3));
    EXPECT_EQ(m_control.calls, QStringList{QStringLiteral("Volume 0.3")});
    // The Rate write is accepted, yet the property still reads back as 1.0.
    EXPECT_TRUE(m_probe->Set(kPlayer, QStringLiteral("Rate"), 2.0));
    EXPECT_EQ(m_probe->Get(kPlayer, QStringLiteral("Rate")).toDouble(), 1.0);
}

TEST_F(MprisServiceTest, EachPublishedChangeIsAnnouncedOnceWithOnlyWhatChanged) {
    // Lets the signals from setup go by before the probe's record is cleared.
    testing::SpinFor(100);
    m_probe->Clear();

    // Identical to the setup's map, so nothing may be announced. The next call changes only
    // PlaybackStatus; the one after changes the title inside Metadata and CanGoNext, which makes
    // two signals in all.
    m_service->Publish(Properties(QStringLiteral("Stopped"), QStringLiteral("One"), true)); // the same
    m_service->Publish(Properties(QStringLiteral("Playing"), QStringLiteral("One"), true));
    m_service->Publish(Properties(QStringLiteral("Playing"), QStringLiteral("Two"), false));
    ASSERT_TRUE(testing::SpinUntil([this] { return m_probe->SignalCount() >= 2; }));
    testing::SpinFor(200); // and nothing more comes
    const QList<QVariantMap> changes = m_probe->ChangesOf(kPlayer);
    ASSERT_EQ(m_probe->SignalCount(), 2);
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.at(0).keys(), QStringList{QStringLiteral("PlaybackStatus")});
    EXPECT_EQ(changes.at(0).value(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
    // QVariantMap keeps its keys sorted, so CanGoNext comes before Metadata whatever order they
    // changed in.
    EXPECT_EQ(changes.at(1).keys(), (QStringList{QStringLiteral("CanGoNext"), QStringLiteral("Metadata")}));
    // The whole map, not just the title that changed.
    const QVariantMap metadata = PropertiesProbe::AsMap(changes.at(1).value(QStringLiteral("Metadata")));
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Two"));
    // Three entries: track id, title and artist.
    EXPECT_EQ(metadata.size(), 3);
}

TEST(MprisServiceNameTest, ASecondPlayerTakesAnInstanceName) {
    testing::PrivateBus bus;
    ASSERT_TRUE(bus.IsRunning());
    RecordingControl control;
    // Both services share one control and an empty identity; only their names matter here.
    MprisService first(bus.Connect(QStringLiteral("first")), control, {});
    MprisService second(bus.Connect(QStringLiteral("second")), control, {});
    ASSERT_TRUE(first.Register(kName));
    ASSERT_TRUE(second.Register(kName));
    EXPECT_EQ(first.RegisteredName(), kName);
    // The second owner of the same name gets an instance name that begins with the first one plus
    // ".instance"; only that prefix is checked.
    EXPECT_TRUE(second.RegisteredName().startsWith(kName + QStringLiteral(".instance")));
}

} // namespace
} // namespace quarvel
