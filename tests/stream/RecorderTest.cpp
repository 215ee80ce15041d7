// The recorder with its writer thread and a real folder: one file per title cut at the frame
// where the title changed, the song held from its start, the incomplete folder, the 30 s rule,
// and a folder that cannot be written. Fed as the reader feeds it.

#include "RemuxFixture.h"

#include "player/stream/Recorder.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace quarvel {
namespace {

using namespace std::chrono_literals;

// 128 kbit/s, 44.1 kHz, unpadded: 417 bytes, 26.1 ms. The fill tells frames apart.
QByteArray Frame(int index) {
    QByteArray frame(417, static_cast<char>('a' + index % 26));
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x90';
    frame[3] = '\x64';
    frame[4] = static_cast<char>(index & 0xFF);
    frame[5] = static_cast<char>((index >> 8) & 0xFF);
    return frame;
}
constexpr double kFrameSeconds = 1152.0 / 44100;
int FramesFor(double seconds) {
    return static_cast<int>(seconds / kFrameSeconds) + 1;
}

// A disk that takes kWritesBeforeHanging writes, then hangs until the test opens it; the writer's
// thread may outlive the test's recorder, so it holds the gate too.
struct DiskGate {
    static constexpr int kWritesBeforeHanging = 20; // the ID3 tag and 19 frames

    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;                               // guarded by mutex
    int writes = 0;                                  // guarded by mutex
    int waits = 0;                                   // guarded by mutex
    std::chrono::steady_clock::time_point firstWait; // guarded by mutex

    void Wait() {
        std::unique_lock lock(mutex);
        if (++writes <= kWritesBeforeHanging) {
            return;
        }
        if (waits++ == 0) {
            firstWait = std::chrono::steady_clock::now();
        }
        opened.wait(lock, [this] { return open; });
    }
    void Open() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
};

class RecorderTest : public ::testing::Test {
protected:
    RecorderTest()
        : m_recorder([this](bool recording, const QString &message) { Note(recording, message); }) {}
    // With a disk that hangs at the first write, and the writer's limits.
    RecorderTest(std::int64_t maxQueuedBytes, std::chrono::milliseconds maxWriteTime)
        : m_gate(std::make_shared<DiskGate>())
        , m_recorder([this](bool recording, const QString &message) { Note(recording, message); }, {},
                     RecordingWriter::Disk{[gate = m_gate](QFile &file, const QByteArray &bytes) {
                                               gate->Wait();
                                               return file.write(bytes);
                                           },
                                           maxQueuedBytes, maxWriteTime}) {}
    ~RecorderTest() override {
        if (m_gate) {
            m_gate->Open();
        }
    }

    void Note(bool recording, const QString &message) {
        std::lock_guard lock(m_mutex);
        m_events.push_back({recording, message});
    }

    void Begin() {
        m_recorder.OnStreamData({StreamData::Kind::Begin, {}, {}});
        m_recorder.OnStreamData({StreamData::Kind::Container, "mp3", {}});
    }
    // Frames [from, to), each read on its own, the title (if any) arriving `into` bytes into
    // frame `at`.
    void Feed(int from, int to, int at = -1, const QString &title = {}, int into = 100) {
        for (int i = from; i < to; ++i) {
            const QByteArray frame = Frame(i);
            if (i == at) {
                m_recorder.OnStreamData({StreamData::Kind::Bytes, frame.left(into), {}});
                m_recorder.OnStreamData({StreamData::Kind::Title, {}, title});
                m_recorder.OnStreamData({StreamData::Kind::Bytes, frame.mid(into), {}});
            } else {
                m_recorder.OnStreamData({StreamData::Kind::Bytes, frame, {}});
            }
        }
    }
    QByteArray Frames(int from, int to) const {
        QByteArray bytes;
        for (int i = from; i < to; ++i) {
            bytes += Frame(i);
        }
        return bytes;
    }
    QString Station() const { return m_root.filePath(QStringLiteral("Radio One")); }
    // Waits for the writer to put `count` files in `folder`.
    QStringList FilesIn(const QString &folder, int count) const {
        QStringList files;
        for (int i = 0; i < 200; ++i) {
            files = QDir(folder).entryList(QDir::Files, QDir::Name);
            if (files.size() >= count) {
                break;
            }
            std::this_thread::sleep_for(20ms);
        }
        return files;
    }
    static QByteArray Audio(const QString &path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        QByteArray bytes = file.readAll();
        if (bytes.startsWith("ID3")) {
            const int size = bytes.at(6) << 21 | bytes.at(7) << 14 | bytes.at(8) << 7 | bytes.at(9);
            bytes.remove(0, 10 + size);
        }
        return bytes;
    }
    // The file's audio once the writer thread has written it all (it writes on after the file
    // appears): what is there when it equals `expected`, or after 4 s.
    static QByteArray AudioOnceWritten(const QString &path, const QByteArray &expected) {
        QByteArray audio;
        for (int i = 0; i < 200; ++i) {
            audio = Audio(path);
            if (audio == expected) {
                break;
            }
            std::this_thread::sleep_for(20ms);
        }
        return audio;
    }
    std::vector<std::pair<bool, QString>> Events() {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

    QTemporaryDir m_root;
    std::mutex m_mutex;
    std::vector<std::pair<bool, QString>> m_events; // guarded by m_mutex
    std::shared_ptr<DiskGate> m_gate;               // the hanging disk's, if any
    Recorder m_recorder;
};

TEST_F(RecorderTest, OneFilePerTitleCutAtTheFrameWhereItChanged) {
    Begin();
    m_recorder.Start(m_root.path(), QStringLiteral("Radio One"));
    const int second = FramesFor(10);         // first title change
    const int third = second + FramesFor(40); // second change: the middle song is 40 s long
    const int end = third + FramesFor(5);
    Feed(0, 3, 1, QStringLiteral("Band - First"), 0);
    Feed(3, second + 1, second, QStringLiteral("Band - Second"), 100);
    Feed(second + 1, third + 1, third, QStringLiteral("Band/Third"), 0);
    Feed(third + 1, end);
    m_recorder.Stop();

    // The change arrived 100 bytes into frame `second`: that frame is the first song's, the
    // new one starts with the next. The third title arrived on a frame's first byte.
    const QStringList kept = FilesIn(Station(), 1);
    ASSERT_EQ(kept, QStringList{QStringLiteral("Band - Second.mp3")});
    EXPECT_EQ(Audio(QDir(Station()).filePath(kept.front())), Frames(second + 1, third));
    const QStringList incomplete = FilesIn(Station() + QStringLiteral("/incomplete"), 2);
    ASSERT_EQ(incomplete,
              (QStringList{QStringLiteral("Band - First.mp3"), QStringLiteral("Band Third.mp3")}));
    EXPECT_EQ(
        AudioOnceWritten(Station() + QStringLiteral("/incomplete/Band - First.mp3"), Frames(0, second + 1)),
        Frames(0, second + 1));
    EXPECT_EQ(
        AudioOnceWritten(Station() + QStringLiteral("/incomplete/Band Third.mp3"), Frames(third, end - 1)),
        Frames(third, end - 1));
    QFile tagged(QDir(Station()).filePath(kept.front()));
    ASSERT_TRUE(tagged.open(QIODevice::ReadOnly));
    const QByteArray head = tagged.read(200);
    EXPECT_TRUE(head.startsWith("ID3"));
    EXPECT_TRUE(head.contains("Radio One"));
    EXPECT_EQ(Events().front(), std::make_pair(true, QString()));
    EXPECT_EQ(Events().back(), std::make_pair(false, QString()));
}

TEST_F(RecorderTest, RecordPressedMidSongSavesItFromItsStart) {
    Begin();
    const int change = FramesFor(3);
    Feed(0, 2, 0, QStringLiteral("Joined - Late"), 0);
    Feed(2, change + FramesFor(20), change, QStringLiteral("Whole - Song"), 0);
    m_recorder.Start(m_root.path(), QStringLiteral("Radio One"));
    const int next = change + FramesFor(35);
    Feed(change + FramesFor(20), next + 3, next, QStringLiteral("After - Song"), 0);
    m_recorder.Stop();

    ASSERT_EQ(FilesIn(Station(), 1), QStringList{QStringLiteral("Whole - Song.mp3")});
    EXPECT_EQ(Audio(QDir(Station()).filePath(QStringLiteral("Whole - Song.mp3"))), Frames(change, next));
}

TEST_F(RecorderTest, JinglesGoAndTheIncompleteFolderKeepsTheTenNewest) {
    Begin();
    m_recorder.Start(m_root.path(), QStringLiteral("Radio One"));
    int frame = 0;
    Feed(frame, frame + 2, frame, QStringLiteral("Start"), 0);
    frame += 2;
    // A 10 s jingle between two titles: complete, too short, not kept.
    Feed(frame, frame + FramesFor(10), frame, QStringLiteral("Jingle"), 0);
    frame += FramesFor(10);
    Feed(frame, frame + 2, frame, QStringLiteral("Next"), 0);
    frame += 2;
    // Twelve reconnects, each leaving an incomplete file.
    for (int i = 0; i < 12; ++i) {
        Begin();
        Feed(frame, frame + 4, frame, QStringLiteral("Cut %1").arg(i, 2, 10, QChar(u'0')), 0);
        frame += 4;
        std::this_thread::sleep_for(15ms); // distinct modification times
    }
    m_recorder.Stop();
    const QString incomplete = Station() + QStringLiteral("/incomplete");
    QStringList files;
    for (int i = 0; i < 200; ++i) {
        files = QDir(incomplete).entryList(QDir::Files, QDir::Name);
        // The writer thread prunes after each file it ends, and may still be behind the recorder
        // (a slow machine, a sanitizer): what counts is where it settles.
        if (files.size() == 10 && files.front() == QStringLiteral("Cut 02.mp3") &&
            files.contains(QStringLiteral("Cut 11.mp3"))) {
            break;
        }
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_EQ(files.size(), 10) << files.join(u',').toStdString();
    EXPECT_EQ(files.front(), QStringLiteral("Cut 02.mp3"));
    EXPECT_FALSE(QDir(Station()).exists(QStringLiteral("Jingle.mp3")));
}

TEST_F(RecorderTest, AFolderThatCannotBeWrittenEndsTheRecordingWithAMessage) {
    QFile blocker(m_root.filePath(QStringLiteral("Radio One")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the station's folder goes
    blocker.close();
    Begin();
    m_recorder.Start(m_root.path(), QStringLiteral("Radio One"));
    Feed(0, FramesFor(1), 0, QStringLiteral("A - B"), 0);
    std::vector<std::pair<bool, QString>> events;
    for (int i = 0; i < 100; ++i) {
        events = Events();
        if (events.size() >= 2) {
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[1].first);
    EXPECT_TRUE(events[1].second.startsWith(QStringLiteral("Recording stopped:")))
        << events[1].second.toStdString();
    Feed(FramesFor(1), FramesFor(2));
    EXPECT_FALSE(m_recorder.Recording());
}

TEST_F(RecorderTest, AFormatChangeMidSongStartsANewFile) {
    Begin();
    m_recorder.Start(m_root.path(), QStringLiteral("Radio One"));
    Feed(0, 40, 0, QStringLiteral("A - B"), 0);
    // The same song goes on at 48 kHz: 384 bytes a frame at 128 kbit/s.
    QByteArray switched;
    for (int i = 0; i < 20; ++i) {
        QByteArray frame = Frame(i);
        frame[2] = '\x94';
        frame.truncate(384);
        switched += frame;
    }
    m_recorder.OnStreamData({StreamData::Kind::Bytes, switched, {}});
    m_recorder.Stop();
    const QStringList files = FilesIn(Station() + QStringLiteral("/incomplete"), 2);
    ASSERT_EQ(files, (QStringList{QStringLiteral("A - B (2).mp3"), QStringLiteral("A - B.mp3")}));
    EXPECT_EQ(AudioOnceWritten(Station() + QStringLiteral("/incomplete/A - B.mp3"), Frames(0, 40)),
              Frames(0, 40));
    EXPECT_EQ(
        AudioOnceWritten(Station() + QStringLiteral("/incomplete/A - B (2).mp3"), switched.left(384 * 19)),
        switched.left(384 * 19));
}

TEST_F(RecorderTest, AStreamThatCannotBeSavedAsItArrivesIsSaid) {
    m_recorder.OnStreamData({StreamData::Kind::Begin, {}, {}});
    m_recorder.OnStreamData({StreamData::Kind::Container, "hls", {}});
    // A codec Matroska has no place for.
    AVCodecParameters *parameters = avcodec_parameters_alloc();
    ASSERT_NE(parameters, nullptr);
    parameters->codec_type = AVMEDIA_TYPE_AUDIO;
    parameters->sample_rate = 44100;
    StreamData codec(StreamData::Kind::Codec, {}, {});
    codec.codec = StreamCodec::Copy(*parameters, 1, 44100);
    avcodec_parameters_free(&parameters);
    m_recorder.OnStreamData(codec);
    m_recorder.Start(m_root.path(), QStringLiteral("Radio One"));
    const std::vector<std::pair<bool, QString>> events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[1].first);
    EXPECT_TRUE(events[1].second.contains(QStringLiteral("format"))) << events[1].second.toStdString();
    EXPECT_FALSE(m_recorder.Recording());
    EXPECT_FALSE(QDir(Station()).exists());
}

TEST_F(RecorderTest, AnUnnamedStreamIsNamedForTheStationAndTime) {
    Begin();
    m_recorder.Start(m_root.path(), QStringLiteral("Radio One"));
    Feed(0, FramesFor(Recorder::kNameWaitSeconds) + 10);
    m_recorder.Stop();
    const QStringList files = FilesIn(Station(), 1);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.front().startsWith(QStringLiteral("Radio One 2"))) << files.front().toStdString();
    EXPECT_EQ(Audio(QDir(Station()).filePath(files.front())),
              Frames(0, FramesFor(Recorder::kNameWaitSeconds) + 9));
}

} // namespace
} // namespace quarvel

namespace quarvel {
namespace {

// A stream that is neither MP3, AAC nor Ogg (Windows Media here) goes into Matroska, one file per
// title, cut at the packet that came with the new title, its packets unchanged.
TEST_F(RecorderTest, AStreamOfAnotherFormatIsRemuxedIntoOneMatroskaFilePerTitle) {
    const QString fixture = m_root.filePath(QStringLiteral("tone.asf"));
    ASSERT_TRUE(testing::MakeToneFile(fixture, "asf", "wmav2", 8));
    const testing::DemuxedStream stream = testing::Demux(fixture);
    ASSERT_NE(stream.codec, nullptr);
    const std::size_t change = stream.units.size() / 2;

    m_recorder.OnStreamData({StreamData::Kind::Begin, {}, {}});
    m_recorder.OnStreamData({StreamData::Kind::Container, "asf", {}});
    StreamData codec(StreamData::Kind::Codec, {}, {});
    codec.codec = stream.codec;
    m_recorder.OnStreamData(codec);
    m_recorder.Start(m_root.path(), QStringLiteral("Radio One"));
    for (std::size_t i = 0; i < stream.units.size(); ++i) {
        const recording::Unit &unit = stream.units[i];
        StreamData packet(StreamData::Kind::Packet, unit.bytes,
                          i < change ? QStringLiteral("A - One") : QStringLiteral("B - Two"));
        packet.pts = unit.pts;
        packet.dts = unit.dts;
        packet.duration = unit.duration;
        m_recorder.OnStreamData(packet);
    }
    m_recorder.Stop();

    // Joined in its middle, then cut by Stop: both incomplete.
    const QString folder = Station() + QStringLiteral("/incomplete");
    ASSERT_EQ(FilesIn(folder, 2),
              (QStringList{QStringLiteral("A - One.mka"), QStringLiteral("B - Two.mka")}));
    const std::pair<std::size_t, std::size_t> runs[] = {{0, change}, {change, stream.units.size()}};
    const QString names[] = {QStringLiteral("A - One.mka"), QStringLiteral("B - Two.mka")};
    for (int file = 0; file < 2; ++file) {
        const QString path = QDir(folder).filePath(names[file]);
        const auto [from, to] = runs[file];
        testing::DemuxedStream written;
        for (int i = 0; i < 200 && written.units.size() != to - from; ++i) {
            std::this_thread::sleep_for(20ms); // the writer thread writes on after the file appears
            written = testing::Demux(path);
        }
        ASSERT_EQ(written.units.size(), to - from) << names[file].toStdString();
        for (std::size_t i = from; i < to; ++i) {
            ASSERT_EQ(written.units[i - from].bytes, stream.units[i].bytes) << "packet " << i;
        }
        const testing::Decoded decoded = testing::Decode(path);
        EXPECT_EQ(decoded.errors, 0);
        EXPECT_EQ(decoded.codecId, stream.codecId);
    }
}

} // namespace
} // namespace quarvel

namespace quarvel {
namespace {

// A disk that hangs ends the recording with a message, however the writer notices it: a write
// that takes too long, or a queue that fills first. Playback never waits for it meanwhile, and
// what reached the file stays a run of whole frames.
class RecorderStuckDiskTest : public RecorderTest {
protected:
    RecorderStuckDiskTest(std::int64_t maxQueuedBytes, std::chrono::milliseconds maxWriteTime)
        : RecorderTest(maxQueuedBytes, maxWriteTime) {}

    struct Outcome {
        std::chrono::milliseconds afterFirstWrite{0}; // from the first write's start to the end
        std::chrono::milliseconds longestFeed{0};     // the longest the reader's thread was held
        QString message;
    };

    // Feeds frames, `pause` apart, until the recording ends (a generous 20 s at most).
    Outcome FeedUntilItEnds(std::chrono::milliseconds pause) {
        using Clock = std::chrono::steady_clock;
        Begin();
        m_recorder.Start(m_root.path(), QStringLiteral("Radio One"));
        Feed(0, 1, 0, QStringLiteral("A - B"), 0);
        Outcome outcome;
        // At the stream's own pace until the disk hangs, then at `pause`.
        const auto hanging = [this] {
            std::lock_guard lock(m_gate->mutex);
            return m_gate->waits > 0;
        };
        const Clock::time_point deadline = Clock::now() + 20s;
        for (int i = 1; m_recorder.Recording() && Clock::now() < deadline; ++i) {
            if (!hanging()) {
                m_recorder.OnStreamData({StreamData::Kind::Bytes, Frame(i), {}});
                std::this_thread::sleep_for(10ms);
                continue;
            }
            const Clock::time_point before = Clock::now();
            m_recorder.OnStreamData({StreamData::Kind::Bytes, Frame(i), {}});
            outcome.longestFeed =
                std::max(outcome.longestFeed,
                         std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - before));
            std::this_thread::sleep_for(pause);
        }
        const Clock::time_point ended = Clock::now();
        {
            std::lock_guard lock(m_gate->mutex);
            outcome.afterFirstWrite =
                m_gate->waits > 0
                    ? std::chrono::duration_cast<std::chrono::milliseconds>(ended - m_gate->firstWait)
                    : std::chrono::milliseconds(-1);
        }
        const std::vector<std::pair<bool, QString>> events = Events();
        if (!events.empty() && !events.back().first) {
            outcome.message = events.back().second;
        }
        return outcome;
    }

    // Once the disk gives way: the file holds whole frames from the first on, nothing else.
    void ExpectWholeFramesWritten() {
        m_gate->Open();
        const QString folder = Station() + QStringLiteral("/incomplete");
        const QStringList files = FilesIn(folder, 1);
        ASSERT_EQ(files, QStringList{QStringLiteral("A - B.mp3")});
        QByteArray audio;
        for (int i = 0; i < 100; ++i) { // the freed write lands a moment later
            std::this_thread::sleep_for(20ms);
            audio = Audio(QDir(folder).filePath(files.front()));
            if (!audio.isEmpty()) {
                break;
            }
        }
        ASSERT_GE(audio.size(), 417 * (DiskGate::kWritesBeforeHanging - 1));
        ASSERT_EQ(audio.size() % 417, 0);
        EXPECT_EQ(audio, Frames(0, static_cast<int>(audio.size() / 417)));
    }
};

constexpr std::chrono::milliseconds kForever = std::chrono::hours(1);

class RecorderSlowDiskTest : public RecorderStuckDiskTest {
protected:
    RecorderSlowDiskTest()
        : RecorderStuckDiskTest(std::int64_t{1} << 40, 300ms) {}
};

TEST_F(RecorderSlowDiskTest, AWriteThatTakesTooLongEndsTheRecordingWhilePlaybackGoesOn) {
    const Outcome outcome = FeedUntilItEnds(10ms);
    EXPECT_FALSE(m_recorder.Recording());
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("does not keep up")))
        << outcome.message.toStdString();
    // Ended by the write's time: not before it ran out, and soon after (generous for a busy machine).
    EXPECT_GE(outcome.afterFirstWrite, 300ms);
    EXPECT_LT(outcome.afterFirstWrite, 5s);
    EXPECT_LT(outcome.longestFeed, 500ms) << "the reader waited for the disk";
    ExpectWholeFramesWritten();
}

class RecorderFullQueueTest : public RecorderStuckDiskTest {
protected:
    RecorderFullQueueTest()
        : RecorderStuckDiskTest(64 * 1024, kForever) {}
};

TEST_F(RecorderFullQueueTest, AQueueThatFillsEndsTheRecordingWhilePlaybackGoesOn) {
    const Outcome outcome = FeedUntilItEnds(0ms);
    EXPECT_FALSE(m_recorder.Recording());
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("does not keep up")))
        << outcome.message.toStdString();
    EXPECT_GE(outcome.afterFirstWrite, 0ms) << "the disk hung";
    EXPECT_LT(outcome.afterFirstWrite, 5s);
    EXPECT_LT(outcome.longestFeed, 500ms) << "the reader waited for the disk";
    // More stream after the end changes nothing.
    Feed(1000, 1010);
    EXPECT_FALSE(m_recorder.Recording());
    ExpectWholeFramesWritten();
}

} // namespace
} // namespace quarvel
