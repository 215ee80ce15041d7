// The link watch on the kernel's own view, in a network namespace of the test's own (CI runs as
// root): the namespace has only its loopback, which the test takes up and down with `ip`. Where
// no namespace can be had (no root, no user namespaces) the test says so and is skipped.

#include "platform/NetlinkLinkWatch.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

namespace quarvel {
namespace {

class Changes {
public:
    LinkWatch::Callback Callback() {
        return [this](bool up) {
            std::lock_guard lock(m_mutex);
            m_seen.push_back(up);
            m_changed.notify_all();
        };
    }
    std::vector<bool> WaitFor(std::size_t count) {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_seen.size() >= count; });
        return m_seen;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<bool> m_seen;
};

class NetlinkLinkWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This thread (and what it starts: the watch's thread, `ip`) leaves the machine's network
        // for a namespace where loopback is all there is, and down; TearDown brings it back.
        m_home = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        if (m_home < 0 || ::unshare(CLONE_NEWNET) != 0) {
            GTEST_SKIP() << "no network namespace can be had here (" << std::strerror(errno)
                         << "): the link watch's real test needs root or user namespaces";
        }
    }
    void TearDown() override {
        if (m_home >= 0) {
            EXPECT_EQ(::setns(m_home, CLONE_NEWNET), 0) << std::strerror(errno);
            ::close(m_home);
        }
    }
    static void Loopback(const char *state) {
        ASSERT_EQ(QProcess::execute(QStringLiteral("ip"), {QStringLiteral("link"), QStringLiteral("set"),
                                                           QStringLiteral("lo"), QString::fromLatin1(state)}),
                  0)
            << "ip link set lo " << state;
    }

    int m_home = -1; // the network namespace the test started in
};

TEST_F(NetlinkLinkWatchTest, TheLinkTowardsAHostIsJudgedByItsRoute) {
    struct Case {
        const char *host;
        bool upWithLoopback; // loopback up, nothing else
    };
    const Case cases[] = {{"127.0.0.1", true},
                          {"[::1]", true},
                          {"::1", true},
                          {"radio.example", false}, // a name needs the Internet
                          {"192.0.2.77", false}};
    for (const Case &c : cases) {
        EXPECT_FALSE(NetlinkLinkWatch::LinkUpTowards(QString::fromLatin1(c.host)))
            << c.host << ", loopback down";
    }
    Loopback("up");
    for (const Case &c : cases) {
        EXPECT_EQ(NetlinkLinkWatch::LinkUpTowards(QString::fromLatin1(c.host)), c.upWithLoopback)
            << c.host << ", loopback up";
    }
    // Down again after it was up: the local routes stay, the link does not.
    Loopback("down");
    EXPECT_FALSE(NetlinkLinkWatch::LinkUpTowards(QStringLiteral("127.0.0.1")));
}

TEST_F(NetlinkLinkWatchTest, EachChangeOfTheWatchedLinkIsToldOnce) {
    NetlinkLinkWatch watch;
    Changes changes;
    watch.Watch(QStringLiteral("127.0.0.1"), changes.Callback());
    EXPECT_FALSE(watch.IsUp());
    Loopback("up");
    EXPECT_EQ(changes.WaitFor(1), std::vector<bool>{true});
    EXPECT_TRUE(watch.IsUp());
    Loopback("down");
    EXPECT_EQ(changes.WaitFor(2), (std::vector<bool>{true, false}));
    Loopback("up");
    EXPECT_EQ(changes.WaitFor(3), (std::vector<bool>{true, false, true}));

    // A host the namespace has no route to: the loopback's changes say nothing about it. Back on
    // loopback, the next change is told again.
    watch.Watch(QStringLiteral("radio.example"), changes.Callback());
    Loopback("down");
    Loopback("up");
    watch.Watch(QStringLiteral("127.0.0.1"), changes.Callback());
    Loopback("down");
    EXPECT_EQ(changes.WaitFor(4), (std::vector<bool>{true, false, true, false}))
        << "a change told for a link the host does not use";
    watch.Unwatch();
}

} // namespace
} // namespace quarvel
