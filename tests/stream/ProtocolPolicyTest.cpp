// Which addresses each origin may open, and the FFmpeg protocols each open may use.

#include "player/stream/ProtocolPolicy.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace quarvel::protocol {
namespace {

struct AddressCase {
    // Expected result of Allowed for Origin::User.
    const char *address;
    // Expected result of Allowed for Origin::Remote. In these cases, local paths are allowed for
    // the user but never for a remote origin.
    bool fromUser;
    bool fromRemote;
    // Expected result of IsNetwork, which is checked apart from whether the address is allowed.
    bool network;
};

// gtest finds this overload and names a failing case by its address instead of dumping the
// struct's bytes.
void PrintTo(const AddressCase &c, std::ostream *out) {
    *out << c.address;
}

class ProtocolAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ProtocolAddresses, AreAllowedByOrigin) {
    const QString address = QString::fromUtf8(GetParam().address);
    EXPECT_EQ(Allowed(address, Origin::User), GetParam().fromUser);
    EXPECT_EQ(Allowed(address, Origin::Remote), GetParam().fromRemote);
    EXPECT_EQ(IsNetwork(address), GetParam().network);
}

// Raw transport and wrapper schemes such as tcp, udp, pipe, concat and data are refused for both
// origins.
INSTANTIATE_TEST_SUITE_P(Cases, ProtocolAddresses,
                         ::testing::Values(AddressCase{"http://radio.test/live", true, true, true},
                                           AddressCase{"HTTPS://radio.test/live", true, true, true},
                                           AddressCase{"mmsh://radio.test/live", true, true, true},
                                           AddressCase{"mmst://radio.test/live", true, true, true},
                                           AddressCase{"rtsp://radio.test/live", true, true, true},
                                           AddressCase{"http:///no-host", false, false, true},
                                           AddressCase{"/music/tone.flac", true, false, false},
                                           AddressCase{"relative/tone.flac", true, false, false},
                                           AddressCase{"file:///etc/passwd", true, false, false},
                                           AddressCase{"tcp://127.0.0.1:22/", false, false, false},
                                           AddressCase{"udp://127.0.0.1:53", false, false, false},
                                           AddressCase{"pipe:0", false, false, false},
                                           AddressCase{"concat:/a|/b", false, false, false},
                                           AddressCase{"data:audio/mpeg;base64,AAAA", false, false, false}));

// A network open can never fall back to reading files; a local list of the user's may be HLS.
TEST(ProtocolWhitelists, KeepNetworkOpensOffLocalFiles) {
    const auto protocols = [](const char *address) {
        // The whitelist is a comma-separated list of protocols. Splitting it lets contains match
        // whole names, so "http" is not found inside "https".
        return QString::fromLatin1(Whitelist(QString::fromUtf8(address))).split(QLatin1Char(','));
    };
    // Every network scheme is checked for both file and pipe.
    for (const char *address : {"http://radio.test/", "https://radio.test/", "mmsh://radio.test/",
                                "mmst://radio.test/", "rtsp://radio.test/"}) {
        EXPECT_FALSE(protocols(address).contains(QStringLiteral("file"))) << address;
        EXPECT_FALSE(protocols(address).contains(QStringLiteral("pipe"))) << address;
    }
    // An http open still gets tcp.
    EXPECT_TRUE(protocols("http://radio.test/").contains(QStringLiteral("tcp")));
    // A local .m3u8 list gets file and https, so its entries may be local or on the network.
    EXPECT_TRUE(protocols("/music/list.m3u8").contains(QStringLiteral("file")));
    EXPECT_TRUE(protocols("/music/list.m3u8").contains(QStringLiteral("https")));
}

} // namespace
} // namespace quarvel::protocol
