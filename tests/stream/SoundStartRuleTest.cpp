// When the first sound starts: streams fed at their rate from the first byte, in frames or in
// large pieces, late by a sound server's opening or by jitter, never run dry once the sound has
// started; a burst starts at once; nothing waits longer than the rule's limit. A fake clock and a
// fake device that plays at the stream's rate stand in for the sound server.

#include "player/stream/SoundStartRule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace quarvel {
namespace {

using Clock = SoundStartRule::Clock;
using Ms = std::chrono::milliseconds;

constexpr std::size_t kBytesPerSecond = std::size_t{48000} * 4; // 48 kHz stereo, 16-bit: whole bytes per ms

std::size_t BytesOf(Ms duration) {
    return kBytesPerSecond * static_cast<std::size_t>(duration.count()) / 1000;
}

// One piece of PCM reaching the output.
struct Piece {
    Ms at; // after the connection
    Ms sound;
};

// Plays from the moment the rule lets it, at the stream's rate, and notes every time it found
// nothing left to play.
class FakeDevice {
public:
    // Runs the pieces through the rule, one millisecond at a time, for `span`.
    void Run(const std::vector<Piece> &pieces, Ms span) {
        SoundStartRule rule;
        rule.Restart(kBytesPerSecond);
        const Clock::time_point zero{};
        std::size_t next = 0;
        for (Ms now{0}; now <= span; now += Ms(1)) {
            // What plays in this millisecond was queued before it.
            if (m_start && now > *m_start) {
                if (m_queued < Ms(1)) {
                    m_dryAt.push_back(now);
                    m_queued = Ms(0);
                } else {
                    m_queued -= Ms(1);
                }
            }
            while (next < pieces.size() && pieces[next].at <= now) {
                rule.OnArrival(zero + pieces[next].at, BytesOf(pieces[next].sound));
                m_queued += pieces[next].sound;
                if (!m_first) {
                    m_first = pieces[next].at;
                }
                ++next;
            }
            if (!m_start && m_first && rule.MayStart(zero + now)) {
                m_start = now;
            }
        }
    }
    std::optional<Ms> Start() const { return m_start; }
    std::optional<Ms> First() const { return m_first; }
    const std::vector<Ms> &DryAt() const { return m_dryAt; }

private:
    std::optional<Ms> m_first;
    std::optional<Ms> m_start;
    Ms m_queued{0};
    std::vector<Ms> m_dryAt;
};

// A stream made at its rate from the first byte, reaching the output in pieces of `piece`, the
// first `delay` late (the sound server opening), each later one up to `jitter` late.
std::vector<Piece> AtItsRate(Ms phase, Ms piece, Ms delay, Ms jitter, Ms span, unsigned seed = 1) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> late(0, static_cast<int>(jitter.count()));
    std::vector<Piece> pieces;
    for (Ms made = phase + piece; made < span; made += piece) {
        Ms at = made + (pieces.empty() ? delay : Ms(late(random)));
        if (!pieces.empty() && at < pieces.back().at) {
            at = pieces.back().at; // TCP keeps the order
        }
        pieces.push_back({at, piece});
    }
    return pieces;
}

struct RateCase {
    const char *name;
    Ms piece;
    Ms delay;
    Ms jitter;
};

std::ostream &operator<<(std::ostream &out, const RateCase &c) {
    return out << c.name;
}

class StreamAtItsRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(StreamAtItsRate, NeverRunsDryAfterTheFirstWrite) {
    const RateCase &c = GetParam();
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const Ms phase{static_cast<int>(seed * 37 % 400)};
        FakeDevice device;
        device.Run(AtItsRate(phase, c.piece, c.delay, c.jitter, Ms(10'000), seed), Ms(10'000));
        ASSERT_TRUE(device.Start()) << "seed " << seed;
        EXPECT_TRUE(device.DryAt().empty()) << "seed " << seed << ": started at " << device.Start()->count()
                                            << " ms, dry at " << device.DryAt().front().count() << " ms";
        // And it waits no longer than the margin and the lateness it saw ask.
        EXPECT_LE(*device.Start() - *device.First(), SoundStartRule::kMargin + c.jitter) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Pieces, StreamAtItsRate,
                         ::testing::Values(RateCase{"Mp3Frames", Ms(26), Ms(0), Ms(0)},
                                           RateCase{"AacFrames", Ms(23), Ms(30), Ms(0)},
                                           RateCase{"OggPages", Ms(100), Ms(20), Ms(0)},
                                           RateCase{"IcecastBlocks", Ms(256), Ms(0), Ms(0)},
                                           RateCase{"AsfPackets", Ms(400), Ms(40), Ms(0)},
                                           RateCase{"LongPieces", Ms(800), Ms(0), Ms(0)},
                                           RateCase{"FramesWithJitter", Ms(26), Ms(0), Ms(100)},
                                           RateCase{"PacketsWithJitter", Ms(400), Ms(10), Ms(100)}),
                         [](const ::testing::TestParamInfo<RateCase> &param) {
                             return std::string(param.param.name);
                         });

TEST(SoundStartRuleTest, ABurstStartsAtOnce) {
    // Two seconds of the past in one go, then the stream at its rate.
    std::vector<Piece> pieces(80, Piece{Ms(200), Ms(25)});
    for (Ms at{225}; at < Ms(6000); at += Ms(25)) {
        pieces.push_back({at, Ms(25)});
    }
    FakeDevice device;
    device.Run(pieces, Ms(6000));
    ASSERT_TRUE(device.Start());
    EXPECT_EQ(*device.Start(), Ms(200));
    EXPECT_TRUE(device.DryAt().empty());
}

TEST(SoundStartRuleTest, AShortSoundStartsAfterTheMargin) {
    // A clip that comes whole and nothing after it: it still plays.
    FakeDevice device;
    device.Run({{Ms(50), Ms(300)}}, Ms(2000));
    ASSERT_TRUE(device.Start());
    EXPECT_EQ(*device.Start(), Ms(50) + SoundStartRule::kMargin);
}

TEST(SoundStartRuleTest, AStreamThatTricklesStartsAfterTheLongestHold) {
    // A millisecond of sound every 20 ms: each piece is later than the last one promised.
    std::vector<Piece> pieces;
    for (Ms at{100}; at < Ms(5000); at += Ms(20)) {
        pieces.push_back({at, Ms(1)});
    }
    FakeDevice device;
    device.Run(pieces, Ms(5000));
    ASSERT_TRUE(device.Start());
    EXPECT_EQ(*device.Start(), Ms(100) + SoundStartRule::kMaxHold);
}

TEST(SoundStartRuleTest, APieceLaterThanExpectedHoldsTheStartBack) {
    // 100 ms of sound, then the next piece 200 ms later: starting a margin after the first would
    // run dry, so the start moves.
    SoundStartRule rule;
    rule.Restart(kBytesPerSecond);
    const Clock::time_point zero{};
    rule.OnArrival(zero + Ms(0), BytesOf(Ms(100)));
    EXPECT_EQ(rule.StartAt(), zero + SoundStartRule::kMargin);
    rule.OnArrival(zero + Ms(110), BytesOf(Ms(100)));
    EXPECT_EQ(rule.StartAt(), zero + Ms(10) + SoundStartRule::kMargin);
    // Once due, a start stays due.
    rule.OnArrival(zero + Ms(400), BytesOf(Ms(100)));
    EXPECT_EQ(rule.StartAt(), zero + Ms(10) + SoundStartRule::kMargin);
}

TEST(SoundStartRuleTest, RestartForgetsWhatArrived) {
    SoundStartRule rule;
    rule.Restart(kBytesPerSecond);
    const Clock::time_point zero{};
    rule.OnArrival(zero + Ms(0), BytesOf(Ms(3000)));
    EXPECT_TRUE(rule.MayStart(zero));
    rule.Restart(kBytesPerSecond);
    EXPECT_FALSE(rule.MayStart(zero + Ms(10'000)));
    rule.OnArrival(zero + Ms(500), BytesOf(Ms(100)));
    EXPECT_FALSE(rule.MayStart(zero + Ms(500)));
    EXPECT_TRUE(rule.MayStart(zero + Ms(500) + SoundStartRule::kMargin));
}

} // namespace
} // namespace quarvel
