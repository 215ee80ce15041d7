// The fade's gain stage and the built-in alarm sound: levels reach the samples within the glide,
// the alarm sound's strongest component is 880 Hz, and its player keeps the output fed and stops
// at once.

#include "FakeStreamParts.h"

#include "player/stream/AlarmTone.h"
#include "player/stream/AlarmTonePlayer.h"
#include "player/stream/GainStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace quarvel {
namespace {

using testing::FakeOutput;

constexpr int kRate = 48000;

std::vector<std::int16_t> Constant(std::size_t frames, std::int16_t value) {
    return std::vector<std::int16_t>(frames * 2, value);
}

struct GainCase {
    const char *name;
    double from;
    double to;
    std::size_t frames;  // written after the change
    double expectedLast; // the level of the last sample written
};

TEST(GainStageTest, LevelGlidesToItsTargetWithinFiftyMilliseconds) {
    const GainCase cases[] = {
        {"full to silent", 1.0, 0.0, kRate / 20, 0.0},
        {"silent to full", 0.0, 1.0, kRate / 20, 1.0},
        {"half way through the glide", 0.0, 1.0, kRate / 40, 0.5},
        {"to a quarter", 1.0, 0.25, kRate / 20, 0.25},
        {"out of range is bounded", 0.0, 7.0, kRate / 20, 1.0},
    };
    for (const GainCase &c : cases) {
        SCOPED_TRACE(c.name);
        GainStage stage;
        stage.SetTarget(c.from);
        std::vector<std::int16_t> settle = Constant(kRate / 10, 10000);
        stage.Apply(settle.data(), settle.size(), 2, kRate);
        stage.SetTarget(c.to);
        std::vector<std::int16_t> samples = Constant(c.frames, 10000);
        stage.Apply(samples.data(), samples.size(), 2, kRate);
        EXPECT_NEAR(stage.Current(), c.expectedLast, 1e-3);
        EXPECT_NEAR(samples.back(), 10000 * c.expectedLast, 2.0);
        EXPECT_EQ(samples[samples.size() - 2], samples.back()); // both channels alike
    }
}

TEST(GainStageTest, FullLevelLeavesSamplesUntouched) {
    GainStage stage;
    std::vector<std::int16_t> samples{1, -2, 32767, -32768};
    const std::vector<std::int16_t> before = samples;
    stage.Apply(samples.data(), samples.size(), 2, kRate);
    EXPECT_EQ(samples, before);
}

// The strength of one frequency in the left channel (Goertzel).
double Strength(const QByteArray &pcm, double frequency) {
    const auto *samples = reinterpret_cast<const std::int16_t *>(pcm.constData());
    const std::size_t frames = static_cast<std::size_t>(pcm.size()) / 4;
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / AlarmTone::kSampleRate);
    double previous = 0.0;
    double beforePrevious = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double current = samples[2 * i] + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    return std::sqrt(previous * previous + beforePrevious * beforePrevious -
                     coefficient * previous * beforePrevious);
}

TEST(AlarmToneTest, StrongestComponentIs880HzAndItRepeats) {
    const int patternFrames = AlarmTone::kSampleRate * AlarmTone::kPatternMs / 1000;
    const QByteArray pattern = AlarmTone::Render(0, patternFrames);
    const double at880 = Strength(pattern, 880.0);
    for (const double other : {220.0, 440.0, 660.0, 1000.0, 1320.0, 1760.0, 2640.0, 3520.0}) {
        EXPECT_GT(at880, 2.0 * Strength(pattern, other)) << other << " Hz";
    }
    // Not silent, not clipped.
    const auto *samples = reinterpret_cast<const std::int16_t *>(pattern.constData());
    int peak = 0;
    for (int i = 0; i < patternFrames * 2; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    EXPECT_GT(peak, 10000);
    EXPECT_LT(peak, 32767);
    // Rendering in pieces gives the same sound as at once.
    EXPECT_EQ(AlarmTone::Render(0, 1000) + AlarmTone::Render(1000, 1000), AlarmTone::Render(0, 2000));
}

TEST(AlarmTonePlayerTest, KeepsTheOutputFedAndStopsAtOnce) {
    auto output = std::make_unique<FakeOutput>();
    FakeOutput &fake = *output;
    AlarmTonePlayer player(std::move(output));
    player.SetGain(0.5);
    EXPECT_DOUBLE_EQ(fake.gain.load(), 0.5);
    player.Start();
    ASSERT_TRUE(fake.WaitForHeld(AlarmTonePlayer::kBuffersAhead));
    EXPECT_EQ(fake.Written(), AlarmTonePlayer::kBuffersAhead); // no more than it keeps ahead
    EXPECT_EQ(fake.Format(), (PcmFormat{AlarmTone::kSampleRate, AlarmTone::kChannels}));
    fake.Return(4); // played: as many come in their place
    ASSERT_TRUE(fake.WaitForHeld(AlarmTonePlayer::kBuffersAhead));
    EXPECT_EQ(fake.Written(), AlarmTonePlayer::kBuffersAhead + 4);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(fake.IsOpen());
    EXPECT_EQ(fake.Held(), 0u);
}

} // namespace
} // namespace quarvel
