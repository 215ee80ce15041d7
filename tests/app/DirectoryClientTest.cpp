// The community directory's client on the real network layer against a local stand-in of the
// directory (tools/directoryserver): servers, fail-over, paging, the User-Agent, untrusted
// answers, and the clicks counted when the user starts a directory station.

#include "FinderFixture.h"
#include "LocalDirectoryServer.h"

#include "platform/ProductTexts.h"
#include "platform/QtDirectoryNetwork.h"
#include "platform/SettingsTexts.h"
#include "player/app/CKestoCommandCentre.h"
#include "player/app/DirectoryClient.h"
#include "player/app/FinderTexts.h"
#include "stationdb/UserStation.h"

#include "tests/app/CommandCentreFakes.h"

#include <QJsonArray>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace quarvel {
namespace {

using testing::DirectoryEntry;
using testing::LocalDirectoryServer;
using testing::RefusingAddress;

// Stations "Jazz 1" .. "Jazz n", the votes rising with the number, and one broken station.
QJsonArray JazzStations(int count) {
    QJsonArray stations;
    for (int i = 1; i <= count; ++i) {
        stations.append(DirectoryEntry(QStringLiteral("uuid-%1").arg(i), QStringLiteral("Jazz %1").arg(i),
                                       QStringLiteral("http://127.0.0.1:9/jazz%1").arg(i), i));
    }
    // With 100000 votes this entry would top any votes-descending list, so its absence shows that
    // broken stations are hidden.
    QJsonObject broken = DirectoryEntry(QStringLiteral("uuid-broken"), QStringLiteral("Jazz Broken"),
                                        QStringLiteral("http://127.0.0.1:9/broken"), 100000);
    // A lastcheckok of 0 is what marks the entry as broken.
    broken.insert(QStringLiteral("lastcheckok"), 0);
    stations.append(broken);
    return stations;
}

class DirectoryClientTest : public ::testing::Test {
protected:
    // Runs the event loop for up to 20 seconds until the callback fills the answer. A timeout
    // fails the expectation and returns an empty page. m_receiver is the context object handed to
    // Search.
    DirectoryPage Search(DirectoryClient &client, const QString &name, int offset = 0) {
        std::optional<DirectoryPage> answer;
        client.Search(name, offset, &m_receiver, [&answer](const DirectoryPage &page) { answer = page; });
        EXPECT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }, 20000));
        return answer.value_or(DirectoryPage{});
    }

    // Every client in these tests shares this network layer, and its user agent is what the server
    // records for each request.
    QtDirectoryNetwork m_network{DirectoryUserAgent()};
    QObject m_receiver;
};

TEST_F(DirectoryClientTest, AsksForTheBestVotedWorkingStationsAPageAtATime) {
    // 150 working stations plus the broken one; at 100 per page the first page is full with more
    // set, and the second holds the remaining 50.
    LocalDirectoryServer server(JazzStations(150));
    ASSERT_TRUE(server.IsRunning());
    DirectoryClient client(m_network, {server.BaseAddress()});

    const DirectoryPage first = Search(client, QStringLiteral("jazz"));
    EXPECT_TRUE(first.error.isEmpty()) << first.error.toStdString();
    ASSERT_EQ(first.stations.size(), 100);
    EXPECT_TRUE(first.more);
    // Jazz 150 has 150 votes, the most of any working station.
    EXPECT_EQ(first.stations.front().name, QStringLiteral("Jazz 150")); // most votes first, broken one hidden
    EXPECT_EQ(first.stations.front().codec, QStringLiteral("MP3"));
    EXPECT_EQ(first.stations.front().bitrate, 128);

    // The first page's next value is sent as the offset; the query check below expects 100.
    const DirectoryPage second = Search(client, QStringLiteral("jazz"), first.next);
    ASSERT_EQ(second.stations.size(), 50);
    EXPECT_FALSE(second.more);
    EXPECT_EQ(second.stations.back().name, QStringLiteral("Jazz 1"));

    const QList<QJsonObject> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2);
    // The second request is the one asked with the non-zero offset.
    const QJsonObject query = requests.at(1).value(QStringLiteral("query")).toObject();
    EXPECT_EQ(requests.at(1).value(QStringLiteral("path")).toString(),
              QStringLiteral("/json/stations/search"));
    EXPECT_EQ(query.value(QStringLiteral("name")).toString(), QStringLiteral("jazz"));
    EXPECT_EQ(query.value(QStringLiteral("limit")).toString(), QStringLiteral("100"));
    EXPECT_EQ(query.value(QStringLiteral("offset")).toString(), QStringLiteral("100"));
    EXPECT_EQ(query.value(QStringLiteral("order")).toString(), QStringLiteral("votes"));
    EXPECT_EQ(query.value(QStringLiteral("reverse")).toString(), QStringLiteral("true"));
    EXPECT_EQ(query.value(QStringLiteral("hidebroken")).toString(), QStringLiteral("true"));
    for (const QJsonObject &request : requests) {
        EXPECT_EQ(request.value(QStringLiteral("user_agent")).toString(),
                  QStringLiteral("Quarvel/") + QStringLiteral(QUARVEL_VERSION_STRING));
    }
}

TEST_F(DirectoryClientTest, TriesTheNextServerAfterARefusalAndAnErrorAnswerAndStaysWithTheOneThatAnswered) {
    LocalDirectoryServer unavailable(JazzStations(3), {QStringLiteral("--status"), QStringLiteral("503")});
    LocalDirectoryServer working(JazzStations(3));
    ASSERT_TRUE(unavailable.IsRunning() && working.IsRunning());
    const QString refusing = RefusingAddress();
    // The client tries the addresses in this order: a refused connection, then a 503 answer, then
    // the server that works.
    DirectoryClient client(m_network, {refusing, unavailable.BaseAddress(), working.BaseAddress()});

    const DirectoryPage page = Search(client, QStringLiteral("jazz"));
    EXPECT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    EXPECT_EQ(page.stations.size(), 3);
    EXPECT_EQ(unavailable.Count(QStringLiteral("/json/stations/search")), 1);
    // The server that answered moves to the front of the client's list, so the next search goes
    // straight to it.
    EXPECT_EQ(client.Servers().front(), working.BaseAddress());

    Search(client, QStringLiteral("jazz"));
    // The 503 server keeps its single request from the first search.
    EXPECT_EQ(unavailable.Count(QStringLiteral("/json/stations/search")), 1); // not asked again
    EXPECT_EQ(working.Count(QStringLiteral("/json/stations/search")), 2);
}

TEST_F(DirectoryClientTest, UnusableAnswersBecomeAClearError) {
    struct Case {
        const char *what;
        QStringList switches;
        QString error;
    };
    const QList<Case> cases{
        {"malformed", {QStringLiteral("--malformed")}, text::kDirectoryBadAnswer},
        {"oversized",
         {QStringLiteral("--oversized"), QStringLiteral("3000000")},
         QStringLiteral("larger than")},
        {"error status",
         {QStringLiteral("--status"), QStringLiteral("503")},
         text::kDirectoryStatus.arg(503)},
    };
    for (const Case &c : cases) {
        LocalDirectoryServer server(JazzStations(3), c.switches);
        ASSERT_TRUE(server.IsRunning()) << c.what;
        DirectoryClient client(m_network, {server.BaseAddress()});
        const DirectoryPage page = Search(client, QStringLiteral("jazz"));
        // A containment check, because an error text may carry more detail than the expected part.
        EXPECT_TRUE(page.error.contains(c.error)) << c.what << ": " << page.error.toStdString();
        EXPECT_TRUE(page.stations.isEmpty()) << c.what;
        EXPECT_FALSE(page.more) << c.what;
    }
    // A refused connection must also produce a non-empty error.
    DirectoryClient unreachable(m_network, {RefusingAddress()});
    EXPECT_FALSE(Search(unreachable, QStringLiteral("jazz")).error.isEmpty());
}

// The ftp and file addresses are dropped and only the https one is kept. Its 405-character name
// ("Jazz " plus 400 x's) is cut to 255.
TEST_F(DirectoryClientTest, KeepsOnlyHttpStationsAndCutsTheirTexts) {
    QJsonArray stations;
    stations.append(DirectoryEntry(QStringLiteral("u-ftp"), QStringLiteral("Jazz Ftp"),
                                   QStringLiteral("ftp://127.0.0.1/jazz"), 5));
    stations.append(DirectoryEntry(QStringLiteral("u-file"), QStringLiteral("Jazz File"),
                                   QStringLiteral("file:///etc/passwd"), 4));
    stations.append(DirectoryEntry(QStringLiteral("u-https"),
                                   QStringLiteral("Jazz ") + QString(400, QLatin1Char('x')),
                                   QStringLiteral("https://127.0.0.1/jazz"), 3));
    LocalDirectoryServer server(stations);
    ASSERT_TRUE(server.IsRunning());
    DirectoryClient client(m_network, {server.BaseAddress()});

    const DirectoryPage page = Search(client, QStringLiteral("jazz"));
    ASSERT_EQ(page.stations.size(), 1);
    EXPECT_EQ(page.stations.front().uuid, QStringLiteral("u-https"));
    EXPECT_EQ(page.stations.front().name.size(), 255);
    EXPECT_FALSE(page.more);
}

TEST_F(DirectoryClientTest, TheSettingNamesTheServersInItsOrder) {
    QSettings settings(text::kOrganisation, text::kApplication);
    settings.setValue(text::kDirectoryServersSetting,
                      QStringLiteral(" http://127.0.0.1:1/ ,ftp://127.0.0.1:2, https://mirror.example//"));
    settings.sync();
    // Spaces and trailing slashes are trimmed, the ftp entry is dropped, and the remaining two
    // keep the setting's order.
    EXPECT_EQ(ConfiguredDirectoryServers(),
              (QStringList{QStringLiteral("http://127.0.0.1:1"), QStringLiteral("https://mirror.example")}));
}

// The command centre counts a click each time the user starts a station from the directory,
// stored or not, and for nothing else: a reconnect of the stream player never comes through Play.
TEST_F(DirectoryClientTest, AClickIsCountedOncePerPlayStartOfADirectoryStation) {
    LocalDirectoryServer server(JazzStations(2));
    ASSERT_TRUE(server.IsRunning());
    // The directory setting points at the local server only, so every click request can be counted
    // there.
    QSettings(text::kOrganisation, text::kApplication)
        .setValue(text::kDirectoryServersSetting, server.BaseAddress());
    const QString path = testing::FinderFixture::Build();
    testing::FakeLauncher launcher;
    auto stream = std::make_unique<testing::FakeStream>();
    testing::FakeStream *fake = stream.get();
    CKestoCommandCentre centre(std::move(stream), launcher, path);
    ASSERT_EQ(centre.OpenDatabase(), kDbSuccess);
    CRadioSet stored;
    // Station 1 is marked as a user station and given uuid-1, so playing it should send a click to
    // /json/url/uuid-1.
    centre.Stations().GetStation(1, stored);
    MarkUserStation(stored);
    SetDirectoryUuid(stored, QStringLiteral("uuid-1"));
    ASSERT_EQ(centre.Stations().UpdateStation(stored), kDbSuccess);
    testing::FakeReceiver receiver;
    const QString clicked = QStringLiteral("/json/url/uuid-1");
    // Waits 400 ms so that any extra click request would have arrived before it is counted.
    const auto settle = [] { QTest::qWait(400); };

    qint32 id = 1;
    ASSERT_EQ(centre.Play(id, &receiver), kCommandOk);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.Count(clicked) == 1; }, 10000));
    // The stream drops and the player reconnects on its own: buffering, playing again.
    for (int state : {kStateTuning, kStatePlaying, kStateTuning, kStatePlaying}) {
        // A tuning-playing-tuning-playing status sequence acts as a reconnect; the count staying
        // at 1 shows it sends no click.
        centre.OnPlayerStatus(&state);
    }
    settle();
    EXPECT_EQ(server.Count(clicked), 1);

    // Station 2 has no directory uuid, so the server's request total stays at one.
    qint32 other = 2; // a catalogue station
    ASSERT_EQ(centre.Play(other, &receiver), kCommandOk);
    settle();
    EXPECT_EQ(server.Requests().size(), 1);

    id = 1;
    ASSERT_EQ(centre.Play(id, &receiver), kCommandOk);
    // Playing station 1 again is a new start and sends a second click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.Count(clicked) == 2; }, 10000));

    // A search result not stored, played as it is.
    CRadioSet unlisted;
    unlisted.StationName = QStringLiteral("Jazz 2");
    unlisted.StreamURL = QStringLiteral("http://127.0.0.1:9/jazz2");
    MarkUserStation(unlisted);
    SetDirectoryUuid(unlisted, QStringLiteral("uuid-2"));
    // A station not in the database still sends its click for uuid-2, and the stream is opened
    // with its own URL.
    ASSERT_EQ(centre.PlayUnlisted(unlisted, &receiver), kCommandOk);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return server.Count(QStringLiteral("/json/url/uuid-2")) == 1; }, 10000));
    EXPECT_EQ(fake->calls.last(), QStringLiteral("Open http://127.0.0.1:9/jazz2"));
    settle();
    // Three requests in all: two clicks for uuid-1 and one for uuid-2.
    EXPECT_EQ(server.Requests().size(), 3);
}

} // namespace
} // namespace quarvel
