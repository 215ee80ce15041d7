// The desktop's media controls against the command centre, over a private bus, with the playlist
// window never built: the command centre alone knows the playlist.

#include "CommandCentreFakes.h"

#include "platform/AppPaths.h"
#include "platform/MessageRecorder.h"
#include "platform/MprisService.h"
#include "player/app/MprisBridge.h"
#include "stationdb/CatalogueWriter.h"

#include "tests/support/BusProbe.h"
#include "tests/support/PrivateBus.h"

#include <QDBusObjectPath>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

using testing::FakeLauncher;
using testing::FakeMainView;
using testing::FakeStream;
using testing::PropertiesProbe;
using testing::SpinFor;
using testing::SpinUntil;

// Player properties, player methods and change batches all go through kPlayer; Raise and Quit go
// through kRoot.
const QString kPlayer = MprisService::kPlayerInterface;
const QString kRoot = MprisService::kRootInterface;

// Three stations on the playlist: Alpha, Beta, Gamma at positions 1 to 3.
QString BuildDatabase() {
    const QString path = DatabasePath();
    CatalogueWriter writer;
    EXPECT_TRUE(writer.Create(path));
    const QStringList names{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")};
    for (int i = 0; i < names.size(); ++i) {
        CRadioSet station;
        // Ids 31, 32 and 33 pair with positions 1, 2 and 3 through the playlist entry below, so
        // position 1 resolves to Alpha and position 3 to Gamma.
        station.RadioID = 31 + i;
        station.StationName = names.at(i);
        // The URL ends in the station name, and the fake stream's recorded "Open <url>" calls are
        // matched against that exact text.
        station.StreamURL = QStringLiteral("http://127.0.0.1:9/") + names.at(i);
        station.StreamFormat = QStringLiteral("WMP");
        station.Playlist = 1;
        EXPECT_TRUE(writer.AddStation(station));
        EXPECT_TRUE(writer.AddPlaylistEntry({31 + i, i + 1}));
    }
    EXPECT_TRUE(writer.AddVersion(1));
    // On failure the writer's error text is printed with the assertion.
    EXPECT_TRUE(writer.Finish()) << writer.ErrorText().toStdString();
    return path;
}

// Builds a command centre around a fake stream and a fake main window, with position 1 selected.
// The bridge is registered on one private-bus connection, and a PropertiesProbe on a second
// connection reads, calls and records change signals as an outside client would.
class MprisBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both connections come from this bus, so nothing below can work unless it is running.
        ASSERT_TRUE(m_bus.IsRunning());
        auto stream = std::make_unique<FakeStream>();
        // The raw pointer is taken before ownership moves into the centre; from then on m_stream
        // only observes a stream that m_centre owns.
        m_stream = stream.get();
        m_centre = std::make_unique<CKestoCommandCentre>(std::move(stream), m_launcher, BuildDatabase());
        // The database must open before a position can be selected and resolved to a station.
        ASSERT_EQ(m_centre->OpenDatabase(), kDbSuccess);
        m_main.volumeCentre = m_centre.get();
        m_centre->AttachMainWindow(&m_main);
        // Quit on the root interface only increments this counter, and the Raise/Quit test expects
        // exactly one.
        m_centre->SetQuitHook([this] { ++m_quits; });
        m_centre->SetSelectedPosition(1);
        // The hook records every OpenUri argument in m_openedUris and does nothing else.
        m_bridge = std::make_unique<MprisBridge>(*m_centre, m_bus.Connect(QStringLiteral("player")),
                                                 [this](const QString &uri) { m_openedUris.append(uri); });
        // Registration must succeed before the probe is built, since the probe addresses
        // kServiceName at the MPRIS object path.
        ASSERT_TRUE(m_bridge->Register());
        m_probe = std::make_unique<PropertiesProbe>(m_bus.Connect(QStringLiteral("shell")),
                                                    MprisBridge::kServiceName, MprisService::kObjectPath);
    }

    void TearDown() override {
        // The bridge is reset first, then the fake window is detached from the centre.
        m_bridge.reset();
        m_centre->AttachMainWindow(nullptr);
    }

    // What the stream player reports from its threads.
    void Report(int state) { m_centre->OnPlayerStatus(&state); }

    // Waits until the player has announced `count` changes, then a while for any extra one.
    QList<QVariantMap> Changes(int count) {
        // Polls until at least `count` PropertiesChanged batches for the player interface have
        // arrived. The 150 ms spin afterwards lets any surplus signal land, so a caller's exact
        // size check catches a duplicate announcement. With `count` 0 it returns at once after
        // only the spin.
        SpinUntil([&] { return m_probe->ChangesOf(kPlayer).size() >= count; });
        SpinFor(150);
        return m_probe->ChangesOf(kPlayer);
    }

    // Status, Metadata and Player read or call live over the bus rather than looking at recorded
    // changes.
    QString Status() { return m_probe->Get(kPlayer, QStringLiteral("PlaybackStatus")).toString(); }
    QVariantMap Metadata() {
        return PropertiesProbe::AsMap(m_probe->Get(kPlayer, QStringLiteral("Metadata")));
    }
    // True only means the bus call succeeded; its effect is checked separately.
    bool Player(const char *method) { return m_probe->Call(kPlayer, QString::fromLatin1(method)); }

    MessageRecorder m_messages;
    FakeLauncher m_launcher;
    FakeMainView m_main;
    // Owned by m_centre and valid only while m_centre lives.
    FakeStream *m_stream = nullptr;
    std::unique_ptr<CKestoCommandCentre> m_centre;
    // Declared after m_centre and before m_bridge and m_probe, so by member order it is destroyed
    // after them and before the centre.
    testing::PrivateBus m_bus;
    std::unique_ptr<MprisBridge> m_bridge;
    std::unique_ptr<PropertiesProbe> m_probe;
    QStringList m_openedUris;
    int m_quits = 0;
};

TEST_F(MprisBridgeTest, PlayTunesTheSelectedStationAndEachChangeIsAnnouncedOnce) {
    // Before anything plays, the metadata already names the station at the selected position 1.
    EXPECT_EQ(Status(), QStringLiteral("Stopped"));
    EXPECT_EQ(Metadata().value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Alpha"));

    ASSERT_TRUE(Player("Play"));
    EXPECT_TRUE(m_stream->calls.contains(QStringLiteral("Open http://127.0.0.1:9/Alpha")));
    EXPECT_EQ(m_main.statusTexts.last().left(15), QStringLiteral("Tuning to Alpha")); // the window follows
    // The two reports give exactly two batches. The first carries Metadata and PlaybackStatus
    // together, with the buffering title. The second carries Metadata alone, when the title
    // returns to Alpha.
    Report(kStateTuning);
    Report(kStatePlaying);
    // Tuning and playing are both "Playing"; until the sound plays the title says Buffering.
    QList<QVariantMap> changes = Changes(2);
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.at(0).keys(),
              (QStringList{QStringLiteral("Metadata"), QStringLiteral("PlaybackStatus")}));
    EXPECT_EQ(PropertiesProbe::AsMap(changes.at(0).value(QStringLiteral("Metadata")))
                  .value(QStringLiteral("xesam:title"))
                  .toString(),
              QStringLiteral("Buffering Alpha, please wait..."));
    EXPECT_EQ(changes.at(1).keys(), QStringList{QStringLiteral("Metadata")});
    EXPECT_EQ(Status(), QStringLiteral("Playing"));
    EXPECT_EQ(Metadata().value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Alpha"));

    ASSERT_TRUE(Player("Play")); // it plays already: no reconnection
    EXPECT_EQ(m_stream->calls.count(QStringLiteral("Open http://127.0.0.1:9/Alpha")), 1);

    // Clear drops the recorded batches, so the next Changes counts only what follows.
    m_probe->Clear();
    const QString firstTrack =
        Metadata().value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path();
    // "Nina Simone - Feeling Good" splits at " - " into artist and title, the station becomes the
    // album, and the track id must differ from the station-only one.
    m_centre->OnStreamTitle(QStringLiteral("Nina Simone - Feeling Good"));
    changes = Changes(1);
    ASSERT_EQ(changes.size(), 1);
    const QVariantMap metadata = PropertiesProbe::AsMap(changes.at(0).value(QStringLiteral("Metadata")));
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Feeling Good"));
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:artist")).toStringList(),
              QStringList{QStringLiteral("Nina Simone")});
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:album")).toString(), QStringLiteral("Alpha"));
    EXPECT_NE(metadata.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(), firstTrack);

    m_probe->Clear();
    ASSERT_TRUE(Player("Stop"));
    EXPECT_EQ(m_stream->calls.last(), QStringLiteral("Stop"));
    // Idle is reported by hand because the fake stream reports nothing of its own.
    Report(kStateIdle);
    changes = Changes(2);
    ASSERT_EQ(changes.size(), 2); // the title goes, then the status changes: once each
    EXPECT_EQ(Status(), QStringLiteral("Stopped"));
    EXPECT_EQ(Metadata().value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Alpha"));
}

TEST_F(MprisBridgeTest, PlayPauseTogglesAndPauseStops) {
    // From stopped, PlayPause opens the selected station once.
    ASSERT_TRUE(Player("PlayPause"));
    EXPECT_EQ(m_stream->calls.count(QStringLiteral("Open http://127.0.0.1:9/Alpha")), 1);
    Report(kStatePlaying);
    SpinUntil([&] { return Status() == QStringLiteral("Playing"); });
    // Calls are cleared so the next comparison requires exactly one Stop and nothing else.
    m_stream->calls.clear();
    ASSERT_TRUE(Player("PlayPause"));
    EXPECT_EQ(m_stream->calls, QStringList{QStringLiteral("Stop")});
    Report(kStateIdle);
    SpinUntil([&] { return Status() == QStringLiteral("Stopped"); });
    ASSERT_TRUE(Player("Play"));
    Report(kStatePlaying);
    m_stream->calls.clear();
    // Pause while playing records only Stop, the same as PlayPause did.
    ASSERT_TRUE(Player("Pause"));
    EXPECT_EQ(m_stream->calls, QStringList{QStringLiteral("Stop")});
}

TEST_F(MprisBridgeTest, PauseWhileTheAlarmRingsSnoozesIt) {
    AlarmSettings alarm;
    alarm.radioId = m_centre->RadioIdAtPosition(1);
    // No fade-in, so the alarm opens the station at once; the open call is checked right after.
    alarm.fadeInSeconds = 0;
    m_centre->TestAlarm(alarm);
    ASSERT_TRUE(m_centre->AlarmRinging());
    EXPECT_EQ(m_stream->calls.count(QStringLiteral("Open http://127.0.0.1:9/Alpha")), 1);
    Report(kStatePlaying);
    m_stream->calls.clear();
    // A Pause arriving while the alarm rings ends the ringing by snoozing it, and the stream still
    // gets only Stop.
    ASSERT_TRUE(Player("Pause"));
    EXPECT_FALSE(m_centre->AlarmRinging());
    EXPECT_TRUE(m_centre->Wake().Snoozed()); // it rings again in nine minutes
    EXPECT_EQ(m_stream->calls, QStringList{QStringLiteral("Stop")});
    m_centre->Stop(); // the user's Stop ends the snoozed alarm too
    EXPECT_FALSE(m_centre->Wake().Snoozed());
}

TEST_F(MprisBridgeTest, NextAndPreviousStopAtTheEndsOfThePlaylist) {
    // At position 1 CanGoPrevious is false, and Previous is still accepted but leaves the
    // selection where it is.
    EXPECT_FALSE(m_probe->Get(kPlayer, QStringLiteral("CanGoPrevious")).toBool());
    ASSERT_TRUE(Player("Previous"));
    EXPECT_EQ(m_centre->SelectedPosition(), 1); // no wrap to the last

    ASSERT_TRUE(Player("Next"));
    ASSERT_TRUE(Player("Next"));
    EXPECT_EQ(m_centre->SelectedPosition(), 3);
    EXPECT_EQ(Metadata().value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Gamma"));
    EXPECT_FALSE(m_probe->Get(kPlayer, QStringLiteral("CanGoNext")).toBool());
    EXPECT_TRUE(m_probe->Get(kPlayer, QStringLiteral("CanGoPrevious")).toBool());
    // Lets the announcements from the two Next calls drain before Clear, so the final Changes(0)
    // sees only what the blocked Next produced, which must be nothing.
    SpinFor(100);
    m_probe->Clear();
    ASSERT_TRUE(Player("Next"));
    EXPECT_EQ(m_centre->SelectedPosition(), 3); // no wrap to the first
    EXPECT_TRUE(Changes(0).isEmpty());
}

TEST_F(MprisBridgeTest, VolumeMovesTheSliderAndFollowsIt) {
    // The slider runs opposite to the volume: position 30 reads as 0.7, setting 0.3 moves the
    // slider to 70 and gives the stream 30, and slider 0 reads as 1.0.
    EXPECT_DOUBLE_EQ(m_probe->Get(kPlayer, QStringLiteral("Volume")).toDouble(), 0.7); // slider at 30
    ASSERT_TRUE(m_probe->Set(kPlayer, QStringLiteral("Volume"), 0.3));
    EXPECT_EQ(m_main.volumePosition, 70);
    EXPECT_EQ(m_stream->volumes.last(), 30);
    // Setting Volume over the bus still yields exactly one Volume change.
    QList<QVariantMap> changes = Changes(1);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_DOUBLE_EQ(changes.at(0).value(QStringLiteral("Volume")).toDouble(), 0.3);

    m_probe->Clear();
    // A slider move made through the window, not the bus, must also be announced once.
    m_main.SetVolumePosition(0); // the user drags the slider to the top
    changes = Changes(1);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_DOUBLE_EQ(changes.at(0).value(QStringLiteral("Volume")).toDouble(), 1.0);
}

TEST_F(MprisBridgeTest, RaiseShowsTheWindowQuitExitsAndOpenUriGoesToItsHook) {
    // Raise must both show the window and clear its minimised flag.
    m_main.shown = false;
    m_main.minimised = true;
    ASSERT_TRUE(m_probe->Call(kRoot, QStringLiteral("Raise")));
    EXPECT_TRUE(m_main.shown);
    EXPECT_FALSE(m_main.minimised);

    // OpenUri passes its argument unchanged to the bridge's hook.
    ASSERT_TRUE(m_probe->Call(kPlayer, QStringLiteral("OpenUri"), {QStringLiteral("http://127.0.0.1:9/x")}));
    EXPECT_EQ(m_openedUris, QStringList{QStringLiteral("http://127.0.0.1:9/x")});

    m_centre->SetTrayShown(true); // even with the tray icon, Quit ends the player
    ASSERT_TRUE(m_probe->Call(kRoot, QStringLiteral("Quit")));
    EXPECT_EQ(m_quits, 1);
}

} // namespace
} // namespace quarvel
