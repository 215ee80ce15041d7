// The stream player's automatic reconnect, on the scripted reader with a clock the test moves:
// the attempt schedule, the fresh start after a connection that brought sound, answers that do not change,
// the device kept open, a Stop during an outage, and the ends that are not outages.

#include "FakeStreamParts.h"

#include "player/stream/StreamPlayer.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quarvel {
namespace {

using namespace std::chrono_literals;
using testing::FakeClock;
using testing::FakeLinkWatch;
using testing::FakeOutput;
using testing::FakeReader;
using testing::ReaderEvent;
using testing::ReaderScript;
using testing::RecordingSink;
using Ms = FakeClock::Ms;
using S = ReaderStatus;

constexpr int kPlay = playstate::kPlaying;
constexpr int kRec = playstate::kReconnecting;

class StreamReconnectTest : public ::testing::Test {
protected:
    // autoSleeps: how many waits pass at once (see FakeClock); jitter: the policy's random value.
    // flowOutput: the device says when sound plays, as PulseAudio's does.
    std::unique_ptr<StreamPlayer> MakePlayer(ReaderScript script, int autoSleeps, double jitter = 0.5,
                                             bool flowOutput = false) {
        auto output = std::make_unique<FakeOutput>();
        output->reportsFlow = flowOutput;
        m_output = output.get();
        m_clock = std::make_shared<FakeClock>(autoSleeps);
        auto link = std::make_unique<FakeLinkWatch>();
        m_link = link.get();
        m_script = std::move(script);
        return std::make_unique<StreamPlayer>(
            &m_sink, ScriptedReaders(m_script, m_reader), std::move(output), m_clock,
            [jitter] { return jitter; }, std::move(link));
    }
    // Plays a while, then the connection drops.
    std::vector<ReaderEvent> Drop(HResult cause = kEFail, Ms playFor = 0ms) {
        return {{S::Started},
                {.samples = 2},
                {.action = [clock = m_clockForEvents, playFor] { clock->Advance(playFor); }},
                {.status = S::Error, .result = cause}};
    }
    void UseClockInEvents(std::shared_ptr<FakeClock> clock) { m_clockForEvents = std::move(clock); }

    RecordingSink m_sink;
    ReaderScript m_script;
    FakeOutput *m_output = nullptr;
    FakeReader *m_reader = nullptr;
    FakeLinkWatch *m_link = nullptr;
    std::shared_ptr<FakeClock> m_clock;
    std::shared_ptr<FakeClock> m_clockForEvents;
};

struct ScheduleCase {
    const char *name;
    std::vector<HResult> reopenResults;
    int autoSleeps;
    double jitter;
    std::vector<Ms> sleeps; // every wait the player made
    std::vector<int> states;
    int opens;
};

void PrintTo(const ScheduleCase &c, std::ostream *out) {
    *out << c.name;
}

class ReconnectSchedule : public StreamReconnectTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ReconnectSchedule, WaitsAndEndsAsListed) {
    const ScheduleCase &c = GetParam();
    ReaderScript script;
    script.afterStart = {{S::Started}, {.samples = 2}, {.status = S::Error, .result = kEFail}};
    script.reopenResults = c.reopenResults;
    auto player = MakePlayer(script, c.autoSleeps, c.jitter);
    ASSERT_EQ(player->Initialize(), kSOk);
    ASSERT_EQ(player->Open(QStringLiteral("http://radio.test/live")), kSOk);

    EXPECT_EQ(m_clock->WaitForSleeps(c.sleeps.size()), c.sleeps);
    m_output->Return(2); // the device plays out what it held: a player that gave up ends now
    EXPECT_EQ(m_sink.WaitFor(c.states.size()), c.states);
    EXPECT_EQ(m_reader->opens.load(), c.opens);
    player->Shutdown();
    EXPECT_EQ(m_clock->Sleeps(), c.sleeps) << "no wait after the last";
}

const std::vector<HResult> kRefusedEight(8, kEConnectionRefused);

INSTANTIATE_TEST_SUITE_P(
    Outages, ReconnectSchedule,
    ::testing::Values(
        // Still refused: 0, 1, 2, 4, 8, 16 s, then 30 s, and the player keeps waiting.
        ScheduleCase{"RefusedKeepsTrying",
                     kRefusedEight,
                     8,
                     0.5,
                     {0ms, 1s, 2s, 4s, 8s, 16s, 30s, 30s, 30s},
                     {kPlay, kRec},
                     9},
        ScheduleCase{
            "JitterLow", kRefusedEight, 7, 0.0, {0ms, 1s, 2s, 4s, 8s, 16s, 24s, 24s}, {kPlay, kRec}, 8},
        ScheduleCase{"JitterHigh",
                     kRefusedEight,
                     7,
                     0.999,
                     {0ms, 1s, 2s, 4s, 8s, 16s, 35988ms, 35988ms},
                     {kPlay, kRec},
                     8},
        ScheduleCase{"NotFoundEndsAfterThree",
                     {kEFileNotFound, kEFileNotFound, kEFileNotFound},
                     100,
                     0.5,
                     {0ms, 1s, 2s},
                     {kPlay, kRec, playstate::kReported0, playstate::kStopped},
                     4},
        ScheduleCase{"ForbiddenEndsAfterThree",
                     {kEAccessDenied, kEAccessDenied, kEAccessDenied},
                     100,
                     0.5,
                     {0ms, 1s, 2s},
                     {kPlay, kRec, playstate::kReported0, playstate::kStopped},
                     4},
        ScheduleCase{"GoneEndsAfterThree",
                     {kEGone, kEGone, kEGone},
                     100,
                     0.5,
                     {0ms, 1s, 2s},
                     {kPlay, kRec, playstate::kReported0, playstate::kStopped},
                     4},
        // A passing error between permanent answers starts their count again.
        ScheduleCase{
            "NotFoundCountRestarts",
            {kEFileNotFound, kEFileNotFound, kETimeout, kEFileNotFound, kEFileNotFound, kEFileNotFound},
            100,
            0.5,
            {0ms, 1s, 2s, 4s, 8s, 16s},
            {kPlay, kRec, playstate::kReported0, playstate::kStopped},
            7}),
    [](const ::testing::TestParamInfo<ScheduleCase> &param) { return std::string(param.param.name); });

// After a drop, Playing comes back when the listener hears sound again: at once when the device
// still sounded through the reconnect, else with its first sound.
struct HeardAgainCase {
    const char *name;
    bool dryDuringTheReconnect;
    std::vector<int> statesAtTheNewStart;
};

void PrintTo(const HeardAgainCase &c, std::ostream *out) {
    *out << c.name;
}

class ReconnectHeardAgain : public StreamReconnectTest,
                            public ::testing::WithParamInterface<HeardAgainCase> {};

TEST_P(ReconnectHeardAgain, SaysPlayingWhenSoundIsHeard) {
    const HeardAgainCase &c = GetParam();
    auto player = MakePlayer({}, 1, 0.5, true);
    const auto flow = [this](bool sounding) {
        return ReaderEvent{.action = [this, sounding] { m_output->Flow(sounding); }};
    };
    std::vector<int> atNewStart;
    m_script.afterStart = {{S::Started}, {.samples = 2}, flow(true), {.status = S::Error, .result = kEFail}};
    m_script.afterRestart = {
        {S::Started}, {.action = [this, &atNewStart] { atNewStart = m_sink.States(); }}, flow(true)};
    if (c.dryDuringTheReconnect) {
        m_script.afterRestart.insert(m_script.afterRestart.begin(), flow(false));
    }
    ASSERT_EQ(player->Initialize(), kSOk);
    ASSERT_EQ(player->Open(QStringLiteral("http://radio.test/live")), kSOk);
    EXPECT_EQ(m_sink.WaitFor(3), (std::vector<int>{kPlay, kRec, kPlay}));
    m_reader->Drain();
    player->Shutdown();
    EXPECT_EQ(atNewStart, c.statesAtTheNewStart);
}

INSTANTIATE_TEST_SUITE_P(Outages, ReconnectHeardAgain,
                         ::testing::Values(HeardAgainCase{"StillSounding", false, {kPlay, kRec, kPlay}},
                                           HeardAgainCase{"RanDry", true, {kPlay, kRec}}),
                         [](const ::testing::TestParamInfo<HeardAgainCase> &param) {
                             return std::string(param.param.name);
                         });

struct StableCase {
    const char *name;
    Ms playFor;
    std::vector<Ms> sleeps;
};

void PrintTo(const StableCase &c, std::ostream *out) {
    *out << c.name;
}

class ReconnectAfterPlaying : public StreamReconnectTest, public ::testing::WithParamInterface<StableCase> {};

// Every attempt succeeds and plays for a while before the next drop.
TEST_P(ReconnectAfterPlaying, StartsTheScheduleAfreshAfterAConnectionThatBroughtSound) {
    const StableCase &c = GetParam();
    auto player = MakePlayer({}, static_cast<int>(c.sleeps.size()) - 1);
    UseClockInEvents(m_clock); // the events move the clock the player reads
    m_script.afterStart = Drop(kEFail, c.playFor);
    m_script.afterRestart = Drop(kEFail, c.playFor);
    ASSERT_EQ(player->Initialize(), kSOk);
    ASSERT_EQ(player->Open(QStringLiteral("http://radio.test/live")), kSOk);
    EXPECT_EQ(m_clock->WaitForSleeps(c.sleeps.size()), c.sleeps);
    EXPECT_EQ(m_output->Opens(), 1) << "the device stays open across attempts";
    player->Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Outages, ReconnectAfterPlaying,
                         ::testing::Values(StableCase{"FiveSeconds", 5s, {0ms, 0ms, 0ms, 0ms}},
                                           StableCase{"SixtyOneSeconds", 61s, {0ms, 0ms, 0ms, 0ms}}),
                         [](const ::testing::TestParamInfo<StableCase> &param) {
                             return std::string(param.param.name);
                         });

TEST_F(StreamReconnectTest, ComesBackOnTheOpenDeviceAndPlays) {
    ReaderScript script;
    script.afterStart = {{S::Started}, {.samples = 3}, {.status = S::EndOfFile, .result = kEInvalidData}};
    script.reopenResults = {kEConnectionRefused};
    script.afterRestart = {{S::Started}, {.samples = 3}};
    auto player = MakePlayer(script, 100);
    ASSERT_EQ(player->Initialize(), kSOk);
    ASSERT_EQ(player->Open(QStringLiteral("http://radio.test/live")), kSOk);
    EXPECT_EQ(m_sink.WaitFor(3), (std::vector<int>{kPlay, kRec, kPlay}));
    EXPECT_TRUE(m_output->WaitForHeld(6));
    EXPECT_EQ(m_output->Opens(), 1);
    EXPECT_EQ(m_reader->Addresses(), std::vector<QString>(3, QStringLiteral("http://radio.test/live")));
    EXPECT_EQ(player->Stop(), kSOk);
    EXPECT_EQ(m_sink.WaitFor(5), (std::vector<int>{kPlay, kRec, kPlay, 0, 6}));
    player->Shutdown();
}

TEST_F(StreamReconnectTest, StopDuringAWaitReturnsAtOnceAndNothingConnectsAfter) {
    ReaderScript script;
    script.afterStart = {{S::Started}, {.samples = 2}, {.status = S::Error, .result = kEFail}};
    script.reopenResults = {kEConnectionRefused};
    auto player = MakePlayer(script, 1); // the 0 s wait passes, the 1 s one holds
    ASSERT_EQ(player->Initialize(), kSOk);
    ASSERT_EQ(player->Open(QStringLiteral("http://radio.test/live")), kSOk);
    ASSERT_EQ(m_clock->WaitForSleeps(2), (std::vector<Ms>{0ms, 1s}));

    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(player->Stop(), kSOk);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms);
    EXPECT_EQ(m_sink.WaitFor(4), (std::vector<int>{kPlay, kRec, 0, 6}));
    EXPECT_FALSE(player->IsReconnecting());

    m_clock->Advance(10min);
    std::this_thread::sleep_for(50ms); // time for an attempt that should not come
    EXPECT_EQ(m_reader->opens.load(), 2);
    EXPECT_EQ(m_clock->Sleeps().size(), 2u);
    player->Shutdown();
    EXPECT_EQ(m_sink.States().size(), 4u);
}

struct EndCase {
    const char *name;
    const char *address;
    QMap<QString, QString> attributes;
    bool stopByOwner;
    std::vector<int> states;
};

void PrintTo(const EndCase &c, std::ostream *out) {
    *out << c.name;
}

class NoReconnect : public StreamReconnectTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(NoReconnect, EndsAsBefore) {
    const EndCase &c = GetParam();
    ReaderScript script;
    script.attributes = c.attributes;
    script.afterStart = {{S::Started}, {.samples = 2}};
    if (!c.stopByOwner) {
        script.afterStart.push_back({.status = S::EndOfFile, .result = kEInvalidData});
    }
    auto player = MakePlayer(script, 100);
    ASSERT_EQ(player->Initialize(), kSOk);
    ASSERT_EQ(player->Open(QString::fromLatin1(c.address)), kSOk);
    if (c.stopByOwner) {
        ASSERT_TRUE(m_output->WaitForHeld(2));
        EXPECT_EQ(player->Stop(), kSOk);
    } else {
        ASSERT_TRUE(m_output->WaitForHeld(2));
        m_output->Return(2); // the device plays what it holds; then the end is reported
    }
    EXPECT_EQ(m_sink.WaitFor(c.states.size()), c.states);
    m_reader->Drain();
    EXPECT_EQ(m_reader->opens.load(), 1);
    player->Shutdown();
    EXPECT_EQ(m_sink.States(), c.states);
    EXPECT_TRUE(m_clock->Sleeps().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, NoReconnect,
    ::testing::Values(EndCase{"UserStop", "http://radio.test/live", {}, true, {kPlay, 0, 6}},
                      EndCase{"LocalFile", "/music/tone.mp3", {}, false, {kPlay, playstate::kEnded}},
                      EndCase{"KnownDuration",
                              "http://radio.test/show.mp3",
                              {{QStringLiteral("Duration"), QStringLiteral("600000000")}},
                              false,
                              {kPlay, 0, 6}},
                      EndCase{"KnownLength",
                              "http://radio.test/show.mp3",
                              {{QStringLiteral("Length"), QStringLiteral("480000")}},
                              false,
                              {kPlay, 0, 6}}),
    [](const ::testing::TestParamInfo<EndCase> &param) { return std::string(param.param.name); });

TEST_F(StreamReconnectTest, FormatChangeReopensTheDeviceAndPlaysOn) {
    ReaderScript script;
    script.afterStart = {{S::Started}, {.samples = 2}, {.format = PcmFormat{48000, 1}}, {.samples = 2}};
    auto player = MakePlayer(script, 100);
    ASSERT_EQ(player->Initialize(), kSOk);
    ASSERT_EQ(player->Open(QStringLiteral("http://radio.test/live")), kSOk);
    ASSERT_TRUE(m_output->WaitForHeld(2));
    m_output->Return(2); // the old format plays out before the device changes
    ASSERT_TRUE(m_output->WaitForHeld(2));
    m_reader->Drain();
    EXPECT_EQ(m_output->Opens(), 2);
    EXPECT_EQ(m_output->Format(), (PcmFormat{48000, 1}));
    EXPECT_EQ(player->OutputFormat(), (PcmFormat{48000, 1}));
    EXPECT_EQ(m_output->Written(), 4);
    player->Shutdown();
}

TEST_F(StreamReconnectTest, TitlesReachTheSinkUntilStopped) {
    ReaderScript script;
    script.afterStart = {{S::Started}, {.title = QStringLiteral("Artist - Song")}, {.samples = 1}};
    auto player = MakePlayer(script, 100);
    ASSERT_EQ(player->Initialize(), kSOk);
    ASSERT_EQ(player->Open(QStringLiteral("http://radio.test/live")), kSOk);
    ASSERT_TRUE(m_output->WaitForHeld(1));
    EXPECT_EQ(m_sink.Titles(), std::vector<QString>{QStringLiteral("Artist - Song")});
    player->Shutdown();
}

// The network link's news: back during an outage, the next attempt is made at once instead of
// after its wait; gone while a live stream plays, the outage begins at once; anything else
// changes nothing.
struct LinkCase {
    const char *name;
    const char *address;
    bool dropFirst;            // the stream drops and its first attempts are refused
    std::vector<bool> changes; // the link's states, in turn
    std::vector<Ms> sleeps;    // every wait the player made
    std::vector<int> states;
    int opens;
    std::vector<int> end; // what Shutdown reports
};

void PrintTo(const LinkCase &c, std::ostream *out) {
    *out << c.name;
}

class LinkNews : public StreamReconnectTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkNews, ReconnectsAsListed) {
    const LinkCase &c = GetParam();
    ReaderScript script;
    script.afterStart = {{S::Started}, {.samples = 2}};
    script.afterRestart = {{S::Started}};
    if (c.dropFirst) {
        script.afterStart.push_back({.status = S::Error, .result = kEFail});
        script.reopenResults = {kEConnectionRefused, kEConnectionRefused, kEConnectionRefused};
    }
    // Three waits pass by themselves (0, 1 and 2 s after a drop); the fourth holds.
    auto player = MakePlayer(script, 3);
    ASSERT_EQ(player->Initialize(), kSOk);
    ASSERT_EQ(player->Open(QString::fromLatin1(c.address)), kSOk);
    m_reader->Drain();
    if (c.dropFirst) {
        ASSERT_EQ(m_clock->WaitForSleeps(4).size(), 4U);
    }
    for (const bool up : c.changes) {
        m_link->Set(up);
    }
    EXPECT_EQ(m_clock->WaitForSleeps(c.sleeps.size()), c.sleeps);
    m_clock->Advance(0ms); // lets a held zero-length wait go: the time itself does not move
    EXPECT_EQ(m_sink.WaitFor(c.states.size()), c.states);
    m_reader->Drain();
    EXPECT_EQ(m_reader->opens.load(), c.opens);
    player->Shutdown();
    EXPECT_EQ(m_clock->Sleeps(), c.sleeps) << "no other wait";
    std::vector<int> all = c.states;
    all.insert(all.end(), c.end.begin(), c.end.end());
    EXPECT_EQ(m_sink.States(), all) << "no other report";
}

INSTANTIATE_TEST_SUITE_P(
    Link, LinkNews,
    ::testing::Values(
        // Refused three times; the link comes back during the 4 s wait: the attempt is made now
        // and the stream plays again.
        LinkCase{"BackDuringAnOutage",
                 "http://radio.test/live",
                 true,
                 {false, true},
                 {0ms, 1s, 2s, 4s, 0ms},
                 {kPlay, kRec, kPlay},
                 5,
                 {0, 6}},
        // Gone during an outage: the schedule goes on as it was.
        LinkCase{"GoneDuringAnOutage",
                 "http://radio.test/live",
                 true,
                 {false},
                 {0ms, 1s, 2s, 4s},
                 {kPlay, kRec},
                 4,
                 {}},
        // Gone while playing: an outage at once, its first attempt due now.
        LinkCase{"GoneWhilePlaying",
                 "http://radio.test/live",
                 false,
                 {false},
                 {0ms},
                 {kPlay, kRec, kPlay},
                 2,
                 {0, 6}},
        LinkCase{"BackWhilePlaying", "http://radio.test/live", false, {true}, {}, {kPlay}, 1, {0, 6}},
        LinkCase{"AFileIsNoOutage", "/music/tone.wma", false, {false, true}, {}, {kPlay}, 1, {1}}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace quarvel
