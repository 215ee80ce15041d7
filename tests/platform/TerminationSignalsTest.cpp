// Termination signals arrive as a call on the event loop; a second one ends the process as the
// signal would have.

#include "platform/TerminationSignals.h"

#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace quarvel {
namespace {

class TerminationSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(TerminationSignalsTest, ArrivesOnTheEventLoopAndLeavesTheDefaultBehind) {
    QList<int> received;
    {
        TerminationSignals signals([&received](int signal) { received.append(signal); });
        ASSERT_TRUE(signals.IsInstalled());
        ASSERT_EQ(std::raise(GetParam()), 0); // the process lives on
        EXPECT_TRUE(received.isEmpty());      // nothing runs inside the signal handler
        EXPECT_TRUE(QTest::qWaitFor([&received] { return !received.isEmpty(); }, 5000));
        EXPECT_EQ(received, QList<int>{GetParam()});
    }
    struct sigaction now {};
    ASSERT_EQ(::sigaction(GetParam(), nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto &param) { return std::string(sigabbrev_np(param.param)); });

TEST(TerminationSignalsSecondTest, ASecondSignalEndsTheProcessAtOnce) {
    TerminationSignals signals([](int) {});
    ASSERT_TRUE(signals.IsInstalled());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only async-signal-safe calls here: the first signal is taken, the second is not.
        std::raise(SIGTERM);
        std::raise(SIGTERM);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

TEST(TerminationSignalsSecondTest, OnlyOneAtATime) {
    TerminationSignals first([](int) {});
    TerminationSignals second([](int) {});
    EXPECT_TRUE(first.IsInstalled());
    EXPECT_FALSE(second.IsInstalled());
}

} // namespace
} // namespace quarvel
