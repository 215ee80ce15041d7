// Pure rules of the stream layer: stream titles from raw ICY metadata blocks and their charsets,
// the reconnect schedule's own decisions, the choice of an HLS variant, the decoder resync.

#include "player/stream/DecodeResync.h"
#include "player/stream/HlsVariant.h"
#include "player/stream/IcyMetadata.h"
#include "player/stream/ReconnectPolicy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <vector>

namespace quarvel {
namespace {

using namespace std::chrono_literals;

struct IcyCase {
    const char *name;
    QByteArray block;
    std::optional<QString> title; // nullopt: the block changes nothing
};

void PrintTo(const IcyCase &c, std::ostream *out) {
    *out << c.name;
}

class IcyTitle : public ::testing::TestWithParam<IcyCase> {};

TEST_P(IcyTitle, ReadsTheStreamTitle) {
    const IcyCase &c = GetParam();
    EXPECT_EQ(icy::StreamTitle(c.block), c.title);
}

QByteArray Padded(const char *text) {
    QByteArray block(text);
    block.append(QByteArray((16 - block.size() % 16) % 16, '\0'));
    return block;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, IcyTitle,
    ::testing::Values(IcyCase{"QuotesInsideTheTitle", Padded("StreamTitle='Guns N' Roses - Don't Cry';"),
                              QStringLiteral("Guns N' Roses - Don't Cry")},
                      IcyCase{"QuoteSemicolonInsideTheTitle",
                              Padded("StreamTitle='Rock';n Roll - Band';StreamUrl='http://x.test/';"),
                              QStringLiteral("Rock';n Roll - Band")},
                      IcyCase{"Latin1", Padded("StreamTitle='Caf\xE9';"), QStringLiteral("Caf\u00E9")},
                      IcyCase{"Utf8", Padded("StreamTitle='Caf\xC3\xA9';"), QStringLiteral("Caf\u00E9")},
                      IcyCase{"Cp1252CurlyQuotes", Padded("StreamTitle='\x93Hello\x94';"),
                              QStringLiteral("\u201CHello\u201D")},
                      IcyCase{"Cp1252UndefinedByteIsControl",
                              Padded("StreamTitle='A\x8D"
                                     "B';"),
                              QStringLiteral("A B")},
                      IcyCase{"EmptyTitleClears", Padded("StreamTitle='';"), QString()},
                      IcyCase{"ZeroLengthBlock", QByteArray(), std::nullopt},
                      IcyCase{"OnlyPadding", QByteArray(16, '\0'), std::nullopt},
                      IcyCase{"NoStreamTitle", Padded("StreamUrl='http://x.test/';"), std::nullopt},
                      IcyCase{"UnterminatedValue", Padded("StreamTitle='Cut short"),
                              QStringLiteral("Cut short")}),
    [](const ::testing::TestParamInfo<IcyCase> &param) { return std::string(param.param.name); });

TEST(IcyText, ControlCharactersBecomeSpacesAndArtistJoinsTitle) {
    EXPECT_EQ(icy::DecodeText(QByteArray("  One\tTwo\r\n")), QStringLiteral("One Two"));
    EXPECT_EQ(icy::JoinArtistTitle(QStringLiteral("A"), QStringLiteral("T")), QStringLiteral("A - T"));
    EXPECT_EQ(icy::JoinArtistTitle(QString(), QStringLiteral("T")), QStringLiteral("T"));
    EXPECT_EQ(icy::JoinArtistTitle(QStringLiteral("A"), QString()), QStringLiteral("A"));
}

TEST(ReconnectPolicyRules, ScheduleResetAndPermanentAnswers) {
    ReconnectPolicy policy([] { return 0.5; });
    const ReconnectPolicy::TimePoint t0{};
    std::vector<ReconnectPolicy::Duration> waits;
    for (int i = 0; i < 8; ++i) {
        waits.push_back(*policy.NextAttempt(t0, kETimeout));
    }
    EXPECT_EQ(waits, (std::vector<ReconnectPolicy::Duration>{0s, 1s, 2s, 4s, 8s, 16s, 30s, 30s}));

    policy.OnPlaying(t0);
    EXPECT_EQ(policy.NextAttempt(t0 + 5s, kEFail), ReconnectPolicy::Duration(0s))
        << "sound resets the back-off";

    EXPECT_TRUE(policy.NextAttempt(t0, kEFileNotFound).has_value());
    EXPECT_TRUE(policy.NextAttempt(t0, kEFileNotFound).has_value());
    EXPECT_FALSE(policy.NextAttempt(t0, kEFileNotFound).has_value());
    policy.Reset();
    EXPECT_EQ(policy.NextAttempt(t0, kEGone), ReconnectPolicy::Duration(0s));
}

// A station's life as a list of events; each drop's wait is checked against the schedule.
struct DropCase {
    const char *name;
    std::vector<std::optional<std::chrono::milliseconds>> played; // per drop: sound for this long, or none
    std::vector<ReconnectPolicy::Duration> waits;
};

void PrintTo(const DropCase &c, std::ostream *out) {
    *out << c.name;
}

class ReconnectWaits : public ::testing::TestWithParam<DropCase> {};

TEST_P(ReconnectWaits, FollowTheSoundEachConnectionBrought) {
    const DropCase &c = GetParam();
    ReconnectPolicy policy([] { return 0.5; });
    ReconnectPolicy::TimePoint now{};
    std::vector<ReconnectPolicy::Duration> waits;
    for (const auto &played : c.played) {
        if (played) {
            policy.OnPlaying(now);
            now += *played;
        } else {
            now += 3s; // a connection that gave nothing before it failed
        }
        waits.push_back(policy.NextAttempt(now, kEFail).value_or(ReconnectPolicy::Duration(-1)));
        now += waits.back();
    }
    EXPECT_EQ(waits, c.waits);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, ReconnectWaits,
    ::testing::Values(
        // The station that closes every connection after five seconds is reopened at once, every time.
        DropCase{"ClosingEveryFiveSeconds", {5s, 5s, 5s, 5s, 5s, 5s, 5s}, {0s, 0s, 0s, 0s, 0s, 0s, 0s}},
        DropCase{"NothingAtAllBacksOff",
                 {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                  std::nullopt},
                 {0s, 1s, 2s, 4s, 8s, 16s, 30s}},
        // An outage that ends: the connection that brings sound again resets the waits.
        DropCase{"SoundAfterAnOutage",
                 {5s, std::nullopt, std::nullopt, std::nullopt, 5s, std::nullopt},
                 {0s, 1s, 2s, 4s, 0s, 1s}},
        // However briefly: sound is what the server owes, and it gave it.
        DropCase{"BriefSoundEachTime", {100ms, std::nullopt, 100ms, std::nullopt}, {0s, 1s, 0s, 1s}}),
    [](const ::testing::TestParamInfo<DropCase> &param) { return std::string(param.param.name); });

TEST(HlsVariantChoice, PicksTheRichestAudioVariantOnly) {
    const QByteArray master =
        "#EXTM3U\n"
        "#EXT-X-STREAM-INF:BANDWIDTH=64000,CODECS=\"mp4a.40.5\"\n"
        "low/index.m3u8\n"
        "#EXT-X-STREAM-INF:BANDWIDTH=900000,CODECS=\"avc1.42e00a,mp4a.40.2\",RESOLUTION=640x360\n"
        "video/index.m3u8\n"
        "#EXT-X-STREAM-INF:CODECS=\"mp4a.40.2\",BANDWIDTH=128000\n"
        "\n"
        "high/index.m3u8\n";
    EXPECT_TRUE(hls::IsMasterPlaylist(master));
    EXPECT_EQ(hls::ChooseVariant(master, QStringLiteral("http://127.0.0.1:8000/radio/master.m3u8")),
              QStringLiteral("http://127.0.0.1:8000/radio/high/index.m3u8"));
    const QByteArray videoOnly =
        "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1,RESOLUTION=1x1\nhttp://h.test/v.m3u8\n";
    EXPECT_EQ(hls::ChooseVariant(videoOnly, QStringLiteral("http://a.test/m.m3u8")),
              QStringLiteral("http://h.test/v.m3u8"));
    const QByteArray media = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\nseg1.ts\n";
    EXPECT_FALSE(hls::IsMasterPlaylist(media));
    EXPECT_TRUE(hls::ChooseVariant(media, QStringLiteral("http://a.test/m.m3u8")).isEmpty());
}

TEST(DecodeResyncRules, FlushesAfterRefusalsInARowAndToleratesBadReads) {
    DecodeResync resync;
    for (int i = 1; i < DecodeResync::kRefusalsBeforeFlush; ++i) {
        EXPECT_FALSE(resync.OnPacketRefused());
    }
    resync.OnFrame(); // a good frame: the count starts again
    for (int i = 1; i < DecodeResync::kRefusalsBeforeFlush; ++i) {
        EXPECT_FALSE(resync.OnPacketRefused());
    }
    EXPECT_TRUE(resync.OnPacketRefused());

    for (int i = 0; i < DecodeResync::kBadReadsAllowed; ++i) {
        EXPECT_TRUE(resync.OnBadRead());
    }
    EXPECT_FALSE(resync.OnBadRead());
    resync.OnGoodRead();
    EXPECT_TRUE(resync.OnBadRead());

    EXPECT_EQ(DecodeResync::OutputFormatFor(48000, 6), (PcmFormat{48000, 2}));
    EXPECT_EQ(DecodeResync::OutputFormatFor(44100, 2), (PcmFormat{44100, 2}));
    // Mono and low rates open a device that can take the full band in stereo later.
    EXPECT_EQ(DecodeResync::OutputFormatFor(22050, 1), (PcmFormat{44100, 2}));
    EXPECT_EQ(DecodeResync::OutputFormatFor(8000, 1), (PcmFormat{44100, 2}));
}

// A format change mid-stream is converted into the open device when the listener loses nothing by
// it, and only then; otherwise the device is opened anew in the new format.
TEST(DecodeResyncRules, AFormatChangeKeepsTheDeviceOnlyWhereNothingAudibleIsLost) {
    struct Case {
        PcmFormat device;
        PcmFormat incoming;
        bool kept;
    };
    const Case cases[] = {
        {{44100, 2}, {48000, 2}, true},  // 20 kHz fits under either rate's half
        {{48000, 2}, {44100, 2}, true},  // a lower rate is only upsampled
        {{44100, 2}, {44100, 1}, true},  // mono plays on both channels
        {{48000, 2}, {22050, 1}, true},  // both at once
        {{44100, 2}, {96000, 2}, true},  // above 44.1 kHz nothing heard is lost
        {{44100, 1}, {44100, 2}, false}, // stereo into mono loses the stereo image
        {{22050, 2}, {44100, 2}, false}, // a 22.05 kHz device cuts everything above 11 kHz
        {{32000, 2}, {44100, 2}, false}, //   and 32 kHz above 16 kHz
        {{22050, 2}, {16000, 2}, true},  // a still lower rate fits
        {{44100, 2}, {44100, 2}, true},  // no change
        {{0, 0}, {44100, 2}, false},     // no device yet: it is opened in the stream's format
        {{44100, 2}, {0, 2}, false},     // a rate nobody can convert from
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DecodeResync::DeviceCarries(c.device, c.incoming), c.kept)
            << c.device.sampleRate << "/" << c.device.channels << " <- " << c.incoming.sampleRate << "/"
            << c.incoming.channels;
    }
}

} // namespace
} // namespace quarvel
