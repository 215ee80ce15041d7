// The progress guard's verdicts, with times passed in: a read loop that spins, a source that says
// nothing, bytes that never become sound, and what counts as progress.

#include "player/stream/ProgressGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace quarvel {
namespace {

using namespace std::chrono_literals;
using Verdict = ProgressGuard::Verdict;
using Clock = ProgressGuard::Clock;

struct GuardCase {
    const char *name;
    // What happens to the guard, with the clock at t0 + offset.
    std::function<void(ProgressGuard &, Clock::time_point t0)> events;
    Clock::duration checkAt;
    int checks; // how many checks at checkAt; the verdict of the last one counts
    bool watchQuiet;
    Verdict expected;
};

void PrintTo(const GuardCase &c, std::ostream *out) {
    *out << c.name;
}

class ProgressGuardVerdicts : public ::testing::TestWithParam<GuardCase> {};

TEST_P(ProgressGuardVerdicts, JudgeAsListed) {
    const GuardCase &c = GetParam();
    const Clock::time_point t0{};
    ProgressGuard guard;
    guard.Restart(t0);
    c.events(guard, t0);
    Verdict verdict = Verdict::Going;
    for (int i = 0; i < c.checks; ++i) {
        verdict = guard.Check(t0 + c.checkAt, c.watchQuiet);
    }
    EXPECT_EQ(verdict, c.expected);
}

const auto kNothing = [](ProgressGuard &, Clock::time_point) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressGuardVerdicts,
    ::testing::Values(
        // A read loop getting 0 bytes (a body that is not gzip behind Content-Encoding: gzip).
        GuardCase{"SpinningLoop", kNothing, 10ms, ProgressGuard::kSpinChecks, true, Verdict::Spinning},
        GuardCase{"SpinningWhilePlaying", kNothing, 10ms, ProgressGuard::kSpinChecks, false,
                  Verdict::Spinning},
        // A wait checks ten times a second: the read timeout's worth of waiting is no spin.
        GuardCase{"WaitingIsNoSpin", kNothing, 9s, 100, true, Verdict::Going},
        GuardCase{"QuietForTheReadTimeout", kNothing, 10s, 1, true, Verdict::Quiet},
        GuardCase{"QuietIsLeftToTheStallWatchWhilePlaying", kNothing, 30s, 1, false, Verdict::Going},
        GuardCase{"BytesKeepItGoing", [](ProgressGuard &g, Clock::time_point t0) { g.OnBytes(t0 + 5s, 100); },
                  14s, 1, true, Verdict::Going},
        GuardCase{"NoBytesIsNoProgress",
                  [](ProgressGuard &g, Clock::time_point t0) { g.OnBytes(t0 + 5s, 0); }, 10s, 1, true,
                  Verdict::Quiet},
        GuardCase{"PacketsKeepItGoing", [](ProgressGuard &g, Clock::time_point t0) { g.OnPacket(t0 + 5s); },
                  14s, ProgressGuard::kSpinChecks - 1, true, Verdict::Going},
        // Bytes that never become sound: a decoder that stopped, or garbage a demuxer searches.
        GuardCase{"BytesWithoutSound",
                  [](ProgressGuard &g, Clock::time_point t0) {
                      for (int i = 0; i <= 512; ++i) {
                          g.OnBytes(t0 + 1ms * i, 1024);
                      }
                  },
                  1s, 1, false, Verdict::NoSound},
        GuardCase{"SoundResetsTheBytesOwed",
                  [](ProgressGuard &g, Clock::time_point t0) {
                      for (int i = 0; i <= 1024; ++i) {
                          g.OnBytes(t0 + 1ms * i, 1024);
                          if (i % 100 == 0) {
                              g.OnSound(t0 + 1ms * i);
                          }
                      }
                  },
                  2s, 1, false, Verdict::Going},
        GuardCase{"ExactlyTheLimitIsStillSound",
                  [](ProgressGuard &g, Clock::time_point t0) {
                      g.OnBytes(t0, ProgressGuard::kMaxBytesWithoutSound);
                  },
                  1s, 1, true, Verdict::Going}),
    [](const ::testing::TestParamInfo<GuardCase> &param) { return std::string(param.param.name); });

TEST(ProgressGuardRestart, ForgetsWhatWasOwed) {
    const Clock::time_point t0{};
    ProgressGuard guard;
    guard.Restart(t0);
    guard.OnBytes(t0, ProgressGuard::kMaxBytesWithoutSound + 1);
    for (int i = 1; i < ProgressGuard::kSpinChecks; ++i) {
        guard.Check(t0, false);
    }
    EXPECT_EQ(guard.Check(t0 + 11s, true), Verdict::NoSound);
    guard.Restart(t0 + 11s);
    EXPECT_EQ(guard.Check(t0 + 11s, true), Verdict::Going);
    EXPECT_EQ(guard.Check(t0 + 21s, true), Verdict::Quiet) << "quiet counts from the restart";
}

} // namespace
} // namespace quarvel
