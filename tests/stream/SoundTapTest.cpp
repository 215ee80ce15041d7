// What the sound view reads: the samples the listener hears at a moment, by the stamps the output
// gives each write (the moment of the write plus the server's latency). A fake latency shows the
// delay; stereo is heard as one mono line; nothing is heard before the first or after the last
// sample, nor after the server dropped what it held.

#include "player/stream/SoundTap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quarvel {
namespace {

constexpr int kRate = 48000;
constexpr std::int64_t kMs = 1'000'000;

// `frames` stereo frames, both channels at `value` on the 16-bit scale.
std::vector<std::int16_t> Level(std::size_t frames, std::int16_t value) {
    return std::vector<std::int16_t>(frames * 2, value);
}

float LastHeard(const SoundTap &tap, std::int64_t atNs) {
    std::vector<float> out(64, -9.0F);
    return tap.Read(atNs, out) == 0 ? -9.0F : out.back();
}

TEST(SoundTapTest, SamplesAreHeardOnlyAfterTheServersLatency) {
    // Written at 1 s with 300 ms of latency: 100 ms of a quiet level, then 100 ms of a loud one.
    struct Case {
        std::int64_t atMs;
        float heard; // -9: nothing heard
    };
    const std::int64_t written = 1000 * kMs;
    const std::int64_t latency = 300 * kMs;
    SoundTap tap;
    tap.Restart(kRate, 2);
    tap.Write(Level(4800, 8192), written + latency);
    tap.Write(Level(4800, 16384), written + latency + 100 * kMs);
    const std::vector<Case> cases{
        {1000, -9.0F}, // when written: not yet heard
        {1299, -9.0F}, // just before the latency is over
        {1301, 0.25F}, // the first piece
        {1399, 0.25F}, //
        {1401, 0.5F},  // the second
        {1499, 0.5F},  //
        {1501, -9.0F}, // all played: silence
    };
    for (const Case &c : cases) {
        EXPECT_FLOAT_EQ(LastHeard(tap, c.atMs * kMs), c.heard) << c.atMs << " ms";
    }
}

TEST(SoundTapTest, AReadEndsAtTheSampleHeardThenAndStartsWithSilenceBeforeTheFirst) {
    SoundTap tap;
    tap.Restart(kRate, 1);
    std::vector<std::int16_t> ramp(480);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<std::int16_t>(i * 64);
    }
    tap.Write(ramp, 0);
    std::vector<float> out(8);
    // 5 ms at 48 kHz: sample 240 is heard.
    ASSERT_EQ(tap.Read(5 * kMs, out), kRate);
    EXPECT_FLOAT_EQ(out.back(), 240.0F * 64 / 32768);
    EXPECT_FLOAT_EQ(out.front(), 233.0F * 64 / 32768);
    // At once: only the first sample; before it, silence.
    ASSERT_EQ(tap.Read(0, out), kRate);
    EXPECT_FLOAT_EQ(out.back(), 0.0F);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0F; }));
}

TEST(SoundTapTest, StereoIsHeardAsTheMeanOfItsChannels) {
    SoundTap tap;
    tap.Restart(kRate, 2);
    const std::vector<std::int16_t> frames{16384, -16384, 16384, 0};
    tap.Write(frames, 0);
    std::vector<float> out(2);
    ASSERT_EQ(tap.Read(30'000, out), kRate); // 1.44 samples in: the second frame
    EXPECT_FLOAT_EQ(out[0], 0.0F);
    EXPECT_FLOAT_EQ(out[1], 0.25F);
}

TEST(SoundTapTest, NothingIsHeardAfterAClearOrARestartOrBeforeAnyFormat) {
    SoundTap tap;
    std::vector<float> out(16);
    tap.Write(Level(480, 1000), 0); // no format yet: not kept
    EXPECT_EQ(tap.Read(1 * kMs, out), 0);
    tap.Restart(kRate, 2);
    tap.Write(Level(480, 1000), 0);
    EXPECT_EQ(tap.Read(1 * kMs, out), kRate);
    tap.Clear();
    EXPECT_EQ(tap.Read(1 * kMs, out), 0);
    tap.Write(Level(480, 1000), 0);
    tap.Restart(44100, 1);
    EXPECT_EQ(tap.Read(1 * kMs, out), 0);
}

TEST(SoundTapTest, TheRingKeepsTheLatestSecondsAndForgetsOlderOnes) {
    SoundTap tap;
    tap.Restart(kRate, 1);
    // Three seconds in 10 ms pieces, each piece's samples at its own level.
    const std::size_t piece = 480;
    for (int i = 0; i < 300; ++i) {
        tap.Write(std::vector<std::int16_t>(piece, static_cast<std::int16_t>(i * 100)),
                  static_cast<std::int64_t>(i) * 10 * kMs);
    }
    EXPECT_FLOAT_EQ(LastHeard(tap, 2995 * kMs), 299.0F * 100 / 32768);
    EXPECT_FLOAT_EQ(LastHeard(tap, 2505 * kMs), 250.0F * 100 / 32768);
    // Older than the stamps and the ring hold: nothing.
    EXPECT_EQ(LastHeard(tap, 5 * kMs), -9.0F);
}

} // namespace
} // namespace quarvel
