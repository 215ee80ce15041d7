// What a decoded frame may claim, and what its conversion may cost.

#include "player/stream/PcmBudget.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <ostream>

namespace quarvel::pcm {
namespace {

// One row gives a frame's rate, channel count and sample count, and whether PlausibleFrame should
// accept it.
struct FrameCase {
    const char *name;
    int rate;
    int channels;
    int samples;
    bool plausible;
};

// Lets gtest name the parameter in failure messages instead of dumping the struct's bytes.
void PrintTo(const FrameCase &c, std::ostream *out) {
    *out << c.name;
}

class PcmFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(PcmFrames, AreJudged) {
    EXPECT_EQ(PlausibleFrame(GetParam().rate, GetParam().channels, GetParam().samples), GetParam().plausible);
}

// The rows pair accepted frames with rejected neighbours on each axis: rate, channels and sample
// count, including zero samples. The names become test names, so each must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, PcmFrames,
                         ::testing::Values(FrameCase{"CdStereo", 44100, 2, 1152, true},
                                           FrameCase{"TelephoneMono", 8000, 1, 160, true},
                                           FrameCase{"LargestFlacBlock", 96000, 2, 65535, true},
                                           FrameCase{"OneHertz", 1, 1, 4096, false},
                                           FrameCase{"BelowSpeech", 3999, 1, 4096, false},
                                           FrameCase{"AboveAnyDevice", 768000, 2, 4096, false},
                                           FrameCase{"NoChannels", 44100, 0, 4096, false},
                                           FrameCase{"TooManyChannels", 44100, 64, 4096, false},
                                           FrameCase{"Empty", 44100, 2, 0, false},
                                           FrameCase{"HugeFrame", 44100, 2, 1 << 20, false}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST(PcmSizes, ConversionIsCountedInSixtyFourBits) {
    // Same rate, stereo: 1152 samples × 2 channels × 2 bytes = 4608, which is 1152 * 4.
    EXPECT_EQ(ConvertedBytes(1152, 44100, PcmFormat{44100, 2}), 1152 * 4);
    // Resampling scales the count: 441 × 48000 / 44100 = 480 samples, × 1 channel × 2 bytes = 960.
    EXPECT_EQ(ConvertedBytes(441, 44100, PcmFormat{48000, 1}), 480 * 2);
    // A frame of 4096 samples claiming 1 Hz would be 361 MB at 44.1 kHz: over the frame limit.
    EXPECT_EQ(ConvertedBytes(4096, 1, PcmFormat{44100, 1}), std::int64_t{4096} * 44100 * 2);
    EXPECT_GT(ConvertedBytes(4096, 1, PcmFormat{44100, 1}), MaxFrameBytes(PcmFormat{44100, 1}));
    // A product too large for 64 bits saturates at the int64 maximum rather than wrapping to a
    // small or negative size.
    EXPECT_EQ(ConvertedBytes(INT_MAX, 1, PcmFormat{INT_MAX, 2}), std::numeric_limits<std::int64_t>::max());
    // A zero input rate yields 0 rather than a division by zero.
    EXPECT_EQ(ConvertedBytes(1152, 0, PcmFormat{44100, 2}), 0);
}

TEST(PcmSizes, QueueHoldsAFewSecondsOfTheOutput) {
    // 44100 Hz × 2 channels × 2 bytes = 176400 bytes per second, times kMaxQueuedSeconds.
    EXPECT_EQ(QueueCapBytes(PcmFormat{44100, 2}), std::int64_t{44100} * 4 * kMaxQueuedSeconds);
    // The cap has a floor of 176400 bytes, one second of 16-bit stereo at 44.1 kHz, even when the
    // output format itself needs far fewer bytes.
    EXPECT_EQ(QueueCapBytes(PcmFormat{8000, 1}), 176400) << "never less than a second of CD sound";
}

} // namespace
} // namespace quarvel::pcm
