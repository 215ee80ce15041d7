// The FFmpeg reader against local files and a loopback HTTP server: what a playlist from the
// network may reach, how an answer split across packets is judged, network behaviour decided for
// each address, a stuck open that must hold up neither Close nor the next Open, and the
// certificates of https streams.

#include "LoopbackHttpServer.h"
#include "RemuxFixture.h"

#include "player/stream/CertificateCheck.h"
#include "player/stream/FfmpegReader.h"

#include "tests/support/IsolatedFolders.h"
#include "tests/support/ScriptServer.h"

#include <QFile>
#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace quarvel {
namespace {

using testing::LoopbackHttpServer;

constexpr int kToneRate = 22050;

// A 440 Hz tone (half a second unless told) as a 16-bit mono WAV file.
QByteArray ToneWav(int samples = kToneRate / 2) {
    constexpr int kRate = kToneRate;
    QByteArray pcm;
    for (int i = 0; i < samples; ++i) {
        const auto value = static_cast<qint16>(8000 * std::sin(2 * M_PI * 440 * i / kRate));
        pcm.append(static_cast<char>(value & 0xFF)).append(static_cast<char>((value >> 8) & 0xFF));
    }
    const auto le32 = [](std::uint32_t v) {
        QByteArray bytes(4, '\0');
        qToLittleEndian(v, bytes.data());
        return bytes;
    };
    const auto le16 = [](std::uint16_t v) {
        QByteArray bytes(2, '\0');
        qToLittleEndian(v, bytes.data());
        return bytes;
    };
    return "RIFF" + le32(36 + static_cast<std::uint32_t>(pcm.size())) + "WAVEfmt " + le32(16) + le16(1) +
           le16(1) + le32(kRate) + le32(kRate * 2) + le16(2) + le16(16) + "data" +
           le32(static_cast<std::uint32_t>(pcm.size())) + pcm;
}

class Recorder final : public ReaderCallback {
public:
    void OnStatus(ReaderStatus status, HResult result) override {
        // Notified under the lock: a test that saw the status may end and destroy the recorder.
        std::lock_guard lock(m_mutex);
        m_statuses.emplace_back(status, result);
        m_changed.notify_all();
    }
    HResult OnSample(int, std::int64_t, std::int64_t, const QByteArray &) override { return kSOk; }
    void OnStreamData(const StreamData &data) override {
        std::lock_guard lock(m_mutex);
        m_data.push_back(data);
    }
    std::vector<StreamData> Data() {
        std::lock_guard lock(m_mutex);
        return m_data;
    }

    // The result of the first `status` within 10 s, or nothing.
    std::optional<HResult> WaitFor(ReaderStatus status) {
        std::unique_lock lock(m_mutex);
        std::optional<HResult> found;
        m_changed.wait_for(lock, std::chrono::seconds(10), [&] {
            for (const auto &[seen, result] : m_statuses) {
                if (seen == status) {
                    found = result;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    bool Saw(ReaderStatus status) {
        std::lock_guard lock(m_mutex);
        for (const auto &[seen, result] : m_statuses) {
            if (seen == status) {
                return true;
            }
        }
        return false;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::pair<ReaderStatus, HResult>> m_statuses;
    std::vector<StreamData> m_data;
};

// The reader shares its callback with the address's thread; these recorders outlive the reader.
std::shared_ptr<ReaderCallback> Borrowed(ReaderCallback &recorder) {
    return {std::shared_ptr<ReaderCallback>(), &recorder};
}

class FfmpegReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = quarvel::testing::IsolatedFolders::Current().Root();
        m_wav = m_dir + QStringLiteral("/tone.wav");
        QFile file(m_wav);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ToneWav());
        m_server.Serve("/tone.wav", {"audio/wav", {{0, ToneWav()}}});
    }
    QString WriteFile(const char *name, const QByteArray &content) {
        const QString path = m_dir + QLatin1Char('/') + QLatin1String(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }
    bool Requested(const QByteArray &path) const {
        for (const QByteArray &request : m_server.Requests()) {
            if (request.startsWith(QByteArray("GET " + path + " "))) {
                return true;
            }
        }
        return false;
    }

    QString m_dir;
    QString m_wav;
    LoopbackHttpServer m_server;
};

TEST_F(FfmpegReaderTest, ALocalFilePlays) {
    Recorder recorder; // outlives the reader, which may report until it is gone
    FfmpegReader reader;
    ASSERT_EQ(reader.Open(m_wav, Borrowed(recorder)), kSOk);
    EXPECT_EQ(recorder.WaitFor(ReaderStatus::Opened), kSOk);
    EXPECT_FALSE(recorder.Saw(ReaderStatus::Locating));
    EXPECT_EQ(reader.Close(), kSOk);
}

// A source a recording cannot cut into frames itself hands over its codec and then every audio
// packet as demuxed, those read while opening included, for the recording to remux.
TEST_F(FfmpegReaderTest, AnotherFormatHandsEveryPacketToARecording) {
    const QString path = m_dir + QStringLiteral("/tone.asf");
    ASSERT_TRUE(testing::MakeToneFile(path, "asf", "wmav2", 3));
    const testing::DemuxedStream expected = testing::Demux(path);
    ASSERT_GT(expected.units.size(), 50u);
    Recorder recorder;
    FfmpegReader reader;
    ASSERT_EQ(reader.Open(path, Borrowed(recorder)), kSOk);
    ASSERT_EQ(recorder.WaitFor(ReaderStatus::Opened), kSOk);
    ASSERT_EQ(reader.Start(), kSOk);
    EXPECT_TRUE(recorder.WaitFor(ReaderStatus::EndOfFile).has_value());
    EXPECT_EQ(reader.Close(), kSOk);

    const std::vector<StreamData> data = recorder.Data();
    ASSERT_GE(data.size(), 3u);
    EXPECT_EQ(data[0].kind, StreamData::Kind::Begin);
    EXPECT_EQ(data[1].kind, StreamData::Kind::Container);
    EXPECT_EQ(data[1].bytes, QByteArray("asf"));
    ASSERT_EQ(data[2].kind, StreamData::Kind::Codec);
    ASSERT_NE(data[2].codec, nullptr);
    EXPECT_TRUE(data[2].codec->SameAs(*expected.codec));
    std::vector<QByteArray> packets;
    for (std::size_t i = 3; i < data.size(); ++i) {
        ASSERT_EQ(data[i].kind, StreamData::Kind::Packet) << i;
        packets.push_back(data[i].bytes);
    }
    ASSERT_EQ(packets.size(), expected.units.size());
    for (std::size_t i = 0; i < packets.size(); ++i) {
        ASSERT_EQ(packets[i], expected.units[i].bytes) << "packet " << i;
    }
}

// A list from the network names a local file (as a URL and as a path) and a raw socket to the
// server itself: no local file is opened and no raw connection made.
TEST_F(FfmpegReaderTest, AListFromTheNetworkReachesNoLocalFileAndNoRawSocket) {
    const QByteArray body = "file://" + m_wav.toUtf8() + "\n" + m_wav.toUtf8() +
                            "\ntcp://127.0.0.1:" + QByteArray::number(m_server.Port()) + "/\n";
    m_server.Serve("/list.m3u", {"audio/x-mpegurl", {{0, body}}});
    Recorder recorder; // outlives the reader, which may report until it is gone
    FfmpegReader reader;
    ASSERT_EQ(reader.Open(m_server.Url("/list.m3u"), Borrowed(recorder)), kSOk);
    EXPECT_EQ(recorder.WaitFor(ReaderStatus::Opened), kEAccessDenied);
    // The path is taken as one on the list's own server (answered 404); no connection is raw.
    EXPECT_TRUE(Requested("/list.m3u"));
    EXPECT_TRUE(Requested(m_wav.toUtf8()));
    EXPECT_EQ(m_server.Connections(), 2);
}

TEST_F(FfmpegReaderTest, AListFromTheNetworkLeadsToNetworkStreams) {
    m_server.Serve("/list.pls",
                   {"audio/x-scpls", {{0, "[playlist]\nFile1=" + m_server.Url("/tone.wav").toUtf8()}}});
    Recorder recorder; // outlives the reader, which may report until it is gone
    FfmpegReader reader;
    ASSERT_EQ(reader.Open(m_server.Url("/list.pls"), Borrowed(recorder)), kSOk);
    EXPECT_EQ(recorder.WaitFor(ReaderStatus::Opened), kSOk);
}

// A live stream that its server labels as a playlist: it is played, not read as a list until the
// list's size limit or the end of the stream.
TEST_F(FfmpegReaderTest, AudioServedWithAPlaylistTypeIsPlayed) {
    // Two seconds arrive at once (more than the reader probes), then the stream goes on later.
    const QByteArray wav = ToneWav(4 * kToneRate);
    m_server.Serve("/live",
                   {"audio/x-scpls", {{0, wav.left(wav.size() / 2)}, {3000, wav.mid(wav.size() / 2)}}});
    Recorder recorder; // outlives the reader, which may report until it is gone
    FfmpegReader reader;
    ASSERT_EQ(reader.Open(m_server.Url("/live"), Borrowed(recorder)), kSOk);
    EXPECT_EQ(recorder.WaitFor(ReaderStatus::Opened), kSOk);
    EXPECT_EQ(reader.Close(), kSOk);
}

// An ASX list served as ASF whose first packet holds only the XML declaration: the reader waits
// for more than that before it decides what the answer is.
TEST_F(FfmpegReaderTest, AnAnswerSplitAcrossPacketsIsStillRecognisedAsAList) {
    const QByteArray asx = "<asx version=\"3.0\"><entry><ref href=\"" + m_server.Url("/tone.wav").toUtf8() +
                           "\"/></entry></asx>\r\n";
    m_server.Serve("/split.asx",
                   {"video/x-ms-asf", {{0, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"}, {300, asx}}});
    Recorder recorder; // outlives the reader, which may report until it is gone
    FfmpegReader reader;
    ASSERT_EQ(reader.Open(m_server.Url("/split.asx"), Borrowed(recorder)), kSOk);
    EXPECT_EQ(recorder.WaitFor(ReaderStatus::Opened), kSOk);
    EXPECT_TRUE(Requested("/tone.wav"));
}

// A local list that names a network stream: that stream is read as one, with the player's
// User-Agent, and the owner hears that the source is on the network.
TEST_F(FfmpegReaderTest, ANetworkEntryOfALocalListIsReadAsANetworkSource) {
    const QString list = WriteFile("mine.m3u", m_server.Url("/tone.wav").toUtf8() + "\n");
    Recorder recorder; // outlives the reader, which may report until it is gone
    FfmpegReader reader;
    ASSERT_EQ(reader.Open(list, Borrowed(recorder)), kSOk);
    EXPECT_EQ(recorder.WaitFor(ReaderStatus::Opened), kSOk);
    EXPECT_TRUE(recorder.Saw(ReaderStatus::Locating));
    const std::vector<QByteArray> requests = m_server.Requests();
    ASSERT_EQ(requests.size(), size_t{1});
    EXPECT_TRUE(requests[0].contains("\r\nUser-Agent: Quarvel/")) << requests[0].constData();
}

// Opening a FIFO without a writer blocks in the kernel where no abort flag reaches. Closed must
// still follow Close, and the next Open must start without waiting for that thread.
TEST_F(FfmpegReaderTest, AStuckOpenHoldsUpNeitherCloseNorTheNextOpen) {
    const QByteArray fifo = (m_dir + QStringLiteral("/stuck.fifo")).toUtf8();
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    Recorder stuck;
    Recorder next;
    FfmpegReader reader;
    ASSERT_EQ(reader.Open(QString::fromUtf8(fifo), Borrowed(stuck)), kSOk);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    std::promise<void> returned;
    std::thread owner([&] {
        reader.Close();
        reader.Open(m_wav, Borrowed(next));
        returned.set_value();
    });
    const bool inTime = returned.get_future().wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    const bool closed = stuck.WaitFor(ReaderStatus::Closed).has_value();
    // A writer ends the blocked open, whatever happened, so that every thread can end.
    const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) {
        ::close(writer);
    }
    owner.join();
    EXPECT_TRUE(inTime) << "Close and the next Open waited for the stuck thread";
    EXPECT_TRUE(closed) << "Closed never came while the thread was stuck";
    EXPECT_EQ(next.WaitFor(ReaderStatus::Opened), kSOk);
}

// What the reader delivers, in the formats it announced.
class PcmCollector final : public ReaderCallback {
public:
    struct Part {
        PcmFormat format;
        QByteArray pcm;
    };
    void OnStatus(ReaderStatus status, HResult) override {
        std::lock_guard lock(m_mutex);
        m_opened = m_opened || status == ReaderStatus::Opened;
        m_ended = m_ended || status == ReaderStatus::EndOfFile;
        m_changed.notify_all();
    }
    HResult OnSample(int, std::int64_t, std::int64_t, const QByteArray &pcm) override {
        std::lock_guard lock(m_mutex);
        if (!m_parts.empty()) {
            m_parts.back().pcm += pcm;
        }
        return kSOk;
    }
    void OnFormatChange(int, const PcmFormat &format) override { Begin(format); }
    void Begin(const PcmFormat &format) {
        std::lock_guard lock(m_mutex);
        m_parts.push_back({format, {}});
    }
    bool WaitForOpened() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_opened; });
    }
    bool WaitForEnd() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_ended; });
    }
    std::vector<Part> Parts() {
        std::lock_guard lock(m_mutex);
        return m_parts;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_opened = false;
    bool m_ended = false;
    std::vector<Part> m_parts;
};

// The left channel's samples of `seconds` of interleaved PCM starting at `from` seconds.
std::vector<int> LeftChannel(const PcmCollector::Part &part, double from, double seconds) {
    const auto *samples = reinterpret_cast<const qint16 *>(part.pcm.constData());
    const qsizetype frames = part.pcm.size() / 2 / part.format.channels;
    const auto first =
        std::clamp<qsizetype>(static_cast<qsizetype>(from * part.format.sampleRate), 0, frames);
    const auto last =
        std::clamp<qsizetype>(first + static_cast<qsizetype>(seconds * part.format.sampleRate), 0, frames);
    std::vector<int> left;
    for (qsizetype i = first; i < last; ++i) {
        left.push_back(samples[i * part.format.channels]);
    }
    return left;
}

double ToneFrequency(const std::vector<int> &samples, int rate) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        crossings += (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
    }
    return samples.empty() ? 0.0 : crossings * rate / (2.0 * static_cast<double>(samples.size()));
}

int Peak(const std::vector<int> &samples) {
    int peak = 0;
    for (const int sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

struct SwitchCase {
    const char *name;
    int firstRate, firstChannels;
    int secondRate, secondChannels;
    std::vector<PcmFormat> delivered; // the formats announced, in order
};

class FormatSwitchTest : public FfmpegReaderTest, public ::testing::WithParamInterface<SwitchCase> {
protected:
    // What the reader delivers for a file, in the formats it announced.
    static std::vector<PcmCollector::Part> Deliver(const QString &path) {
        PcmCollector collector;
        FfmpegReader reader;
        if (reader.Open(path, Borrowed(collector)) != kSOk || !collector.WaitForOpened()) {
            return {};
        }
        OutputProps props;
        if (reader.GetOutputProps(0, &props) != kSOk || props.kind != MediaKind::Audio) {
            return {};
        }
        collector.Begin(props.format);
        if (reader.Start() != kSOk || !collector.WaitForEnd()) {
            return {};
        }
        reader.Close();
        return collector.Parts();
    }
};

// A stream that changes its rate or channels goes on in the format it opened with where that loses
// nothing a listener hears: no sample lost, the pitch and the level of the new sound as it would
// play by itself, the same on both sides. The device opens in stereo at the full band at least, so
// no change announces a new format.
TEST_P(FormatSwitchTest, TheSoundAfterASwitchPlaysOnWholeAtItsPitchAndLevel) {
    const SwitchCase &c = GetParam();
    const QString first = m_dir + QStringLiteral("/first.mp3");
    const QString second = m_dir + QStringLiteral("/second.mp3");
    ASSERT_TRUE(testing::MakeToneFile(first, "mp3", "libmp3lame", 1, c.firstRate, c.firstChannels));
    ASSERT_TRUE(testing::MakeToneFile(second, "mp3", "libmp3lame", 1, c.secondRate, c.secondChannels));
    QFile a(first);
    QFile b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QString path = WriteFile("switch.mp3", a.readAll() + b.readAll());
    const std::vector<PcmCollector::Part> alone = Deliver(second);
    ASSERT_EQ(alone.size(), 1u);
    const int secondLevel = Peak(LeftChannel(alone[0], 0.3, 0.5));

    const std::vector<PcmCollector::Part> parts = Deliver(path);
    std::vector<PcmFormat> formats;
    double seconds = 0;
    for (const PcmCollector::Part &part : parts) {
        formats.push_back(part.format);
        seconds += static_cast<double>(part.pcm.size()) / 2 / part.format.channels / part.format.sampleRate;
    }
    ASSERT_EQ(formats, c.delivered);
    // Two seconds of tone; each file adds at most an MP3 encoder's delay and padding.
    EXPECT_GE(seconds, 1.99);
    EXPECT_LE(seconds, 2.12);
    const PcmCollector::Part &last = parts.back();
    const double lastSeconds =
        static_cast<double>(last.pcm.size()) / 2 / last.format.channels / last.format.sampleRate;
    const std::vector<int> after = LeftChannel(last, lastSeconds - 0.7, 0.5);
    EXPECT_NEAR(ToneFrequency(after, last.format.sampleRate), 440.0, 440.0 * 0.02);
    EXPECT_NEAR(Peak(after), secondLevel, secondLevel * 0.05);
    if (last.format.channels == 2) {
        // Both sides sound alike: mono is not played on one side, nor lowered.
        const auto *samples = reinterpret_cast<const qint16 *>(last.pcm.constData());
        const qsizetype frames = last.pcm.size() / 4;
        int differ = 0;
        for (qsizetype i = frames - frames / 4; i < frames; ++i) {
            differ = std::max(differ, std::abs(samples[2 * i] - samples[2 * i + 1]));
        }
        EXPECT_LE(differ, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, FormatSwitchTest,
    ::testing::Values(SwitchCase{"RateUp", 44100, 2, 48000, 2, {{44100, 2}}},
                      SwitchCase{"RateDown", 48000, 2, 44100, 2, {{48000, 2}}},
                      SwitchCase{"StereoToMono", 44100, 2, 44100, 1, {{44100, 2}}},
                      SwitchCase{"MonoToStereo", 44100, 1, 44100, 2, {{44100, 2}}},
                      SwitchCase{"LowRateUp", 22050, 2, 44100, 2, {{44100, 2}}},
                      SwitchCase{"LowMonoToFullStereo", 22050, 1, 48000, 2, {{44100, 2}}}),
    [](const ::testing::TestParamInfo<SwitchCase> &param) { return std::string(param.param.name); });

// Certificates made for one test: an authority the test trusts, and server certificates.
enum class Certificate { SelfSignedForAnotherName, FromTheAuthority, FromTheAuthorityForAnotherName };

struct CertificateCase {
    const char *name;
    Certificate certificate;
    bool redirectedFromHttp;
    HResult opened;
};

class CertificateFixture : public FfmpegReaderTest {
protected:
    void SetUp() override {
        FfmpegReaderTest::SetUp();
        // Only the test's authority is trusted: a self-signed certificate is refused as on any system.
        qputenv(certificate::kTrustFileVariable, (m_dir + QStringLiteral("/authority.pem")).toUtf8());
    }
    void TearDown() override { qunsetenv(certificate::kTrustFileVariable); }

    // The loopback TLS server with the named certificate, serving `file` as `type` at every path.
    std::unique_ptr<quarvel::testing::ScriptServer> Serve(const QString &certificate, const QString &file,
                                                          const QString &type = QStringLiteral("audio/wav")) {
        return std::make_unique<quarvel::testing::ScriptServer>(QStringList{
            testing::SourceDir() + QStringLiteral("/tools/streams/tls_server.py"), QStringLiteral("serve"),
            m_dir + QLatin1Char('/') + certificate + QStringLiteral(".pem"),
            m_dir + QLatin1Char('/') + certificate + QStringLiteral(".key"), file, type});
    }

    // openssl ARGUMENTS in the test's folder; false when it failed.
    bool OpenSsl(const QStringList &arguments) {
        QProcess openssl;
        openssl.setWorkingDirectory(m_dir);
        openssl.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        openssl.start(QStringLiteral("openssl"), arguments);
        return openssl.waitForFinished(20000) && openssl.exitStatus() == QProcess::NormalExit &&
               openssl.exitCode() == 0;
    }
    // A key and certificate named `name` for `subjectAltName`, self-signed or from the authority.
    bool MakeCertificate(const QString &name, const QString &altName, bool fromAuthority) {
        QStringList arguments{QStringLiteral("req"),         QStringLiteral("-x509"),
                              QStringLiteral("-newkey"),     QStringLiteral("ec"),
                              QStringLiteral("-pkeyopt"),    QStringLiteral("ec_paramgen_curve:prime256v1"),
                              QStringLiteral("-nodes"),      QStringLiteral("-days"),
                              QStringLiteral("2"),           QStringLiteral("-subj"),
                              QStringLiteral("/CN=") + name, QStringLiteral("-keyout"),
                              name + QStringLiteral(".key"), QStringLiteral("-out"),
                              name + QStringLiteral(".pem")};
        if (!altName.isEmpty()) {
            arguments << QStringLiteral("-addext") << QStringLiteral("subjectAltName=") + altName;
        }
        if (fromAuthority) {
            arguments << QStringLiteral("-CA") << QStringLiteral("authority.pem") << QStringLiteral("-CAkey")
                      << QStringLiteral("authority.key");
        }
        return OpenSsl(arguments);
    }
};

class CertificateTest : public CertificateFixture, public ::testing::WithParamInterface<CertificateCase> {};

TEST_P(CertificateTest, AnHttpsStreamPlaysOnlyWithATrustedCertificateForItsAddress) {
    ASSERT_TRUE(MakeCertificate(QStringLiteral("authority"), {}, false));
    const QString server = GetParam().certificate == Certificate::FromTheAuthority ? QStringLiteral("host")
                                                                                   : QStringLiteral("other");
    ASSERT_TRUE(MakeCertificate(server,
                                server == QStringLiteral("host") ? QStringLiteral("IP:127.0.0.1")
                                                                 : QStringLiteral("DNS:other.example"),
                                GetParam().certificate != Certificate::SelfSignedForAnotherName));
    const auto https = Serve(server, m_wav);
    ASSERT_NE(https->Port(), 0);
    const QString secure = QStringLiteral("https://127.0.0.1:%1").arg(https->Port());
    quarvel::testing::ScriptServer redirect(
        {testing::SourceDir() + QStringLiteral("/tools/streams/tls_server.py"), QStringLiteral("redirect"),
         secure});
    ASSERT_NE(redirect.Port(), 0);
    const QString address =
        (GetParam().redirectedFromHttp ? QStringLiteral("http://127.0.0.1:%1").arg(redirect.Port())
                                       : secure) +
        QStringLiteral("/tone.wav");

    Recorder recorder; // outlives the reader, which may report until it is gone
    FfmpegReader reader;
    ASSERT_EQ(reader.Open(address, Borrowed(recorder)), kSOk);
    EXPECT_EQ(recorder.WaitFor(ReaderStatus::Opened), GetParam().opened) << address.toStdString();
    EXPECT_EQ(reader.Close(), kSOk);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CertificateTest,
    ::testing::Values(CertificateCase{"SelfSignedForAnotherName", Certificate::SelfSignedForAnotherName,
                                      false, kECertificateUntrusted},
                      CertificateCase{"SelfSignedAfterARedirect", Certificate::SelfSignedForAnotherName, true,
                                      kECertificateUntrusted},
                      CertificateCase{"TrustedForAnotherName", Certificate::FromTheAuthorityForAnotherName,
                                      false, kECertificateNameMismatch},
                      CertificateCase{"Trusted", Certificate::FromTheAuthority, false, kSOk},
                      CertificateCase{"TrustedAfterARedirect", Certificate::FromTheAuthority, true, kSOk}),
    [](const auto &param) { return std::string(param.param.name); });

// An HLS playlist from a server with a trusted certificate whose segment lies on another server:
// the segment's certificate is checked as well.
struct HlsCase {
    const char *name;
    bool segmentTrusted;
    HResult opened;
};

class HlsCertificateTest : public CertificateFixture, public ::testing::WithParamInterface<HlsCase> {};

TEST_P(HlsCertificateTest, ASegmentIsFetchedOnlyWithATrustedCertificate) {
    ASSERT_TRUE(MakeCertificate(QStringLiteral("authority"), {}, false));
    ASSERT_TRUE(MakeCertificate(QStringLiteral("host"), QStringLiteral("IP:127.0.0.1"), true));
    ASSERT_TRUE(MakeCertificate(QStringLiteral("other"), QStringLiteral("IP:127.0.0.1"), false));
    // A segment of a kind HLS carries: the tone as ADTS AAC.
    QProcess ffmpeg;
    ffmpeg.setWorkingDirectory(m_dir);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-i"), m_wav,
                  QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("segment.aac")});
    ASSERT_TRUE(ffmpeg.waitForFinished(20000) && ffmpeg.exitCode() == 0);
    const auto segments = Serve(GetParam().segmentTrusted ? QStringLiteral("host") : QStringLiteral("other"),
                                m_dir + QStringLiteral("/segment.aac"), QStringLiteral("audio/aac"));
    ASSERT_NE(segments->Port(), 0);
    const QString playlist =
        WriteFile("live.m3u8", QStringLiteral("#EXTM3U\n#EXT-X-TARGETDURATION:1\n"
                                              "#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:0.5,\n"
                                              "https://127.0.0.1:%1/segment.aac\n#EXT-X-ENDLIST\n")
                                   .arg(segments->Port())
                                   .toUtf8());
    const auto lists =
        Serve(QStringLiteral("host"), playlist, QStringLiteral("application/vnd.apple.mpegurl"));
    ASSERT_NE(lists->Port(), 0);

    Recorder recorder; // outlives the reader, which may report until it is gone
    FfmpegReader reader;
    ASSERT_EQ(
        reader.Open(QStringLiteral("https://127.0.0.1:%1/live.m3u8").arg(lists->Port()), Borrowed(recorder)),
        kSOk);
    EXPECT_EQ(recorder.WaitFor(ReaderStatus::Opened), GetParam().opened);
    EXPECT_EQ(reader.Close(), kSOk);
}

INSTANTIATE_TEST_SUITE_P(Cases, HlsCertificateTest,
                         ::testing::Values(HlsCase{"TrustedSegment", true, kSOk},
                                           HlsCase{"SelfSignedSegment", false, kECertificateUntrusted}),
                         [](const auto &param) { return std::string(param.param.name); });

} // namespace
} // namespace quarvel
