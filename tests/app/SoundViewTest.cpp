// The sound view's logic: the analyser's bands from synthetic tones, the bars' falloff and peak
// hold, the feed's timer rules, and the feed showing what a fake output says is heard at the
// fake clock's time (so that the bars follow the ear, not the decoder).

#include "player/app/BarFalloff.h"
#include "player/app/SoundViewFeed.h"
#include "player/app/SoundViewMode.h"
#include "player/app/SpectrumBands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace quarvel {
namespace {

constexpr int kRate = 44100;

// Fills one analysis window with sample i = amplitude × sin(2π × hz × i / rate); 1000 Hz at 44100
// gives about 44.1 samples a cycle.
std::vector<float> Sine(double hz, double amplitude, int rate = kRate) {
    std::vector<float> samples(SpectrumBands::kWindowSamples);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<float>(
            amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    }
    return samples;
}

// Index of the first largest level, so a tie goes to the lower band.
std::size_t Loudest(const SpectrumBands::Levels &levels) {
    return static_cast<std::size_t>(std::max_element(levels.begin(), levels.end()) - levels.begin());
}

TEST(SpectrumBandsTest, AToneLightsTheBandHoldingItMost) {
    struct Case {
        double hz;
        int rate;
    };
    // Three sample rates; every tone is below half its rate, e.g. 8000 Hz is under 11025 at 22050.
    const std::vector<Case> cases{{60, kRate},   {250, kRate},  {1000, kRate},  {1000, 48000},
                                  {3000, kRate}, {8000, 22050}, {12000, kRate}, {15000, 48000}};
    SpectrumBands bands;
    for (const Case &c : cases) {
        const SpectrumBands::Levels levels = bands.Measure(Sine(c.hz, 0.5, c.rate), c.rate);
        const int expected = SpectrumBands::BandOf(c.hz);
        // BandOf's result is checked before it is cast to an index.
        ASSERT_GE(expected, 0);
        EXPECT_EQ(Loudest(levels), static_cast<std::size_t>(expected)) << c.hz << " Hz at " << c.rate;
        // Half scale is 6 dB down: near the top of the 60 dB range (a tone near a band's edge
        // leaves up to 3 dB of its power to the neighbour).
        EXPECT_NEAR(levels[static_cast<std::size_t>(expected)], 0.9F, 0.05F) << c.hz << " Hz";
    }
}

TEST(SpectrumBandsTest, OneKilohertzIsInTheMiddleBandsAndFarBandsStayDark) {
    SpectrumBands bands;
    const SpectrumBands::Levels levels = bands.Measure(Sine(1000, 1.0), kRate);
    const std::size_t band = Loudest(levels);
    // At full scale 1 kHz lands in band 9 near level 1.0; only the bands next to it may take
    // leakage, and every band further off must stay under 0.25.
    EXPECT_EQ(band, 9U);
    EXPECT_NEAR(levels[band], 1.0F, 0.03F);
    for (std::size_t other = 0; other < levels.size(); ++other) {
        if (other + 1 < band || other > band + 1) {
            EXPECT_LT(levels[other], 0.25F) << "band " << other;
        }
    }
}

TEST(SpectrumBandsTest, SilenceAndTooQuietSoundGiveNoBars) {
    SpectrumBands bands;
    // Both the all-zero window and a tone of amplitude 0.0005, about 66 dB below full scale and so
    // under the 60 dB range, must leave every level at exactly zero.
    for (const std::vector<float> &samples :
         {std::vector<float>(SpectrumBands::kWindowSamples, 0.0F), Sine(1000, 0.0005)}) {
        const SpectrumBands::Levels levels = bands.Measure(samples, kRate);
        EXPECT_TRUE(std::all_of(levels.begin(), levels.end(), [](float level) { return level == 0.0F; }));
    }
    // Too few samples or no rate: nothing measured.
    EXPECT_EQ(bands.Measure(std::vector<float>(100, 0.5F), kRate), SpectrumBands::Levels{});
    EXPECT_EQ(bands.Measure(Sine(1000, 0.5), 0), SpectrumBands::Levels{});
}

TEST(SpectrumBandsTest, ASweepMovesAcrossEveryBandFromLowToHigh) {
    SpectrumBands bands;
    std::size_t previous = 0;
    std::vector<bool> lit(SpectrumBands::kBandCount, false);
    // Each step raises the pitch by 10%, giving 60 tones from 55 Hz to just under 16 kHz; the
    // loudest band may never go back down and must reach every band at least once.
    for (double hz = 55; hz < 16000; hz *= 1.1) {
        const std::size_t band = Loudest(bands.Measure(Sine(hz, 0.5), kRate));
        EXPECT_GE(band, previous) << hz << " Hz";
        previous = band;
        lit[band] = true;
    }
    EXPECT_TRUE(std::all_of(lit.begin(), lit.end(), [](bool b) { return b; }));
}

using Frame = std::array<float, BarFalloff::kBandCount>;

Frame AllAt(float level) {
    Frame frame{};
    frame.fill(level);
    return frame;
}

TEST(BarFalloffTest, BarsJumpUpFallByAStepAndPeaksHoldThenFall) {
    BarFalloff falloff;
    // On the first frame the bar and the peak both jump straight to 0.8.
    falloff.Step(AllAt(0.8F));
    EXPECT_FLOAT_EQ(falloff.Bars()[0], 0.8F);
    EXPECT_FLOAT_EQ(falloff.Peaks()[0], 0.8F);
    // Silence after it: the bar falls a step a frame, the peak holds, then falls more slowly.
    for (int frame = 1; frame <= BarFalloff::kPeakHoldFrames; ++frame) {
        falloff.Step(AllAt(0.0F));
        // After f silent frames the bar is 0.8 minus f falls, floored at zero.
        EXPECT_NEAR(falloff.Bars()[0], std::max(0.0F, 0.8F - BarFalloff::kFallPerFrame * frame), 1e-6F);
        EXPECT_FLOAT_EQ(falloff.Peaks()[0], 0.8F) << "frame " << frame;
    }
    falloff.Step(AllAt(0.0F));
    // Only on the frame after the hold does the peak fall, by one peak step.
    EXPECT_NEAR(falloff.Peaks()[0], 0.8F - BarFalloff::kPeakFallPerFrame, 1e-6F);
    // A louder level lifts the bar at once, and the peak with it.
    falloff.Step(AllAt(0.9F));
    EXPECT_FLOAT_EQ(falloff.Bars()[0], 0.9F);
    EXPECT_FLOAT_EQ(falloff.Peaks()[0], 0.9F);
    // Long silence: everything reaches zero, never below.
    for (int frame = 0; frame < 200; ++frame) {
        falloff.Step(AllAt(0.0F));
    }
    EXPECT_TRUE(falloff.IsEmpty());
    EXPECT_FLOAT_EQ(falloff.Bars()[0], 0.0F);
}

TEST(BarFalloffTest, ThePeakNeverDropsBelowItsBarAndClearEmptiesAll) {
    BarFalloff falloff;
    falloff.Step(AllAt(1.0F));
    Frame steady = AllAt(0.6F);
    // The peak starts at 1.0 and falls toward the steady 0.6 bar without passing under it; after
    // 100 frames it rests on it.
    for (int frame = 0; frame < 100; ++frame) {
        falloff.Step(steady);
        EXPECT_GE(falloff.Peaks()[3], falloff.Bars()[3]);
    }
    EXPECT_FLOAT_EQ(falloff.Peaks()[3], 0.6F);
    falloff.Clear();
    EXPECT_TRUE(falloff.IsEmpty());
}

TEST(SoundViewModeTest, AClickStepsThroughAnalyserScopeAndOff) {
    EXPECT_EQ(NextSoundViewMode(SoundViewMode::Analyser), SoundViewMode::Scope);
    EXPECT_EQ(NextSoundViewMode(SoundViewMode::Scope), SoundViewMode::Off);
    EXPECT_EQ(NextSoundViewMode(SoundViewMode::Off), SoundViewMode::Analyser);
    // Setting 1 is Scope, 2 is Off, and any other value, including -1 and 7, gives Analyser.
    EXPECT_EQ(SoundViewModeFromSetting(1), SoundViewMode::Scope);
    EXPECT_EQ(SoundViewModeFromSetting(2), SoundViewMode::Off);
    EXPECT_EQ(SoundViewModeFromSetting(7), SoundViewMode::Analyser);
    EXPECT_EQ(SoundViewModeFromSetting(-1), SoundViewMode::Analyser);
}

// A fake output: a 1 kHz tone from `heardFrom` on (stamped as the output stamps it: the write time
// plus its latency), silence before.
class SoundViewFeedTest : public ::testing::Test {
protected:
    // The feed's clock reads m_nowNs and its reader is Read; m_feed is declared after every member
    // its callbacks touch, so those are built before the feed.
    SoundViewFeedTest()
        : m_feed([this] { return m_nowNs; },
                 [this](std::int64_t atNs, std::span<float> out) { return Read(atNs, out); }, Screen()) {}

    // Returns 0 while the heard-from time is unset (negative) or not yet reached; after that it
    // copies as much of the tone as fits and returns kRate.
    int Read(std::int64_t atNs, std::span<float> out) {
        ++m_reads;
        if (m_heardFromNs < 0 || atNs < m_heardFromNs) {
            return 0;
        }
        std::copy_n(m_tone.begin(), std::min(out.size(), m_tone.size()), out.begin());
        return kRate;
    }

    // Each callback clears the other kind of output, so the fixture holds only what the screen was
    // last told; showNothing also counts its calls.
    SoundViewFeed::Screen Screen() {
        SoundViewFeed::Screen screen;
        screen.showBars = [this](std::span<const float> bars, std::span<const float>) {
            m_bars.assign(bars.begin(), bars.end());
            m_trace.clear();
        };
        screen.showTrace = [this](std::span<const float> trace) {
            m_trace.assign(trace.begin(), trace.end());
            m_bars.clear();
        };
        screen.showNothing = [this] {
            m_bars.clear();
            m_trace.clear();
            ++m_nothings;
        };
        return screen;
    }

    // Uses at(), so asking for a band while no bars are held throws and fails the test.
    float Band(double hz) const { return m_bars.at(static_cast<std::size_t>(SpectrumBands::BandOf(hz))); }

    std::vector<float> m_tone = Sine(1000, 0.5);
    std::int64_t m_nowNs = 0;
    std::int64_t m_heardFromNs = -1;
    int m_reads = 0;
    int m_nothings = 0;
    std::vector<float> m_bars;
    std::vector<float> m_trace;
    SoundViewFeed m_feed;
};

TEST_F(SoundViewFeedTest, TheTimerRunsOnlyWhilePlayingShownNotMinimisedAndOn) {
    struct Case {
        SoundViewMode mode;
        bool playing;
        bool shown;
        bool minimised;
        bool runs;
    };
    // Only the first two rows run: Off, not playing, hidden or minimised each stop the timer. The
    // setters are applied row after row, so each row also checks that the feed recomputes from its
    // latest state.
    const std::vector<Case> cases{
        {SoundViewMode::Analyser, true, true, false, true},
        {SoundViewMode::Scope, true, true, false, true},
        {SoundViewMode::Off, true, true, false, false},
        {SoundViewMode::Analyser, false, true, false, false},
        {SoundViewMode::Analyser, true, false, false, false},
        {SoundViewMode::Analyser, true, true, true, false},
        {SoundViewMode::Scope, false, false, true, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SoundViewAnimates(c.mode, c.playing, c.shown, c.minimised), c.runs);
        m_feed.SetMode(c.mode);
        m_feed.SetPlaying(c.playing);
        m_feed.SetShown(c.shown, c.minimised);
        EXPECT_EQ(m_feed.IsRunning(), c.runs)
            << static_cast<int>(c.mode) << c.playing << c.shown << c.minimised;
    }
}

TEST_F(SoundViewFeedTest, BarsFollowWhatIsHeardNotWhatWasWritten) {
    // Written at 1 s, heard 300 ms later by the output's stamp.
    m_heardFromNs = 1'300'000'000;
    m_feed.SetPlaying(true);
    m_feed.SetShown(true, false);
    m_nowNs = 1'000'000'000;
    // The reader is asked for the clock's time: 1.0 s and 1.28 s are before 1.3 s and read
    // silence, while 1.32 s reads the tone.
    m_feed.Tick();
    EXPECT_FLOAT_EQ(Band(1000), 0.0F) << "shown when written";
    m_nowNs = 1'280'000'000;
    m_feed.Tick();
    EXPECT_FLOAT_EQ(Band(1000), 0.0F) << "shown before heard";
    m_nowNs = 1'320'000'000;
    m_feed.Tick();
    EXPECT_GT(Band(1000), 0.8F);
    EXPECT_LT(Band(100), 0.1F);
}

TEST_F(SoundViewFeedTest, TheScopeScalesQuietSoundUpToFillTheAreaButNotHiss) {
    struct Case {
        double amplitude;
        float highest; // the trace's highest point
    };
    // The expected peaks give the gain: 0.3 rises to 0.9 (×3), while 0.05 goes to 0.4 and 0.001 to
    // 0.008, both ×8, so louder tones fill to 0.9 and quiet ones stop at eight times; the
    // tolerance is 2%.
    const std::vector<Case> cases{{0.9, 0.9F}, {0.3, 0.9F}, {0.05, 0.4F}, {0.001, 0.008F}};
    m_feed.SetMode(SoundViewMode::Scope);
    for (const Case &c : cases) {
        m_tone = Sine(1000, c.amplitude);
        m_heardFromNs = 0;
        m_feed.Tick();
        // Scope mode hands showTrace exactly kTraceSamples values.
        ASSERT_EQ(m_trace.size(), SoundViewFeed::kTraceSamples);
        EXPECT_NEAR(*std::max_element(m_trace.begin(), m_trace.end()), c.highest, c.highest * 0.02F)
            << c.amplitude;
    }
    // With nothing heard the reader returns 0, and the trace must then hold no sound.
    m_heardFromNs = -1;
    m_feed.Tick();
    EXPECT_TRUE(std::all_of(m_trace.begin(), m_trace.end(), [](float v) { return v == 0.0F; }));
}

TEST_F(SoundViewFeedTest, StopEmptiesTheAreaAndScopeShowsTheHeardSamples) {
    m_heardFromNs = 0;
    m_feed.SetPlaying(true);
    m_feed.SetShown(true, false);
    m_feed.SetMode(SoundViewMode::Scope);
    m_nowNs = 5'000'000;
    m_feed.Tick();
    ASSERT_EQ(m_trace.size(), SoundViewFeed::kTraceSamples);
    EXPECT_GT(*std::max_element(m_trace.begin(), m_trace.end()), 0.45F);
    m_feed.SetMode(SoundViewMode::Analyser);
    m_feed.Tick();
    EXPECT_GT(Band(1000), 0.8F);
    const int nothingsBefore = m_nothings;
    // Stopping stops the timer and calls showNothing exactly once.
    m_feed.SetPlaying(false);
    EXPECT_FALSE(m_feed.IsRunning());
    EXPECT_TRUE(m_bars.empty());
    EXPECT_EQ(m_nothings, nothingsBefore + 1);
    // Playing again starts from empty bars, not from the old peaks.
    m_heardFromNs = -1;
    m_feed.SetPlaying(true);
    m_feed.Tick();
    EXPECT_TRUE(std::all_of(m_bars.begin(), m_bars.end(), [](float v) { return v == 0.0F; }));
}

} // namespace
} // namespace quarvel
