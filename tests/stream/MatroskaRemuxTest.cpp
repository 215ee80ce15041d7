// Streams that are neither MP3, AAC nor Ogg, remuxed into Matroska as the recording writes them:
// the packets go in unchanged (never re-encoded), the file decodes cleanly, and a file cut at any
// point (a killed player, a full disk) still decodes up to there, since nothing waits for an index
// at the end. The streams are made with ffmpeg and demuxed as the reader would.

#include "RemuxFixture.h"

#include "player/stream/MatroskaRemux.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace quarvel::recording {
namespace {

using quarvel::testing::Decode;
using quarvel::testing::Decoded;
using quarvel::testing::Demux;
using quarvel::testing::DemuxedStream;
using quarvel::testing::MakeToneFile;

constexpr int kToneSeconds = 12;

struct Source {
    const char *name;
    const char *format;
    const char *codec;
    bool adts; // AAC frames with their ADTS headers, which Matroska holds without them
};
// Windows Media as ASF streams carry it; HLS segments (MPEG-TS) of other codecs than plain ADTS.
constexpr Source kSources[] = {
    {"WmaInAsf", "asf", "wmav2", false},
    {"AacInMpegTs", "mpegts", "aac", true},
    {"Mp2InMpegTs", "mpegts", "mp2", false},
};
constexpr int kAdtsHeaderBytes = 7;

bool WriteFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

class MatroskaRemuxTest : public ::testing::TestWithParam<Source> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        const Source source = GetParam();
        const QString fixture = m_dir.filePath(QStringLiteral("tone.") + QLatin1String(source.format));
        ASSERT_TRUE(MakeToneFile(fixture, source.format, source.codec, kToneSeconds)) << source.name;
        m_stream = Demux(fixture);
        ASSERT_NE(m_stream.codec, nullptr);
        ASSERT_GT(m_stream.units.size(), 100u);
    }
    QString Path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    QTemporaryDir m_dir;
    DemuxedStream m_stream;
};

TEST_P(MatroskaRemuxTest, ThePacketsGoInUnchangedAndTheFileDecodesCleanly) {
    QByteArray bytes;
    std::unique_ptr<MatroskaRemux> remux = MatroskaRemux::Open(m_stream.codec, QStringLiteral("Band - Song"),
                                                               QStringLiteral("Radio One"), &bytes);
    ASSERT_NE(remux, nullptr);
    for (const Unit &unit : m_stream.units) {
        bytes += remux->Add(unit);
    }
    bytes += remux->Finish();
    ASSERT_TRUE(bytes.startsWith("\x1A\x45\xDF\xA3")) << "an EBML header first";
    const QString path = Path("song.mka");
    ASSERT_TRUE(WriteFile(path, bytes));

    const DemuxedStream written = Demux(path);
    EXPECT_EQ(written.codecId, m_stream.codecId) << "never re-encoded";
    ASSERT_EQ(written.units.size(), m_stream.units.size());
    for (std::size_t i = 0; i < written.units.size(); ++i) {
        const QByteArray &fed = m_stream.units[i].bytes;
        ASSERT_EQ(written.units[i].bytes, GetParam().adts ? fed.mid(kAdtsHeaderBytes) : fed)
            << "packet " << i;
    }
    const Decoded decoded = Decode(path);
    EXPECT_EQ(decoded.errors, 0);
    EXPECT_NEAR(decoded.seconds, kToneSeconds, 0.2);
}

// What the writer was handed after each second of packets is a file that decodes to within a
// cluster of that second: a player killed then leaves no more than that unplayable.
TEST_P(MatroskaRemuxTest, WhatWasHandedOutAtAnyMomentDecodesUpToThen) {
    QByteArray bytes;
    std::unique_ptr<MatroskaRemux> remux = MatroskaRemux::Open(m_stream.codec, {}, {}, &bytes);
    ASSERT_NE(remux, nullptr);
    double fed = 0;
    double nextCheck = 2;
    const QString path = Path("killed.mka");
    for (const Unit &unit : m_stream.units) {
        bytes += remux->Add(unit);
        fed += unit.seconds;
        if (fed >= nextCheck && fed < kToneSeconds - 0.5) {
            ASSERT_TRUE(WriteFile(path, bytes));
            const Decoded decoded = Decode(path);
            EXPECT_EQ(decoded.errors, 0) << "after " << fed << " s";
            EXPECT_GE(decoded.seconds, fed - MatroskaRemux::kClusterMs / 1000.0 - 0.2)
                << "after " << fed << " s";
            EXPECT_LE(decoded.seconds, fed + 0.1);
            nextCheck += 2.5;
        }
    }
    EXPECT_GE(nextCheck, 10.0) << "checked along the whole stream";
}

// Cut anywhere, the finished file still decodes up to about where it was cut.
TEST_P(MatroskaRemuxTest, AFileCutAtAnyPointDecodesUpToThere) {
    QByteArray bytes;
    std::unique_ptr<MatroskaRemux> remux = MatroskaRemux::Open(m_stream.codec, {}, {}, &bytes);
    ASSERT_NE(remux, nullptr);
    for (const Unit &unit : m_stream.units) {
        bytes += remux->Add(unit);
    }
    bytes += remux->Finish();
    for (const double share : {0.1, 0.37, 0.5, 0.83, 0.999}) {
        const QString path = Path("cut.mka");
        ASSERT_TRUE(WriteFile(path, bytes.left(static_cast<qsizetype>(bytes.size() * share))));
        const Decoded decoded = Decode(path);
        // The bytes are nearly all audio at a constant rate: a share of them is that share of time,
        // less at most the packet the cut went through.
        EXPECT_GE(decoded.seconds, kToneSeconds * share - 0.5) << "cut at " << share;
        EXPECT_LE(decoded.seconds, kToneSeconds * share + 0.5) << "cut at " << share;
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, MatroskaRemuxTest, ::testing::ValuesIn(kSources),
                         [](const ::testing::TestParamInfo<Source> &source) {
                             return std::string(source.param.name);
                         });

TEST(MatroskaRemuxCodecTest, ACodecMatroskaCannotHoldIsRefused) {
    AVCodecParameters *parameters = avcodec_parameters_alloc();
    ASSERT_NE(parameters, nullptr);
    parameters->codec_type = AVMEDIA_TYPE_AUDIO;
    parameters->codec_id = AV_CODEC_ID_NONE;
    parameters->sample_rate = 44100;
    av_channel_layout_default(&parameters->ch_layout, 2);
    const std::shared_ptr<const StreamCodec> codec = StreamCodec::Copy(*parameters, 1, 44100);
    avcodec_parameters_free(&parameters);
    ASSERT_NE(codec, nullptr);
    EXPECT_FALSE(MatroskaRemux::Holds(codec));
    QByteArray head;
    EXPECT_EQ(MatroskaRemux::Open(codec, {}, {}, &head), nullptr);
}

} // namespace
} // namespace quarvel::recording
