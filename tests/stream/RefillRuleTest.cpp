// The level a stream refills to after running dry, for the rate it arrives at, with times passed in.

#include "player/stream/RefillRule.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quarvel {
namespace {

using namespace std::chrono_literals;
using Ms = RefillRule::Ms;

struct RefillCase {
    const char *name;
    Ms elapsed;          // since the stream ran dry
    std::size_t arrived; // bytes since then, at 1,000 bytes a second (a byte a millisecond)
    std::size_t queued;  // bytes waiting to play
    Ms level;
    bool resumes;
};

void PrintTo(const RefillCase &c, std::ostream *out) {
    *out << c.name;
}

class RefillLevels : public ::testing::TestWithParam<RefillCase> {};

TEST_P(RefillLevels, FollowTheArrivalRate) {
    const RefillCase &c = GetParam();
    const RefillRule::Clock::time_point t0{};
    RefillRule rule;
    rule.Restart(t0, 1000);
    rule.OnArrival(c.arrived);
    EXPECT_EQ(rule.Level(t0 + c.elapsed), c.level);
    EXPECT_EQ(rule.MayResume(t0 + c.elapsed, c.queued), c.resumes);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, RefillLevels,
    ::testing::Values(
        // A hiccup in a stream at its rate: a second's margin, as before.
        RefillCase{"AtItsRate", 1000ms, 1000, 1000, 1000ms, true},
        RefillCase{"AtItsRateJustShort", 1000ms, 1000, 999, 1000ms, false},
        // A quarter of the rate: three seconds gathered in twelve, then a stretch of four.
        RefillCase{"QuarterOfTheRate", 12000ms, 3000, 3000, 3000ms, true},
        RefillCase{"QuarterOfTheRateHalfWay", 8000ms, 2000, 2000, 3000ms, false},
        RefillCase{"HalfTheRate", 4000ms, 2000, 2000, 2000ms, true},
        // Nothing yet: the most it asks for.
        RefillCase{"NothingArrived", 3000ms, 0, 0, 3000ms, false},
        // A first piece right after the dry spell is judged over half a second, not as a rate.
        RefillCase{"FirstPieceIsNoRate", 100ms, 300, 300, 1600ms, false},
        RefillCase{"BurstAfterTheDrySpell", 200ms, 1500, 1500, 1000ms, true},
        // However slow, no refill waits longer than its limit.
        RefillCase{"GivesUpAtTheLimit", RefillRule::kMaxWait, 100, 100, 3000ms, true},
        RefillCase{"JustBeforeTheLimit", RefillRule::kMaxWait - 1ms, 100, 100, 3000ms, false}),
    [](const ::testing::TestParamInfo<RefillCase> &param) { return std::string(param.param.name); });

TEST(RefillRuleRestart, ForgetsWhatArrivedBefore) {
    const RefillRule::Clock::time_point t0{};
    RefillRule rule;
    rule.Restart(t0, 1000);
    rule.OnArrival(5000);
    EXPECT_EQ(rule.Level(t0 + 1s), RefillRule::kMinLevel);
    rule.Restart(t0 + 1s, 1000);
    EXPECT_EQ(rule.Level(t0 + 2s), RefillRule::kMaxLevel);
    EXPECT_FALSE(rule.MayResume(t0 + 2s, 2999));
    EXPECT_TRUE(rule.MayResume(t0 + 1s + RefillRule::kMaxWait, 0)) << "the limit counts from the restart";
}

} // namespace
} // namespace quarvel
