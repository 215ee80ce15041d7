// PulseAudioOutput against a private PulseAudio daemon with a null sink: buffers come back once
// the server took them, on the output's thread, in order; Reset and Close hand back everything;
// no server fails Open, and a server that came back or restarted is found by the next Open.

#include "player/stream/PulseAudioOutput.h"

#include "tests/support/IsolatedFolders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace quarvel {
namespace {

constexpr PcmFormat kMono22k{22050, 1};

class Collector {
public:
    AudioOutput::DoneCallback Callback() {
        return [this](SampleBuffer *buffer) {
            std::lock_guard lock(m_mutex);
            m_done.push_back(buffer);
            m_threads.push_back(std::this_thread::get_id());
            m_changed.notify_all();
        };
    }
    bool WaitFor(std::size_t count, std::chrono::seconds within = std::chrono::seconds(10)) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, within, [&] { return m_done.size() >= count; });
    }
    std::vector<SampleBuffer *> Done() {
        std::lock_guard lock(m_mutex);
        return m_done;
    }
    std::vector<std::thread::id> Threads() {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<SampleBuffer *> m_done;
    std::vector<std::thread::id> m_threads;
};

class ServerEvents {
public:
    AudioOutput::ServerCallback Callback() {
        return [this](bool present) {
            std::lock_guard lock(m_mutex);
            m_seen.push_back(present);
            m_order.emplace_back(present ? "back" : "away");
            m_changed.notify_all();
        };
    }
    AudioOutput::FlowCallback Flow() {
        return [this](bool sounding) {
            std::lock_guard lock(m_mutex);
            m_order.emplace_back(sounding ? "heard" : "dry");
        };
    }
    // The flow reports since the server last came back, in order.
    std::vector<std::string> SinceBack() {
        std::lock_guard lock(m_mutex);
        const auto back = std::find(m_order.rbegin(), m_order.rend(), "back");
        return {back.base(), m_order.end()};
    }
    bool WaitFor(std::size_t count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_seen.size() >= count; });
    }
    std::vector<bool> Seen() {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<bool> m_seen;
    std::vector<std::string> m_order; // server and flow reports
};

// The null sink's monitor as parec gives it, in 10 ms blocks: each block's mean level and when it
// arrived. The recording's own latency only adds to what a test measures.
class MonitorLevels {
public:
    explicit MonitorLevels(const QString &sink) {
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                       QStringLiteral("--rate=48000"), QStringLiteral("--channels=1"),
                       QStringLiteral("--latency-msec=10"),
                       QStringLiteral("--device=") + sink + QStringLiteral(".monitor")});
    }
    ~MonitorLevels() {
        m_parec.kill();
        m_parec.waitForFinished(5000);
    }
    MonitorLevels(const MonitorLevels &) = delete;
    MonitorLevels &operator=(const MonitorLevels &) = delete;

    // Reads until a block's level passes `accept`; the moment that block arrived, or nullopt
    // after `within`.
    template <typename Accept>
    std::optional<std::chrono::steady_clock::time_point> WaitForLevel(Accept accept,
                                                                      std::chrono::milliseconds within) {
        const auto end = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < end) {
            m_parec.waitForReadyRead(20);
            m_pending += m_parec.readAllStandardOutput();
            const auto arrived = std::chrono::steady_clock::now();
            while (m_pending.size() >= kBlockBytes) {
                const auto *samples = reinterpret_cast<const std::int16_t *>(m_pending.constData());
                constexpr int kBlockSamples = kBlockBytes / 2;
                double sum = 0;
                for (int i = 0; i < kBlockSamples; ++i) {
                    sum += std::abs(static_cast<double>(samples[i]));
                }
                m_pending.remove(0, kBlockBytes);
                if (accept(sum / kBlockSamples)) {
                    m_pending.clear();
                    return arrived;
                }
            }
        }
        return std::nullopt;
    }

private:
    static constexpr int kBlockBytes = 480 * 2;
    QProcess m_parec;
    QByteArray m_pending;
};

class PulseAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_runtime = testing::IsolatedFolders::Current().Root() + QStringLiteral("/pulse-runtime");
        ASSERT_TRUE(QDir().mkpath(m_runtime));
        QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const char *name : {"XDG_RUNTIME_DIR", "PULSE_SERVER", "HOME"}) {
            m_savedEnv.emplace_back(name, qgetenv(name));
        }
        qputenv("XDG_RUNTIME_DIR", m_runtime.toUtf8());
        qputenv("PULSE_SERVER", QByteArray("unix:") + m_runtime.toUtf8() + "/pulse/native");
        qputenv("HOME", testing::IsolatedFolders::Current().Root().toUtf8());
    }
    void TearDown() override {
        m_output.reset();
        StopServer();
        for (const auto &[name, value] : m_savedEnv) {
            qputenv(name, value);
        }
    }

    void StartServer() {
        const QStringList arguments{
            QStringLiteral("-n"),
            QStringLiteral("--daemonize=yes"),
            QStringLiteral("--exit-idle-time=-1"),
            QStringLiteral("--disallow-exit"),
            QStringLiteral("--use-pid-file=yes"),
            QStringLiteral("--log-target=stderr"),
            QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1"),
            QStringLiteral("--load=module-null-sink sink_name=output_test rate=48000 channels=2"),
            QStringLiteral("--load=module-always-sink")};
        ASSERT_EQ(QProcess::execute(QStringLiteral("pulseaudio"), arguments), 0);
        for (int i = 0; i < 100; ++i) {
            QProcess info;
            info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
            if (info.waitForFinished(5000) && info.exitCode() == 0) {
                return;
            }
            QThread::msleep(50);
        }
        FAIL() << "the PulseAudio daemon did not come up";
    }
    void StopServer() {
        QFile pidFile(m_runtime + QStringLiteral("/pulse/pid"));
        if (!pidFile.open(QIODevice::ReadOnly)) {
            return;
        }
        const pid_t pid = pidFile.readAll().trimmed().toInt();
        pidFile.close();
        if (pid <= 0 || ::kill(pid, SIGTERM) != 0) {
            return;
        }
        for (int i = 0; i < 200 && ::kill(pid, 0) == 0; ++i) {
            QThread::msleep(25);
        }
    }

    // `count` buffers of `ms` milliseconds of a quiet 22.05 kHz mono tone.
    std::vector<std::unique_ptr<SampleBuffer>> MakeBuffers(int count, int ms) {
        std::vector<std::unique_ptr<SampleBuffer>> buffers;
        for (int i = 0; i < count; ++i) {
            auto buffer = std::make_unique<SampleBuffer>();
            buffer->data = QByteArray(static_cast<qsizetype>(kMono22k.sampleRate) * ms / 1000 * 2, '\x01');
            buffer->time = static_cast<std::uint32_t>(i);
            buffers.push_back(std::move(buffer));
        }
        return buffers;
    }

    QString m_runtime;
    std::vector<std::pair<const char *, QByteArray>> m_savedEnv;
    std::unique_ptr<PulseAudioOutput> m_output = std::make_unique<PulseAudioOutput>();
    Collector m_collector;
};

TEST_F(PulseAudioOutputTest, BuffersComeBackInOrderOnTheOutputThreadOnceTaken) {
    StartServer();
    ASSERT_EQ(m_output->Open(kMono22k, m_collector.Callback()), kSOk);
    EXPECT_TRUE(m_output->IsOpen());
    auto buffers = MakeBuffers(6, 100);
    for (auto &buffer : buffers) {
        ASSERT_EQ(m_output->Write(buffer.get()), kSOk);
    }
    ASSERT_TRUE(m_collector.WaitFor(buffers.size()));
    const auto done = m_collector.Done();
    ASSERT_EQ(done.size(), buffers.size());
    for (std::size_t i = 0; i < buffers.size(); ++i) {
        EXPECT_EQ(done[i], buffers[i].get());
    }
    for (const std::thread::id id : m_collector.Threads()) {
        EXPECT_NE(id, std::this_thread::get_id());
    }
    EXPECT_EQ(m_output->Drain(), kSOk);
    EXPECT_EQ(m_output->Close(), kSOk);
    EXPECT_FALSE(m_output->IsOpen());
    EXPECT_EQ(m_collector.Done().size(), buffers.size()); // nothing comes back twice
}

TEST_F(PulseAudioOutputTest, ResetAndCloseHandBackEverythingBeforeReturning) {
    StartServer();
    ASSERT_EQ(m_output->Open(kMono22k, m_collector.Callback()), kSOk);
    auto first = MakeBuffers(30, 100); // 3 s: far more than the server takes at once
    for (auto &buffer : first) {
        ASSERT_EQ(m_output->Write(buffer.get()), kSOk);
    }
    ASSERT_EQ(m_output->Reset(), kSOk);
    EXPECT_EQ(m_collector.Done().size(), first.size());
    // Still open after a Reset.
    auto second = MakeBuffers(30, 100);
    for (auto &buffer : second) {
        ASSERT_EQ(m_output->Write(buffer.get()), kSOk);
    }
    ASSERT_EQ(m_output->Close(), kSOk);
    EXPECT_EQ(m_collector.Done().size(), first.size() + second.size());
    SampleBuffer late;
    late.data = QByteArray(400, '\0');
    EXPECT_NE(m_output->Write(&late), kSOk);
}

// What the sound view reads: nothing at the moment of the write (the server holds it for its
// latency), the written level once the server plays it, nothing again after a Reset.
TEST_F(PulseAudioOutputTest, TheTapGivesWhatIsHeardOnlyOnceTheServerPlaysIt) {
    const auto now = [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    StartServer();
    ASSERT_EQ(m_output->Open(kMono22k, m_collector.Callback()), kSOk);
    std::vector<float> heard(64);
    EXPECT_EQ(m_output->ReadHeard(now(), heard), 0);
    auto buffers = MakeBuffers(20, 100); // every sample 0x0101
    // Checked right after the first write: a slow machine (a sanitizer) may take longer than the
    // server's latency to write all twenty.
    ASSERT_EQ(m_output->Write(buffers.front().get()), kSOk);
    EXPECT_EQ(m_output->ReadHeard(now(), heard), 0) << "heard when written";
    for (std::size_t i = 1; i < buffers.size(); ++i) {
        ASSERT_EQ(m_output->Write(buffers[i].get()), kSOk);
    }
    int rate = 0;
    for (int i = 0; i < 200 && rate == 0; ++i) {
        QThread::msleep(10);
        rate = m_output->ReadHeard(now(), heard);
    }
    ASSERT_EQ(rate, kMono22k.sampleRate) << "never heard";
    EXPECT_FLOAT_EQ(heard.back(), 257.0F / 32768.0F);
    ASSERT_EQ(m_output->Reset(), kSOk);
    EXPECT_EQ(m_output->ReadHeard(now(), heard), 0) << "heard after Reset";
}

TEST_F(PulseAudioOutputTest, NoServerFailsOpenAndAServerThatComesBackOrRestartsIsFound) {
    EXPECT_TRUE(Failed(m_output->Open(kMono22k, m_collector.Callback())));
    EXPECT_FALSE(m_output->IsOpen());
    StartServer();
    ASSERT_EQ(m_output->Open(kMono22k, m_collector.Callback()), kSOk);
    ASSERT_EQ(m_output->Close(), kSOk);
    StopServer();
    StartServer();
    ASSERT_EQ(m_output->Open(kMono22k, m_collector.Callback()), kSOk);
    auto buffers = MakeBuffers(3, 100);
    for (auto &buffer : buffers) {
        ASSERT_EQ(m_output->Write(buffer.get()), kSOk);
    }
    EXPECT_TRUE(m_collector.WaitFor(buffers.size()));
}

// A server that goes away while the device is open: the output says so, keeps taking the stream
// and plays on the server that comes next without being opened again. A live source keeps only
// its newest second meanwhile (the rest comes back at once); a file keeps everything.
TEST_F(PulseAudioOutputTest, AServerThatGoesAwayIsWaitedForAndTheStreamPlaysOnTheNextOne) {
    struct Case {
        const char *what;
        bool live;
        int before; // 100 ms buffers written before the server goes, and as many while it is away
    };
    for (const Case &c : {Case{"live", true, 50}, Case{"file", false, 15}}) {
        SCOPED_TRACE(c.what);
        // One output for both: a thread started after the test's forks would stop ThreadSanitizer.
        ServerEvents events;
        Collector collector;
        m_output->SetServerCallback(events.Callback());
        m_output->SetFlowCallback(events.Flow());
        m_output->SetLiveSource(c.live);
        StartServer();
        ASSERT_EQ(m_output->Open(kMono22k, collector.Callback()), kSOk);
        auto before = MakeBuffers(c.before, 100);
        for (auto &buffer : before) {
            ASSERT_EQ(m_output->Write(buffer.get()), kSOk);
        }
        StopServer();
        ASSERT_TRUE(events.WaitFor(1));
        EXPECT_EQ(events.Seen(), std::vector<bool>{false});
        auto away = MakeBuffers(c.before, 100);
        for (auto &buffer : away) {
            ASSERT_EQ(m_output->Write(buffer.get()), kSOk) << "a write failed while the server was away";
        }
        const std::size_t written = before.size() + away.size();
        const std::size_t kept = PulseAudioOutput::kAwayKeepMs / 100;
        if (c.live) {
            ASSERT_TRUE(collector.WaitFor(written - kept));
        }
        QThread::msleep(300);
        if (c.live) {
            EXPECT_LE(collector.Done().size(), written - kept + 1) << "too little kept";
        } else {
            EXPECT_LE(collector.Done().size(), 5U) << "a file's sound was dropped while the server was away";
        }
        EXPECT_TRUE(m_output->IsOpen());

        StartServer();
        ASSERT_TRUE(events.WaitFor(2)) << "the new server was not found";
        EXPECT_EQ(events.Seen(), (std::vector<bool>{false, true}));
        // The stream goes on at its rate while the kept sound plays, as a live source does: a
        // machine slow enough to let the new server run dry (a sanitizer's build) refills from it
        // and plays on, as it would from a station.
        std::vector<std::unique_ptr<SampleBuffer>> after;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (collector.Done().size() < written && std::chrono::steady_clock::now() < deadline) {
            auto more = MakeBuffers(1, 100);
            ASSERT_EQ(m_output->Write(more.front().get()), kSOk);
            after.push_back(std::move(more.front()));
            QThread::msleep(100);
        }
        ASSERT_GE(collector.Done().size(), written) << "the kept sound was not played";
        const std::vector<std::string> sinceBack = events.SinceBack();
        EXPECT_FALSE(sinceBack.empty() || sinceBack.front() != "heard")
            << "the sound on the new server was not reported as heard";
        // The source ends here, as a stream's end lets a held refill go.
        ASSERT_EQ(m_output->PlayHeld(), kSOk);
        EXPECT_TRUE(collector.WaitFor(written + after.size()));
        EXPECT_EQ(m_output->Close(), kSOk);
        EXPECT_EQ(collector.Done().size(), written + after.size());
        m_output->SetFlowCallback({}); // the events go with this case
        StopServer();
    }
}

// Closing while the server is away ends the search: a server that comes afterwards is not told
// about, and everything queued comes back.
TEST_F(PulseAudioOutputTest, CloseWhileTheServerIsAwayEndsTheWait) {
    ServerEvents events;
    m_output->SetServerCallback(events.Callback());
    StartServer();
    ASSERT_EQ(m_output->Open(kMono22k, m_collector.Callback()), kSOk);
    auto buffers = MakeBuffers(5, 100);
    StopServer();
    ASSERT_TRUE(events.WaitFor(1));
    for (auto &buffer : buffers) {
        ASSERT_EQ(m_output->Write(buffer.get()), kSOk);
    }
    EXPECT_EQ(m_output->Close(), kSOk);
    EXPECT_EQ(m_collector.Done().size(), buffers.size());
    StartServer();
    QThread::msleep(3 * PulseAudioOutput::kServerRetryMaxMs / 2);
    EXPECT_EQ(events.Seen(), std::vector<bool>{false});
    EXPECT_FALSE(m_output->IsOpen());
}

// A fade's gain is applied as samples go to the server, so a jump back to full level waits for
// what the server holds at the fade's level: it must be heard within 200 ms (a sleep fade ended by
// Off or a user command). The alarm's rise from silence reaches the sink as promptly.
TEST_F(PulseAudioOutputTest, AGainChangeIsHeardAtTheSinkWithin200Ms) {
    struct Case {
        const char *what;
        double from;
        double to;
    };
    constexpr int kLevel = 8000; // the written samples' level
    StartServer();
    for (const Case &step :
         {Case{"Off during a fade to silence", 0.0, 1.0}, Case{"Off half-way through a fade", 0.3, 1.0},
          Case{"an alarm's fade-in from silence", 0.0, 0.5}}) {
        SCOPED_TRACE(step.what);
        MonitorLevels monitor(QStringLiteral("output_test"));
        ASSERT_EQ(m_output->SetGain(step.from), kSOk);
        ASSERT_EQ(m_output->Open(kMono22k, m_collector.Callback()), kSOk);
        std::vector<std::unique_ptr<SampleBuffer>> buffers;
        for (int i = 0; i < 60; ++i) { // 6 s, far more than the test needs
            auto buffer = std::make_unique<SampleBuffer>();
            buffer->data.resize(static_cast<qsizetype>(kMono22k.sampleRate) / 10 * 2);
            auto *samples = reinterpret_cast<std::int16_t *>(buffer->data.data());
            std::fill(samples, samples + kMono22k.sampleRate / 10, static_cast<std::int16_t>(kLevel));
            ASSERT_EQ(m_output->Write(buffer.get()), kSOk);
            buffers.push_back(std::move(buffer));
        }
        const double before = step.from * kLevel;
        ASSERT_TRUE(
            monitor.WaitForLevel([&](double level) { return std::abs(level - before) < 0.05 * kLevel + 1; },
                                 std::chrono::seconds(5)))
            << "the sink never played the level before the change";
        QThread::msleep(500); // the server's buffer is full at the old level
        const auto changed = std::chrono::steady_clock::now();
        ASSERT_EQ(m_output->SetGain(step.to), kSOk);
        const double after = step.to * kLevel;
        const auto heard = monitor.WaitForLevel(
            [&](double level) { return std::abs(level - after) < 0.05 * kLevel; }, std::chrono::seconds(3));
        ASSERT_TRUE(heard) << "the new level was never heard";
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(*heard - changed).count(), 200);
        ASSERT_EQ(m_output->Close(), kSOk);
        m_output->SetGain(1.0);
    }
}

// A socket that takes the connection and never answers, like a stopped server: Open fails after
// its own deadline instead of waiting for ever.
TEST_F(PulseAudioOutputTest, AServerThatNeverAnswersFailsOpenAfterItsDeadline) {
    ASSERT_TRUE(QDir().mkpath(m_runtime + QStringLiteral("/pulse")));
    const QByteArray path = (m_runtime + QStringLiteral("/pulse/native")).toUtf8();
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);

    std::promise<HResult> opened;
    std::future<HResult> result = opened.get_future();
    std::thread opener([&] { opened.set_value(m_output->Open(kMono22k, m_collector.Callback())); });
    const bool answered = result.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    ::close(listener); // lets a hung Open end, so that the test can end too
    opener.join();
    EXPECT_TRUE(answered) << "Open still waited after 10 s";
    EXPECT_TRUE(Failed(result.get()));
    EXPECT_FALSE(m_output->IsOpen());
}

TEST_F(PulseAudioOutputTest, OpenRejectsAFormatTheServerCannotTake) {
    StartServer();
    EXPECT_TRUE(Failed(m_output->Open(PcmFormat{0, 2}, m_collector.Callback())));
    EXPECT_TRUE(Failed(m_output->Open(PcmFormat{44100, 0}, m_collector.Callback())));
    EXPECT_FALSE(m_output->IsOpen());
}

} // namespace
} // namespace quarvel
