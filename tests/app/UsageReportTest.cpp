/*
 * Checks when usage reports go out and what they carry. It first tests the pure decision and
 * user-agent functions, then runs the whole path end to end. The end-to-end tests point the update
 * server setting at a local CountingServer and use StartRun to build a command centre whose parts
 * make the real reporter. Each test drives playback to the playing state and waits until no report
 * is in flight. It then reads the server's request lines and user agents and the flags kept in the
 * settings store. Those flags persist between StartRun calls, so one test can model several
 * program starts.
 */
#include "CommandCentreFakes.h"

#include "platform/CSettingsStore.h"
#include "platform/ProductTexts.h"
#include "platform/SettingsTexts.h"
#include "player/app/CKestoCommandCentre.h"
#include "player/app/CUsageReporter.h"
#include "player/app/StartupSteps.h"
#include "player/app/UsageRules.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace quarvel {
namespace {

using testing::FakeLauncher;
using testing::FakeMainView;
using testing::FakePlaylistView;
using testing::FakeStream;

// --- The rules -----------------------------------------------------------------------------------

struct DecisionCase {
    // Becomes the generated test's name suffix through the instantiation's name lambda.
    const char *name;
    // The three ints are passed to DecideUsageReport in this order: covert, report, useTime.
    int covert;
    int report;
    int useTime;
    UsageSend send;
};

class UsageDecisionTest : public ::testing::TestWithParam<DecisionCase> {};

// With covert 0 the hit is chosen whatever the start count, even at 11 starts. With covert 1 and
// report 0, the use report waits for useTime to reach 10: 9 gives Nothing and 10 gives UseReport.
// With both flags set, nothing is sent.
TEST_P(UsageDecisionTest, HitFirstThenTheUseReportFromTheTenthStart) {
    const DecisionCase &c = GetParam();
    const UsageDecision decision = DecideUsageReport(c.covert, c.report, c.useTime);
    EXPECT_EQ(decision.send, c.send);
    // hitKnown must echo the covert flag exactly as passed, for both 0 and 1.
    EXPECT_EQ(decision.hitKnown, c.covert);
}

INSTANTIATE_TEST_SUITE_P(Cases, UsageDecisionTest,
                         ::testing::Values(DecisionCase{"FirstPlaybackEver", 0, 0, 1, UsageSend::Hit},
                                           DecisionCase{"HitEvenAfterTenStarts", 0, 0, 11, UsageSend::Hit},
                                           DecisionCase{"NinthStart", 1, 0, 9, UsageSend::Nothing},
                                           DecisionCase{"TenthStart", 1, 0, 10, UsageSend::UseReport},
                                           DecisionCase{"BothDelivered", 1, 1, 11, UsageSend::Nothing}),
                         [](const auto &param) { return std::string(param.param.name); });

TEST(UsageUserAgentTest, IdSlashProductTagVersionAndSystem) {
    const QString id = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    // With an id, the agent is the id, a slash, the product tag with its version, and the system
    // name in square brackets.
    EXPECT_EQ(UsageUserAgent(id, QStringLiteral("1.1"), QStringLiteral("Linux")),
              id + QStringLiteral("/Quarvel(simtel)/1.1 [Linux]"));
    // Without an id the text starts at the product name.
    EXPECT_EQ(UsageUserAgent({}, QStringLiteral("1.1"), QStringLiteral("Linux")),
              QStringLiteral("Quarvel(simtel)/1.1 [Linux]"));
    // The end-to-end tests below expect this same version in the agents they check.
    EXPECT_EQ(UsageVersion(), QStringLiteral("1.1"));
}

// --- Against a local server ------------------------------------------------------------------------

// An HTTP server on 127.0.0.1 that counts requests and keeps their first line and user agent.
// status 0: it accepts and never answers.
class CountingServer : public QObject {
public:
    // status is the HTTP code written back after each full request head. 0 leaves the connection
    // open and unanswered, which keeps a report in flight for the hang tests.
    explicit CountingServer(int status)
        : m_status(status) {
        // Port 0 lets the system choose a free port, and BaseAddress reads it back, so tests never
        // depend on a fixed port.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Drains every pending connection, since one newConnection signal can stand for
            // several.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnData(socket); });
            }
        });
    }

    QString BaseAddress() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }

    // Holds one entry per complete request head, in arrival order. Tests compare its size to count
    // requests.
    QStringList requestLines;
    // Holds each User-Agent value with the header name and surrounding spaces removed. A request
    // without that header adds nothing.
    QStringList userAgents;

private:
    void OnData(QTcpSocket *socket) {
        // Buffers per socket because a head may arrive over several reads. operator[] makes an
        // empty buffer the first time a socket is seen.
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        // Waits for the blank line that ends the head. Any body after it is not parsed.
        if (!buffer.contains("\r\n\r\n")) {
            return;
        }
        // Splits on newline only, so each line keeps its carriage return until trimmed() removes
        // it.
        const QList<QByteArray> lines = buffer.left(buffer.indexOf("\r\n\r\n")).split('\n');
        buffer.clear();
        requestLines.append(QString::fromLatin1(lines.first().trimmed()));
        for (const QByteArray &line : lines) {
            // The header name is matched case-insensitively. mid(11) skips the eleven characters
            // of "user-agent:".
            if (line.toLower().startsWith("user-agent:")) {
                userAgents.append(QString::fromLatin1(line.mid(11).trimmed()));
            }
        }
        if (m_status != 0) {
            // Content-Length 2 matches the two-byte body "ok". The reason phrase is an arbitrary
            // X, since only the status code matters here.
            socket->write("HTTP/1.0 " + QByteArray::number(m_status) +
                          " X\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
            // Together with Connection: close, this ends each exchange after one request and one
            // answer.
            socket->disconnectFromHost();
        }
    }

    int m_status;
    QTcpServer m_server;
    QMap<QTcpSocket *, QByteArray> m_buffers;
};

// gtest makes a fresh fixture per test, but the settings store is not reset between StartRun
// calls. That is how one test plays through several program starts.
class UsageReportTest : public ::testing::Test {
protected:
    // The user has checked the Options box: the reports are asked first (see the test below).
    void SetUp() override {
        // Each test starts with a known installation id, which the expected user agents are built
        // from.
        CSettingsStore().WriteQuarvelUid(kId);
        // Turns reports on. Tests that need them off overwrite or remove this before StartRun.
        CSettingsStore().WriteUsageReports(1);
    }

    // One program run: a command centre with the real reporter aimed at the server.
    void StartRun(const CountingServer &server) {
        // Written before anything below is built, so the reporter made through the parts uses the
        // local server's address.
        QSettings(text::kOrganisation, text::kApplication)
            .setValue(text::kUpdateServerSetting, server.BaseAddress());
        // Each StartRun counts as one program start. For example, after WriteUseTime(8) the first
        // StartRun is the ninth start and the second makes ReadUseTime return 10.
        RaiseStartCounter();
        // The previous centre is destroyed before the next one is made, so two centres never exist
        // together.
        m_centre.reset();
        m_centre = std::make_unique<CKestoCommandCentre>(std::make_unique<FakeStream>(), m_launcher,
                                                         testing::BuildOneStationDatabase(3));
        ASSERT_EQ(m_centre->OpenDatabase(), kDbSuccess);
        PlayerParts parts;
        // A factory rather than an instance, so the centre creates the real reporter itself when
        // it needs one.
        parts.makeUsageSender = []() -> std::unique_ptr<UsageSender> {
            return CUsageReporter::ForThisInstallation();
        };
        m_centre->SetParts(std::move(parts));
        m_playlist = std::make_unique<FakePlaylistView>(*m_centre);
        m_centre->AttachMainWindow(&m_main);
        m_centre->AttachPlaylist(m_playlist.get());
    }

    // Destroys the centre, and with it any report still under way, before the fixture's fakes go.
    void TearDown() override { m_centre.reset(); }

    // Plays position 1 and lets the stream say it plays, as the reader thread would.
    void PlayAndReachPlaying() {
        m_centre->SetSelectedPosition(1);
        qint32 station = 0;
        ASSERT_EQ(m_centre->Play(station, &m_main), kCommandOk);
        // Reporting the playing state is what posts the usage check. Merely calling Play is not
        // enough.
        int playing = kStatePlaying;
        m_centre->OnPlayerStatus(&playing);
    }

    // Waits until no report is under way; false when one still is after the bound.
    bool WaitForReports() {
        // Without this pass the posted check has not started yet, so UsageReportInFlight would
        // read false at once and the wait would pass before any request.
        QCoreApplication::processEvents(); // the posted usage check
        // qWaitFor keeps the event loop running, so network replies arrive during the wait of up
        // to ten seconds.
        return QTest::qWaitFor([this] { return !m_centre->UsageReportInFlight(); }, 10000);
    }

    // Calls a flag reader that writes through its out parameter and ignores its return value. The
    // result stays 0 if the reader writes nothing.
    static int Flag(int (*read)(int &)) {
        int value = 0;
        read(value);
        return value;
    }

    const QString kId = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    FakeLauncher m_launcher;
    FakeMainView m_main;
    std::unique_ptr<FakePlaylistView> m_playlist;
    std::unique_ptr<CKestoCommandCentre> m_centre;
};

// The first playback ever sends the hit with the id-led agent and sets covert to 1 while report
// stays 0. A second playback in the same run sends nothing.
TEST_F(UsageReportTest, FirstPlaybackEverSendsTheHitOnce) {
    CountingServer server(200);
    StartRun(server);
    PlayAndReachPlaying();
    ASSERT_TRUE(WaitForReports());
    EXPECT_EQ(server.requestLines, QStringList{QStringLiteral("GET /quarvelhits.shtml HTTP/1.1")});
    EXPECT_EQ(server.userAgents, QStringList{kId + QStringLiteral("/Quarvel(simtel)/1.1 [Linux]")});
    EXPECT_EQ(Flag(ReadCovert), 1);
    EXPECT_EQ(Flag(ReadReport), 0);

    PlayAndReachPlaying(); // the next playback of the run: the hit is known, nothing more (2nd start)
    ASSERT_TRUE(WaitForReports());
    EXPECT_EQ(server.requestLines.size(), 1);
}

// Starts from covert 1 and use time 8. The ninth start sends nothing even after two playbacks. The
// tenth sends the use report only once playback reaches playing. The eleventh sends nothing
// because report is now 1.
TEST_F(UsageReportTest, UseReportGoesAtTheFirstPlaybackOfTheTenthStart) {
    CountingServer server(200);
    WriteCovert(1);
    WriteUseTime(8);
    StartRun(server); // the ninth start
    PlayAndReachPlaying();
    PlayAndReachPlaying();
    ASSERT_TRUE(WaitForReports());
    EXPECT_TRUE(server.requestLines.isEmpty());

    StartRun(server); // the tenth
    ASSERT_EQ(Flag(ReadUseTime), 10);
    EXPECT_TRUE(server.requestLines.isEmpty()); // starting alone sends nothing
    PlayAndReachPlaying();
    ASSERT_TRUE(WaitForReports());
    EXPECT_EQ(server.requestLines, QStringList{QStringLiteral("GET /quarveluse.shtml HTTP/1.1")});
    EXPECT_EQ(Flag(ReadReport), 1);

    StartRun(server); // and never again
    PlayAndReachPlaying();
    ASSERT_TRUE(WaitForReports());
    EXPECT_EQ(server.requestLines.size(), 1);
}

// A 404 answer still sets covert to 1, so any HTTP answer counts as delivery, not only a success
// code.
TEST_F(UsageReportTest, AnErrorPageStillCountsAsDelivered) {
    CountingServer server(404);
    StartRun(server);
    // The check is run directly here, with no playback.
    m_centre->RunUsageCheck();
    ASSERT_TRUE(WaitForReports());
    EXPECT_EQ(server.requestLines.size(), 1);
    EXPECT_EQ(Flag(ReadCovert), 1);
}

TEST_F(UsageReportTest, EmptyInstallationIdDropsTheLeadingSlash) {
    CountingServer server(200);
    CSettingsStore().WriteQuarvelUid(QString());
    StartRun(server);
    m_centre->RunUsageCheck();
    ASSERT_TRUE(WaitForReports());
    EXPECT_EQ(server.userAgents, QStringList{QStringLiteral("Quarvel(simtel)/1.1 [Linux]")});
}

// With reports off, even covert 1 and a start count past ten send nothing and start no report. The
// 300 ms wait gives any stray request time to reach the server.
TEST_F(UsageReportTest, OffSwitchSendsNothing) {
    CountingServer server(200);
    CSettingsStore().WriteUsageReports(0);
    WriteCovert(1);
    WriteUseTime(11);
    StartRun(server);
    PlayAndReachPlaying();
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_centre->UsageReportInFlight());
    QTest::qWait(300);
    EXPECT_TRUE(server.requestLines.isEmpty());
    EXPECT_EQ(Flag(ReadReport), 0);
}

// With the options key removed, the loaded setting is 0 and nothing is sent or flagged. Turning it
// on through ApplyOptions takes effect in the same run, and the next playback sends the hit.
TEST_F(UsageReportTest, NewInstallationSendsNothingUntilTheUserChecksTheBox) {
    CountingServer server(200);
    QSettings(text::kOrganisation, text::kApplication)
        .remove(text::kOptionsGroup + QLatin1Char('/') + text::kUsageReports);
    StartRun(server);
    EXPECT_EQ(m_centre->LoadOptions().usageReports, 0);
    PlayAndReachPlaying();
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_centre->UsageReportInFlight());
    QTest::qWait(300);
    EXPECT_TRUE(server.requestLines.isEmpty());
    EXPECT_EQ(Flag(ReadCovert), 0);

    OptionsChoice choice = m_centre->LoadOptions();
    choice.usageReports = 1;
    m_centre->ApplyOptions(choice);
    PlayAndReachPlaying();
    ASSERT_TRUE(WaitForReports());
    EXPECT_EQ(server.requestLines, QStringList{QStringLiteral("GET /quarvelhits.shtml HTTP/1.1")});
    EXPECT_EQ(Flag(ReadCovert), 1);
}

// Against a server that never answers, the check returns within a second. A 20 ms timer keeps
// ticking while the request hangs, and the report stays in flight. Covert stays 0, both while
// hanging and after the centre is destroyed.
TEST_F(UsageReportTest, ServerThatNeverAnswersLeavesTheFlagsAndTheUserInterfaceAlone) {
    CountingServer server(0);
    StartRun(server);
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &tick, [&ticks] { ++ticks; });
    tick.start(20);
    QElapsedTimer clock;
    clock.start();
    m_centre->RunUsageCheck();
    EXPECT_LT(clock.elapsed(), 1000); // the check itself never waits for the network
    // Waits until the request has reached the server, so the in-flight check afterwards means the
    // request is truly hanging.
    ASSERT_TRUE(QTest::qWaitFor([&server] { return !server.requestLines.isEmpty(); }, 10000));
    QTest::qWait(500);
    EXPECT_TRUE(m_centre->UsageReportInFlight());
    EXPECT_GE(ticks, 10); // the event loop ran on while the request hung
    EXPECT_EQ(Flag(ReadCovert), 0);
    m_centre.reset(); // abandons the hanging report
    EXPECT_EQ(Flag(ReadCovert), 0);
}

// A reporter built by hand with a 300 ms stall timeout reports 0 through its callback once both
// attempts go unanswered. Send returns 1 here when it has started.
TEST_F(UsageReportTest, ReporterTriesThroughTheProxyWhenDirectGetsNoAnswer) {
    CountingServer server(0);
    CUsageReporter reporter(QStringLiteral("agent"), server.BaseAddress());
    reporter.SetStallTimeout(300);
    int result = -1;
    ASSERT_EQ(reporter.Send(UsageKind::UseReport, [&result](int delivered) { result = delivered; }), 1);
    ASSERT_TRUE(QTest::qWaitFor([&result] { return result != -1; }, 10000));
    EXPECT_EQ(result, 0);
    // Direct first, then with the system's settings (no proxy here, so the same server again).
    EXPECT_EQ(server.requestLines.size(), 2);
}

} // namespace
} // namespace quarvel
