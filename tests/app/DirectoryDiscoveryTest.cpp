// Finding the community directory's servers through DNS, against a DNS stand-in on 127.0.0.1
// (tools/dnsserver) and https stand-ins of the directory: the servers of the SRV record, else the
// round-robin name's addresses named by their reverse lookups; then online searches that reach a
// discovered server, falling over one that answers with an error. Resolvers ask port 53 and Qt
// gives no other: without root, or with the port taken, the test is skipped and says why.

#include "LocalDirectoryServer.h"

#include "platform/QtDirectoryNetwork.h"
#include "player/app/DirectoryClient.h"

#include "tests/support/IsolatedFolders.h"
#include "tests/support/LoopbackCertificate.h"
#include "tests/support/ScriptServer.h"

#include <QHostInfo>
#include <QJsonArray>
#include <QSslConfiguration>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>

namespace quarvel {
namespace {

using testing::DirectoryEntry;
using testing::LocalDirectoryServer;

const QString kSrvName = QStringLiteral("_api._tcp.radio-browser.info");
const QString kRoundRobinName = QStringLiteral("all.api.radio-browser.info");
const QString kSearchPath = QStringLiteral("/json/stations/search");

QJsonArray Stations() {
    QJsonArray stations;
    for (int i = 1; i <= 3; ++i) {
        stations.append(DirectoryEntry(QStringLiteral("uuid-%1").arg(i), QStringLiteral("Jazz %1").arg(i),
                                       QStringLiteral("http://127.0.0.1:9/jazz%1").arg(i), i));
    }
    return stations;
}

// The test's certificate trusted while the test runs.
class TrustedCertificate {
public:
    explicit TrustedCertificate(const QString &certificate)
        : m_original(QSslConfiguration::defaultConfiguration()) {
        QSslConfiguration trusting = m_original;
        trusting.addCaCertificates(certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~TrustedCertificate() { QSslConfiguration::setDefaultConfiguration(m_original); }
    TrustedCertificate(const TrustedCertificate &) = delete;
    TrustedCertificate &operator=(const TrustedCertificate &) = delete;

private:
    QSslConfiguration m_original;
};

// The other test here may hold the port a moment longer (ctest runs them side by side).
std::unique_ptr<testing::ScriptServer> StartDns(const QStringList &records) {
    const QStringList arguments =
        QStringList{testing::SourceDir() + QStringLiteral("/tools/dnsserver/dnsserver.py")} + records;
    auto server = std::make_unique<testing::ScriptServer>(arguments);
    for (int i = 0; i < 20 && server->Port() == 0; ++i) {
        QTest::qWait(500);
        server = std::make_unique<testing::ScriptServer>(arguments);
    }
    return server;
}

QStringList Discover(QtDirectoryNetwork &network) {
    std::optional<QStringList> found;
    network.DiscoverServers([&found](const QStringList &servers) { found = servers; });
    EXPECT_TRUE(QTest::qWaitFor([&found] { return found.has_value(); }, 20000));
    QStringList servers = found.value_or(QStringList{});
    servers.sort();
    return servers;
}

TEST(DirectoryDiscoveryTest, FindsTheServersThroughDnsAndSearchesThemFallingOverAnErrorAnswer) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "a DNS stand-in must listen on 127.0.0.1:53, which needs root";
    }
    const testing::LoopbackCertificate made =
        testing::MakeLoopbackCertificate(testing::IsolatedFolders::Current().Root());
    ASSERT_FALSE(made.certificate.isEmpty()) << made.error.toStdString();
    const TrustedCertificate trusted(made.certificate);
    const QStringList https{QStringLiteral("--cert"), made.certificate, QStringLiteral("--key"), made.key};
    LocalDirectoryServer working(Stations(), https);
    LocalDirectoryServer unavailable(Stations(),
                                     QStringList{QStringLiteral("--status"), QStringLiteral("503")} + https);
    ASSERT_TRUE(working.IsRunning() && unavailable.IsRunning());

    std::unique_ptr<testing::ScriptServer> dns = StartDns(
        {QStringLiteral("--srv"), kSrvName + QStringLiteral("=1:1:%1:127.0.0.1").arg(working.Port()),
         QStringLiteral("--srv"), kSrvName + QStringLiteral("=1:1:%1:127.0.0.1").arg(unavailable.Port())});
    if (dns->Port() == 0) {
        GTEST_SKIP() << "127.0.0.1:53 is taken: the DNS stand-in could not listen there";
    }
    QtDirectoryNetwork network(DirectoryUserAgent(), QHostAddress(QHostAddress::LocalHost));

    QStringList expected{working.BaseAddress(), unavailable.BaseAddress()};
    expected.sort();
    EXPECT_EQ(Discover(network), expected);

    // Each client starts at a random server it found: some start at the one that fails, and go on
    // to the other.
    int searches = 0;
    for (; searches < 40 && unavailable.Count(kSearchPath) == 0; ++searches) {
        DirectoryClient client(network, {});
        std::optional<DirectoryPage> page;
        QObject receiver;
        client.Search(QStringLiteral("jazz"), 0, &receiver,
                      [&page](const DirectoryPage &answer) { page = answer; });
        ASSERT_TRUE(QTest::qWaitFor([&page] { return page.has_value(); }, 20000));
        EXPECT_TRUE(page->error.isEmpty()) << page->error.toStdString();
        EXPECT_EQ(page->stations.size(), 3);
    }
    EXPECT_EQ(unavailable.Count(kSearchPath), 1) << "no client started at the failing server in " << searches;
    EXPECT_EQ(working.Count(kSearchPath), searches);
    for (const QJsonObject &request : working.Requests()) {
        EXPECT_EQ(request.value(QStringLiteral("user_agent")).toString(), DirectoryUserAgent());
    }
}

// Without an SRV record: the round-robin name's addresses, each by the name its address has.
TEST(DirectoryDiscoveryTest, WithoutTheServiceRecordTheRoundRobinAddressesAreNamed) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "a DNS stand-in must listen on 127.0.0.1:53, which needs root";
    }
    std::unique_ptr<testing::ScriptServer> dns =
        StartDns({QStringLiteral("--a"), kRoundRobinName + QStringLiteral("=127.0.0.1")});
    if (dns->Port() == 0) {
        GTEST_SKIP() << "127.0.0.1:53 is taken: the DNS stand-in could not listen there";
    }
    // The names of addresses are the system's (its hosts file names 127.0.0.1).
    const QString name = QHostInfo::fromName(QStringLiteral("127.0.0.1")).hostName();
    ASSERT_FALSE(name.isEmpty());
    ASSERT_NE(name, QStringLiteral("127.0.0.1")) << "the system gives 127.0.0.1 no name";
    QtDirectoryNetwork network(DirectoryUserAgent(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(Discover(network), QStringList{QStringLiteral("https://") + name});
}

} // namespace
} // namespace quarvel
