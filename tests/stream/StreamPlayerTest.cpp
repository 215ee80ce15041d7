// StreamPlayer against a scripted reader and a fake device: the state reports, the end of a
// stream with buffers still in the device, failed writes, the buffer cap, volume and the
// argument checks of Open.

#include "FakeStreamParts.h"

#include "player/stream/StreamPlayer.h"

#include <gtest/gtest.h>

#include <ostream>

#include <thread>

namespace quarvel {
namespace {

using testing::FakeOutput;
using testing::FakeReader;
using testing::ReaderEvent;
using testing::ReaderScript;
using testing::RecordingSink;

// The output of the player under test, for the scripted reader's actions.
FakeOutput *g_output = nullptr;

// Builds a StreamPlayer around a RecordingSink, a scripted reader and a FakeOutput, and keeps
// non-owning pointers to the fake parts so each test can drive the reader and the device from
// outside.
class StreamPlayerTest : public ::testing::Test {
protected:
    // flowOutput: the device says when sound plays, as PulseAudio's does.
    std::unique_ptr<StreamPlayer> MakePlayer(ReaderScript script, bool flowOutput = false) {
        // The player takes ownership of the output; m_output and g_output stay valid only while
        // that player lives, and each call replaces both.
        auto output = std::make_unique<FakeOutput>();
        output->reportsFlow = flowOutput;
        m_output = output.get();
        // g_output is global because ReaderEvent actions such as kSounding and kDry are lambdas
        // without captures and can reach the current output only through it.
        g_output = m_output;
        // The script is kept in the fixture and passed with m_reader to ScriptedReaders; m_reader
        // starts null and is dereferenced only after Open, when it refers to the reader made from
        // this script.
        m_script = std::move(script);
        return std::make_unique<StreamPlayer>(&m_sink, ScriptedReaders(m_script, m_reader),
                                              std::move(output));
    }

    RecordingSink m_sink;
    ReaderScript m_script;
    FakeOutput *m_output = nullptr;
    FakeReader *m_reader = nullptr;
};

// One reporting scenario: the address, whether the reader locates, the events the reader plays
// after it starts, whether the test calls Stop itself, the state numbers the sink must record in
// order, and whether the output reports flow.
struct ReportCase {
    const char *name;
    const char *address;
    bool locate;
    std::vector<ReaderEvent> events;
    bool stopByOwner;
    std::vector<int> expected;
    bool flowOutput = false;
};

void PrintTo(const ReportCase &c, std::ostream *out) {
    *out << c.name;
}

class StreamPlayerReports : public StreamPlayerTest, public ::testing::WithParamInterface<ReportCase> {};

// Runs Initialize and Open, optionally drains and stops, waits for as many reports as expected,
// then shuts down and checks again so any extra report that arrives late is caught.
TEST_P(StreamPlayerReports, ReportsTheseStates) {
    const ReportCase &c = GetParam();
    ReaderScript script;
    script.locate = c.locate;
    script.afterStart = c.events;
    auto player = MakePlayer(script, c.flowOutput);
    ASSERT_EQ(player->Initialize(), kSOk);
    ASSERT_EQ(player->Open(QString::fromLatin1(c.address)), kSOk);
    if (c.stopByOwner) {
        // Draining first delivers every scripted event, so the owner's Stop comes after them and
        // the reports keep a fixed order.
        m_reader->Drain();
        EXPECT_EQ(player->Stop(), kSOk);
    }
    EXPECT_EQ(m_sink.WaitFor(c.expected.size()), c.expected);
    // A second drain lets any reader work left after the expected reports finish before Shutdown,
    // so the final States check sees everything the player ever reported.
    m_reader->Drain();
    player->Shutdown();
    EXPECT_EQ(m_sink.States(), c.expected) << "no report after the end";
}

using S = ReaderStatus;
// Events whose action toggles the fake output's flow report; they matter only when flowOutput is
// set, when the output's flow rather than the reader's buffering events decides playing and
// buffering.
const ReaderEvent kSounding{.action = [] { g_output->Flow(true); }};
const ReaderEvent kDry{.action = [] { g_output->Flow(false); }};
// Addresses that are network ones, by http scheme in any case or because the reader locates, end
// with 0 then 6; file paths end with 1 alone, also when the codec is missing or the owner stops
// them.
INSTANTIATE_TEST_SUITE_P(
    Sources, StreamPlayerReports,
    ::testing::Values(
        ReportCase{"NetworkEnds",
                   "http://radio.test/live",
                   false,
                   {{S::Started}, {S::BufferingStarted}, {S::BufferingStopped}, {S::EndOfFile}},
                   false,
                   {3, 7, 3, 0, 6}},
        ReportCase{"FileEnds", "/music/tone.wma", false, {{S::Started}, {S::EndOfFile}}, false, {3, 1}},
        ReportCase{"CapitalHttpIsNetwork",
                   "HTTP://radio.test/live",
                   false,
                   {{S::Started}, {S::Error}},
                   false,
                   {3, 0, 6}},
        ReportCase{"LocatingMakesNetwork",
                   "mmsh://radio.test/live",
                   true,
                   {{S::Started}, {S::EndOfFile}},
                   false,
                   {3, 0, 6}},
        ReportCase{"MissingCodecEndsFile",
                   "/music/odd.wma",
                   false,
                   {{S::Started}, {S::MissingCodec}},
                   false,
                   {3, 1}},
        ReportCase{"NetworkStoppedByOwner",
                   "http://radio.test/live",
                   false,
                   {{S::Started}, {.samples = 3}},
                   true,
                   {3, 0, 6}},
        ReportCase{
            "FileStoppedByOwner", "/music/tone.wma", false, {{S::Started}, {.samples = 3}}, true, {3, 1}},
        ReportCase{"BufferingComesAndGoes",
                   "http://radio.test/live",
                   false,
                   {{S::Started},
                    {S::BufferingStarted},
                    {S::BufferingStopped},
                    {S::BufferingStarted},
                    {S::BufferingStopped},
                    {S::EndOfFile}},
                   false,
                   {3, 7, 3, 7, 3, 0, 6}},
        // With an output that says when sound plays, a network stream is Playing while it is heard:
        // no Playing before the first sound, no Buffering flicker at the start, Buffering in a dry
        // spell, nothing after the end.
        ReportCase{"PlayingFromTheFirstSound",
                   "http://radio.test/live",
                   false,
                   {{S::Started}, {S::BufferingStarted}, {S::BufferingStopped}, kSounding, {S::EndOfFile}},
                   false,
                   {3, 0, 6},
                   true},
        ReportCase{"NeverHeardIsNeverPlaying",
                   "http://radio.test/live",
                   false,
                   {{S::Started}, {S::EndOfFile}},
                   false,
                   {0, 6},
                   true},
        ReportCase{"DrySpellIsBuffering",
                   "http://radio.test/live",
                   false,
                   {{S::Started}, kSounding, kDry, kSounding, kDry, kSounding, {S::EndOfFile}},
                   false,
                   {3, 7, 3, 7, 3, 0, 6},
                   true},
        ReportCase{"RunningOutAtTheEndIsNoBuffering",
                   "http://radio.test/live",
                   false,
                   {{S::Started}, kSounding, {S::EndOfFile}, kDry},
                   false,
                   {3, 0, 6},
                   true},
        ReportCase{"StoppedWhileHeard",
                   "http://radio.test/live",
                   false,
                   {{S::Started}, kSounding, {.samples = 3}},
                   true,
                   {3, 0, 6},
                   true},
        ReportCase{"FileIsPlayingFromItsStart",
                   "/music/tone.wma",
                   false,
                   {{S::Started}, kDry, {S::EndOfFile}},
                   false,
                   {3, 1},
                   true}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// The sound server goes away while a station plays: the listener is told, the stream runs on, and
// playing is reported again when the server is back (with an output that says when sound plays,
// once the new server sounds); a Stop meanwhile ends it as any Stop does and a server that
// returns after it reports nothing.
TEST_F(StreamPlayerTest, ASoundServerThatGoesAwayIsWaitedForWhileTheStreamRunsOn) {
    // The state the player reports while the sound server is gone.
    constexpr int kAway = playstate::kAwaitingSound;
    struct Case {
        const char *name;
        bool stopWhileAway;
        bool flowOutput;
        std::vector<int> expected;
    };
    // Three runs: the server comes back without flow reports; it comes back and Playing waits for
    // the first sound; or Stop comes while it is away and its return adds nothing.
    for (const Case &c : {Case{"comes back", false, false, {3, kAway, 3, 0, 6}},
                          Case{"comes back and is heard", false, true, {3, kAway, 3, 0, 6}},
                          Case{"stopped meanwhile", true, false, {3, kAway, 0, 6}}}) {
        SCOPED_TRACE(c.name);
        // The fixture lives across all loop runs, so the sink is cleared by hand; MakePlayer
        // replaces the output and the reader each time.
        m_sink.Clear();
        ReaderScript script;
        script.afterStart = {{S::Started}, {.samples = 3}};
        if (c.flowOutput) {
            script.afterStart = {{S::Started}, kSounding, {.samples = 3}};
        }
        auto player = MakePlayer(script, c.flowOutput);
        ASSERT_EQ(player->Initialize(), kSOk);
        ASSERT_EQ(player->Open(QStringLiteral("http://radio.test/live")), kSOk);
        m_reader->Drain();
        m_output->ServerPresent(false);
        // The second notice of the same absence must not add a second kAway report.
        m_output->ServerPresent(false); // told twice, reported once
        EXPECT_EQ(m_sink.States(), (std::vector<int>{3, kAway}));
        EXPECT_EQ(m_output->Held(), 3U) << "the stream's sound was dropped";
        if (c.stopWhileAway) {
            EXPECT_EQ(player->Stop(), kSOk);
            m_reader->Drain();
            // The server returning after Stop must not report Playing, so the expected list ends
            // with 0, 6 and no 3 after kAway.
            m_output->ServerPresent(true);
        } else {
            m_output->ServerPresent(true);
            if (c.flowOutput) {
                // With a flow-reporting output, the server's return alone is not enough for
                // Playing; only Flow(true) brings the 3.
                EXPECT_EQ(m_sink.States(), (std::vector<int>{3, kAway})) << "Playing before the sound";
                m_output->Flow(true);
            }
            EXPECT_EQ(player->Stop(), kSOk);
            m_reader->Drain();
        }
        EXPECT_EQ(m_sink.WaitFor(c.expected.size()), c.expected);
        player->Shutdown();
        EXPECT_EQ(m_sink.States(), c.expected);
    }
}

// A file reaching its end while the device still holds three buffers must not report its end until
// the device has handed back each of them.
TEST_F(StreamPlayerTest, EndWaitsForTheDeviceToHandBackEveryBuffer) {
    ReaderScript script;
    script.afterStart = {{S::Started}, {.samples = 3}, {S::EndOfFile}};
    auto player = MakePlayer(script);
    ASSERT_EQ(player->Initialize(), kSOk);
    ASSERT_EQ(player->Open(QStringLiteral("/music/tone.wma")), kSOk);
    m_reader->Drain();
    EXPECT_EQ(m_sink.States(), std::vector<int>{3});
    EXPECT_EQ(player->OutstandingBuffers(), 3);

    // Two of three handed back: no end report yet and the device stays open.
    m_output->Return(2);
    EXPECT_EQ(m_sink.States(), std::vector<int>{3}) << "one buffer is still playing";
    EXPECT_TRUE(m_output->IsOpen());

    // The last buffer back triggers exactly one drain of the device, then its close, and only then
    // the end report 1; the drain must run off the device's own thread.
    m_output->Return(1);
    EXPECT_EQ(m_sink.WaitFor(2), (std::vector<int>{3, 1}));
    EXPECT_EQ(player->OutstandingBuffers(), 0);
    EXPECT_FALSE(m_output->IsOpen()) << "the last buffer back closes the device";
    EXPECT_EQ(m_output->drains.load(), 1) << "after letting it play out what it holds";
    EXPECT_FALSE(m_output->drainedOnDeviceThread.load()) << "the device's own thread never waits for it";
}

// Writes fail from the first one; the player must stop the reader at least once, close the device,
// own no buffers and report a network stream's ending.
TEST_F(StreamPlayerTest, FailedWriteStopsTheStream) {
    ReaderScript script;
    script.afterStart = {{S::Started}, {.samples = 1}};
    auto player = MakePlayer(script);
    m_output->failWrites.store(true);
    ASSERT_EQ(player->Initialize(), kSOk);
    ASSERT_EQ(player->Open(QStringLiteral("http://radio.test/live")), kSOk);
    EXPECT_EQ(m_sink.WaitFor(3), (std::vector<int>{3, 0, 6}));
    EXPECT_GE(m_reader->stops.load(), 1);
    EXPECT_FALSE(m_output->IsOpen());
    EXPECT_EQ(player->OutstandingBuffers(), 0);
}

// The device never holds more than 200 buffers: a reader ahead of it waits, and every buffer
// is released when the device hands it back, not while the device still holds it.
TEST_F(StreamPlayerTest, HoldsAtMostTwoHundredBuffers) {
    ReaderScript script;
    script.afterStart = {{S::Started}, {.samples = 250}, {S::EndOfFile}};
    auto player = MakePlayer(script);
    ASSERT_EQ(player->Initialize(), kSOk);
    ASSERT_EQ(player->Open(QStringLiteral("/music/long.wma")), kSOk);
    // After the device reaches the cap, the 150 ms sleep gives the reader time to write past it if
    // it could; with 250 samples scripted, the count must still be kMaxBuffers.
    ASSERT_TRUE(m_output->WaitForHeld(StreamPlayer::kMaxBuffers));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(m_output->Held(), size_t{StreamPlayer::kMaxBuffers});
    EXPECT_EQ(player->OutstandingBuffers(), StreamPlayer::kMaxBuffers);

    // Handing back 100 leaves 100 held and lets the reader write its last 50, so 150 are held and
    // 250 were written; handing back those 150 ends the file.
    m_output->Return(100);
    ASSERT_TRUE(m_output->WaitForHeld(150));
    m_reader->Drain();
    EXPECT_EQ(m_output->Written(), 250);
    m_output->Return(150);
    EXPECT_EQ(m_sink.WaitFor(2), (std::vector<int>{3, 1}));
    EXPECT_EQ(player->OutstandingBuffers(), 0);
}

// Buffers of a second each: the device gets four seconds of sound at most, however few buffers
// that is, and the rest follows as it plays.
TEST_F(StreamPlayerTest, HoldsAtMostFourSecondsOfSound) {
    // One second of 44.1 kHz stereo 16-bit PCM is 44100 × 2 × 2 = 176400 bytes, so the four-second
    // cap holds four such buffers, 705600 bytes.
    constexpr int kSecond = 44100 * 2 * 2;
    ReaderScript script;
    script.afterStart = {{S::Started}, {.samples = 10, .sampleBytes = kSecond}, {S::EndOfFile}};
    auto player = MakePlayer(script);
    ASSERT_EQ(player->Initialize(), kSOk);
    ASSERT_EQ(player->Open(QStringLiteral("/music/long.wma")), kSOk);
    ASSERT_TRUE(m_output->WaitForHeld(4));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(m_output->Held(), size_t{4});
    EXPECT_EQ(player->OutstandingBytes(), 4 * kSecond);

    // Handing back 3 leaves 1 and the reader refills to 4 (7 written); handing back 4 leaves 0 and
    // the last 3 follow (10 written); handing back those 3 ends the file.
    m_output->Return(3);
    ASSERT_TRUE(m_output->WaitForHeld(4));
    m_output->Return(4);
    ASSERT_TRUE(m_output->WaitForHeld(3));
    m_reader->Drain();
    EXPECT_EQ(m_output->Written(), 10);
    m_output->Return(3);
    EXPECT_EQ(m_sink.WaitFor(2), (std::vector<int>{3, 1}));
    EXPECT_EQ(player->OutstandingBytes(), 0);
}

// Stop itself hands back the five held buffers and closes the device before it returns, not later
// on a device callback.
TEST_F(StreamPlayerTest, StopHandsBackWhatTheDeviceHeld) {
    ReaderScript script;
    script.afterStart = {{S::Started}, {.samples = 5}};
    auto player = MakePlayer(script);
    ASSERT_EQ(player->Initialize(), kSOk);
    ASSERT_EQ(player->Open(QStringLiteral("http://radio.test/live")), kSOk);
    m_reader->Drain();
    EXPECT_EQ(player->OutstandingBuffers(), 5);
    EXPECT_EQ(player->Stop(), kSOk);
    EXPECT_EQ(player->OutstandingBuffers(), 0);
    EXPECT_FALSE(m_output->IsOpen());
    EXPECT_EQ(m_sink.WaitFor(3), (std::vector<int>{3, 0, 6}));
}

// The expected volume word holds the same 16-bit level in its high and low halves, one per
// channel.
struct VolumeCase {
    int level;
    std::uint32_t word; // both channels
};

void PrintTo(const VolumeCase &c, std::ostream *out) {
    *out << c.level;
}

class StreamPlayerVolume : public StreamPlayerTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(StreamPlayerVolume, SetsBothChannels) {
    auto player = MakePlayer({});
    EXPECT_EQ(player->SetVolume(GetParam().level), kSOk);
    EXPECT_EQ(m_output->volumes, std::vector<std::uint32_t>{GetParam().word});
}

// Neighbouring levels 1 and 2, 49 and 50, 89 and 90 each give the same word, so the mapping moves
// in steps; 0 gives silence and 100 gives 0xFFFF on both channels.
INSTANTIATE_TEST_SUITE_P(Levels, StreamPlayerVolume,
                         ::testing::Values(VolumeCase{0, 0x00000000}, VolumeCase{1, 0x051F051F},
                                           VolumeCase{2, 0x051F051F}, VolumeCase{49, 0x7FFF7FFF},
                                           VolumeCase{50, 0x7FFF7FFF}, VolumeCase{89, 0xE666E666},
                                           VolumeCase{90, 0xE666E666}, VolumeCase{100, 0xFFFFFFFF}));

TEST_F(StreamPlayerTest, VolumeAboveHundredChangesNothing) {
    auto player = MakePlayer({});
    // A level above 100 comes back as the return value itself rather than an HResult, and no
    // volume reaches the output.
    EXPECT_EQ(player->SetVolume(101), 101);
    EXPECT_TRUE(m_output->volumes.empty());
}

TEST_F(StreamPlayerTest, OpenBeforeInitializeIsUnexpected) {
    auto player = MakePlayer({});
    // Open needs Initialize first; without it the player answers kEUnexpected.
    EXPECT_EQ(player->Open(QStringLiteral("http://radio.test/live")), kEUnexpected);
}

TEST_F(StreamPlayerTest, AddressOfTwoHundredSixtyCharactersIsInvalid) {
    auto player = MakePlayer({});
    ASSERT_EQ(player->Initialize(), kSOk);
    const QString base = QStringLiteral("http://radio.test/");
    // The base plus padding is exactly 260 characters and is refused with kEInvalidArg before any
    // address reaches the reader; 259 characters are accepted.
    EXPECT_EQ(player->Open(base + QString(260 - base.size(), QLatin1Char('a'))), kEInvalidArg);
    EXPECT_TRUE(m_reader->addresses.empty());
    EXPECT_EQ(player->Open(base + QString(259 - base.size(), QLatin1Char('a'))), kSOk);
}

// Open returns at once; how it came out follows through the sink. A failed open leaves the player
// closed (the reader closed before and after) and reports no play state.
struct OutcomeCase {
    // openedResult is what the reader reports for its open, audio false leaves it offering only a
    // video output, deviceResult is what the fake device's open returns, outcome is the one result
    // the sink must get, and deviceOpens is the expected Opens() count.
    const char *name;
    HResult openedResult;
    bool audio;
    HResult deviceResult;
    HResult outcome;
    int deviceOpens;
};

void PrintTo(const OutcomeCase &c, std::ostream *out) {
    *out << c.name;
}

class StreamPlayerOutcome : public StreamPlayerTest, public ::testing::WithParamInterface<OutcomeCase> {};

// Open itself returns kSOk in every case; the real result arrives later through WaitForOpened.
TEST_P(StreamPlayerOutcome, ArrivesAfterOpenReturned) {
    const OutcomeCase &c = GetParam();
    ReaderScript script;
    script.openedResult = c.openedResult;
    if (!c.audio) {
        script.outputs = {OutputProps{MediaKind::Video, {}}};
    }
    auto player = MakePlayer(script);
    m_output->openResult = c.deviceResult;
    ASSERT_EQ(player->Initialize(), kSOk);
    ASSERT_EQ(player->Open(QStringLiteral("http://radio.test/live")), kSOk);
    EXPECT_EQ(m_sink.WaitForOpened(1), std::vector<HResult>{c.outcome});
    m_reader->Drain();
    EXPECT_EQ(m_output->Opens(), c.deviceOpens);
    // On a failed outcome the player reports no play state, has closed the reader before and
    // after, and leaves the device closed.
    if (c.outcome != kSOk) {
        EXPECT_TRUE(m_sink.States().empty());
        EXPECT_GE(m_reader->closes.load(), 2) << "closed before and after";
        EXPECT_FALSE(m_output->IsOpen());
    }
    player->Shutdown();
    // Checked after Shutdown so a second outcome arriving late for the same Open would be counted.
    EXPECT_EQ(m_sink.Opened().size(), 1U) << "one outcome per Open";
}

// The reader's failure code passes through unchanged, a stream with no audio output gives
// kEUnexpected, and a device that fails to open turns kEFail into kStartFailed.
INSTANTIATE_TEST_SUITE_P(
    Opens, StreamPlayerOutcome,
    ::testing::Values(OutcomeCase{"Plays", kSOk, true, kSOk, kSOk, 1},
                      OutcomeCase{"ReadersFailure", kEFileNotFound, true, kSOk, kEFileNotFound, 0},
                      OutcomeCase{"NoAudioIsUnexpected", kSOk, false, kSOk, kEUnexpected, 0},
                      OutcomeCase{"DeviceThatCannotOpenIs22", kSOk, true, kEFail, kStartFailed, 0}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST_F(StreamPlayerTest, HeaderAttributesAndFormatComeFromTheReader) {
    ReaderScript script;
    script.attributes = {{QStringLiteral("Title"), QStringLiteral("Tone")},
                         {QStringLiteral("Duration"), QStringLiteral("20000000")}};
    // The video output is listed before the audio one, so the device can get 22050 Hz mono only if
    // the player chooses the audio entry rather than the first.
    script.outputs = {OutputProps{MediaKind::Video, {}}, OutputProps{MediaKind::Audio, PcmFormat{22050, 1}}};
    auto player = MakePlayer(script);
    ASSERT_EQ(player->Initialize(), kSOk);
    ASSERT_EQ(player->Open(QStringLiteral("/music/tone.wma")), kSOk);
    ASSERT_EQ(m_sink.WaitForOpened(1), std::vector<HResult>{kSOk});
    EXPECT_EQ(player->Title(), QStringLiteral("Tone"));
    // An attribute the reader does not provide reads back as an empty string.
    EXPECT_EQ(player->Author(), QString());
    // The duration is passed on as the reader's string, unchanged.
    EXPECT_EQ(player->Duration(), QStringLiteral("20000000"));
    EXPECT_EQ(m_output->Format(), (PcmFormat{22050, 1}));
}

} // namespace
} // namespace quarvel
