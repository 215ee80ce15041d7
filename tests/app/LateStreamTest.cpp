// The stream player loaded after start-up: a Play that comes before the load has finished is
// carried out when it ends, without holding up the user-interface thread meanwhile; a Stop or
// another station meanwhile wins; a load that fails is a failed playback like any other.

#include "CommandCentreFakes.h"

#include "platform/AppPaths.h"
#include "platform/MessageRecorder.h"
#include "player/app/CKestoCommandCentre.h"
#include "player/app/LateStreamControl.h"
#include "stationdb/CatalogueWriter.h"

#include "tests/support/IsolatedFolders.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace quarvel {
namespace {

using testing::FakeLauncher;
using testing::FakeMainView;
using testing::FakeStream;

const QString kGap(20, QLatin1Char(' '));

// Runs the event loop until `done` or a generous deadline; whether `done` came is returned.
bool ProcessEventsUntil(const std::function<bool()> &done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

// Three stations, all on the playlist at positions 1 to 3.
QString BuildDatabase() {
    const QString path = DatabasePath();
    CatalogueWriter writer;
    EXPECT_TRUE(writer.Create(path));
    for (int i = 1; i <= 3; ++i) {
        CRadioSet station;
        station.RadioID = i;
        station.StationName = QStringLiteral("Station%1").arg(i);
        station.StreamURL = QStringLiteral("http://127.0.0.1:9/") + station.StationName;
        station.StreamFormat = QStringLiteral("WMP");
        station.Playlist = 1;
        EXPECT_TRUE(writer.AddStation(station));
        EXPECT_TRUE(writer.AddPlaylistEntry({i, i}));
    }
    EXPECT_TRUE(writer.AddVersion(1));
    EXPECT_TRUE(writer.Finish()) << writer.ErrorText().toStdString();
    return path;
}

// A loader that finishes only when the test lets it, counting its runs and the players made.
class FakeLoader {
public:
    LateStreamControl::Loader Loader(bool succeeds = true) {
        return [this, succeeds]() -> LateStreamControl::Maker {
            ++loads;
            m_release.wait();
            loaded.store(true);
            if (!succeeds) {
                return {};
            }
            return [this](PlayerStatusSink *) -> std::unique_ptr<StreamControl> {
                auto stream = std::make_unique<FakeStream>();
                made = stream.get();
                return stream;
            };
        };
    }
    // Lets the load finish, now or after a delay on a thread of its own.
    void Release() { m_releaser.set_value(); }
    void ReleaseLater() {
        m_later = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            Release();
        });
    }
    ~FakeLoader() {
        if (m_later.joinable()) {
            m_later.join();
        }
    }

    std::atomic<int> loads{0};
    std::atomic<bool> loaded{false};
    FakeStream *made = nullptr; // owner thread, set when the player is made

private:
    std::promise<void> m_releaser;
    std::shared_future<void> m_release = m_releaser.get_future().share();
    std::thread m_later;
};

class LateStreamTest : public ::testing::Test {
public:
    void Start(bool loadSucceeds) {
        m_centre = std::make_unique<CKestoCommandCentre>(
            std::make_unique<LateStreamControl>(m_loader.Loader(loadSucceeds), nullptr), m_launcher,
            BuildDatabase());
        ASSERT_EQ(m_centre->OpenDatabase(), kDbSuccess);
        m_centre->AttachMainWindow(&m_main);
    }

    int PlayPosition(int position) {
        m_centre->SetSelectedPosition(position);
        qint32 station = 0;
        return m_centre->Play(station, &m_main);
    }

    MessageRecorder m_messages;
    FakeLoader m_loader; // declared before the centre: released only after the centre is gone
    FakeLauncher m_launcher;
    FakeMainView m_main;
    std::unique_ptr<CKestoCommandCentre> m_centre;
};

TEST_F(LateStreamTest, APlayBeforeTheLoadHasFinishedIsCarriedOutWhenItEnds) {
    Start(true);
    m_centre->PreloadStream(); // as at the first paint
    // The load is held until the test lets it go: a Play that waited for it would never return.
    EXPECT_EQ(PlayPosition(2), kCommandOk);
    EXPECT_FALSE(m_loader.loaded.load());
    EXPECT_EQ(m_centre->PlayState(), kStateTuning);
    EXPECT_EQ(m_main.statusTexts.last(), QStringLiteral("Tuning to Station2, please wait...") + kGap);
    EXPECT_FALSE(m_main.enabled.value(control::kPlayFull));
    // Events go on flowing while the load goes on.
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    EXPECT_TRUE(ProcessEventsUntil([&] { return timerRan; }));
    EXPECT_EQ(m_loader.made, nullptr);

    m_loader.Release();
    ASSERT_TRUE(ProcessEventsUntil([&] { return m_centre->IsPlaying(); }));
    ASSERT_NE(m_loader.made, nullptr);
    EXPECT_EQ(m_loader.made->calls, (QStringList{QStringLiteral("Initialize"), QStringLiteral("Stop"),
                                                 QStringLiteral("Open http://127.0.0.1:9/Station2")}));
    // The volume set while the player was not there reaches it when it is made.
    EXPECT_EQ(m_loader.made->volumes, QList<int>{70});
    EXPECT_EQ(m_centre->PlayingPosition(), 2);

    // From now on a Play is carried out at once.
    EXPECT_EQ(PlayPosition(3), kCommandOk);
    EXPECT_EQ(m_centre->PlayingPosition(), 3);
    EXPECT_EQ(m_loader.loads.load(), 1);
    EXPECT_EQ(m_loader.made->calls.count(QStringLiteral("Initialize")), 1);
}

TEST_F(LateStreamTest, APlayWithoutAPreloadLoadsThePlayerItself) {
    Start(true);
    m_loader.Release();
    EXPECT_EQ(PlayPosition(1), kCommandOk);
    ASSERT_TRUE(ProcessEventsUntil([&] { return m_centre->IsPlaying(); }));
    EXPECT_EQ(m_loader.loads.load(), 1);
    ASSERT_NE(m_loader.made, nullptr);
    EXPECT_EQ(m_loader.made->calls.first(), QStringLiteral("Initialize"));
}

// What comes while a Play waits for the load, and the one station that is opened once it ends
// (none: nothing).
struct Meanwhile {
    const char *name;
    std::function<void(LateStreamTest &)> action;
    QString opened;
};

class LateStreamMeanwhileTest : public LateStreamTest, public ::testing::WithParamInterface<Meanwhile> {};

TEST_P(LateStreamMeanwhileTest, TheLastWordBeforeTheLoadEndsWins) {
    Start(true);
    m_centre->PreloadStream();
    EXPECT_EQ(PlayPosition(2), kCommandOk);
    GetParam().action(*this);
    m_loader.Release();
    // The load's end reaches this thread by a posted call, which makes the player and then
    // carries out whatever play still waits.
    ASSERT_TRUE(ProcessEventsUntil([&] { return m_loader.made != nullptr; }));
    const QStringList opened = m_loader.made->calls.filter(QStringLiteral("Open "));
    if (GetParam().opened.isEmpty()) {
        EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char(',')).toStdString();
        EXPECT_FALSE(m_centre->IsPlaying());
        EXPECT_EQ(m_centre->PlayState(), kStateIdle);
    } else {
        EXPECT_EQ(opened, QStringList{QStringLiteral("Open http://127.0.0.1:9/") + GetParam().opened});
        EXPECT_TRUE(m_centre->IsPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LateStreamMeanwhileTest,
    ::testing::Values(Meanwhile{"Stop",
                                [](LateStreamTest &test) {
                                    EXPECT_EQ(test.m_centre->Stop(), kCommandOk);
                                    EXPECT_EQ(test.m_centre->PlayState(), kStateIdle);
                                },
                                {}},
                      Meanwhile{"AnotherStation",
                                [](LateStreamTest &test) { EXPECT_EQ(test.PlayPosition(3), kCommandOk); },
                                QStringLiteral("Station3")},
                      Meanwhile{"Exit", [](LateStreamTest &test) { test.m_centre->ExitPlayer(1); }, {}}),
    [](const ::testing::TestParamInfo<Meanwhile> &caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(LateStreamTest, AStopWhileLoadingTellsTheWindowThatPlaybackStopped) {
    Start(true);
    m_centre->PreloadStream();
    EXPECT_EQ(PlayPosition(1), kCommandOk);
    EXPECT_EQ(m_centre->Stop(), kCommandOk);
    EXPECT_TRUE(ProcessEventsUntil([&] { return m_main.statuses.contains(kPlayStatusStopped); }));
    m_loader.Release();
}

TEST_F(LateStreamTest, ALoadThatFailsIsAFailedPlaybackEveryTime) {
    Start(false);
    m_centre->PreloadStream();
    EXPECT_EQ(PlayPosition(3), kCommandOk); // carried out when the load ends
    m_loader.Release();
    ASSERT_TRUE(ProcessEventsUntil([&] { return m_centre->PlayState() == kStateIdle; }));
    EXPECT_FALSE(m_centre->IsPlaying());
    EXPECT_EQ(m_main.statusTexts.last(), QStringLiteral("Failed to Connect to Station Station3") + kGap);
    EXPECT_TRUE(m_main.enabled.value(control::kPlayFull));
    EXPECT_EQ(m_main.presetRefreshes.last(), 1);

    // Known to have failed: the next Play fails at once.
    EXPECT_EQ(PlayPosition(1), kPlaybackFailed);
    EXPECT_EQ(m_loader.loads.load(), 1);
    EXPECT_EQ(m_centre->Stop(), kCommandOk);
}

TEST(LateStreamControlTest, StopCloseAndVolumeNeedNoPlayerAndDoNotLoadIt) {
    FakeLoader loader;
    {
        LateStreamControl stream(loader.Loader(), nullptr);
        EXPECT_EQ(stream.Stop(), 0);
        EXPECT_EQ(stream.SetVolume(40), 0);
        EXPECT_EQ(stream.Close(), 0);
        EXPECT_FALSE(stream.HasPlayer());
        EXPECT_EQ(loader.loads.load(), 0);
    }
    EXPECT_EQ(loader.loads.load(), 0);
}

TEST(LateStreamControlTest, ALoadUnderWayWhenTheControlGoesIsWaitedFor) {
    FakeLoader loader;
    {
        LateStreamControl stream(loader.Loader(), nullptr);
        stream.Preload();
        stream.Preload(); // once is enough
        loader.ReleaseLater();
    }
    EXPECT_TRUE(loader.loaded.load());
    EXPECT_EQ(loader.loads.load(), 1);
}

} // namespace
} // namespace quarvel
