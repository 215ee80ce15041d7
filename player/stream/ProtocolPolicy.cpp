#include "player/stream/ProtocolPolicy.h"

#include <QUrl>

namespace quarvel::protocol {

namespace {

// The protocols under each network scheme: HTTP runs on TCP or TLS (through a proxy too) and an
// HLS list served over it may use encrypted segments; RTSP carries RTP over UDP or TCP.
constexpr const char *kHttpWhitelist = "http,https,tls,tcp,httpproxy,crypto";
constexpr const char *kHlsWhitelist = "hls,http,https,tls,tcp,httpproxy,crypto";
constexpr const char *kMmsWhitelist = "mmsh,mmst,http,tcp";
constexpr const char *kRtspWhitelist = "rtsp,rtp,srtp,udp,tcp,tls";
constexpr const char *kRtmpWhitelist = "rtmp,rtmps,tcp,tls";
// A local file of the user's own may be a list of network streams (HLS) as well as sound.
constexpr const char *kLocalWhitelist = "file,http,https,tls,tcp,httpproxy,crypto";

QString Scheme(const QString &address) {
    const qsizetype colon = address.indexOf(QLatin1Char(':'));
    // "C:" style and plain paths have no scheme; a scheme is letters, digits, + - . after one letter.
    if (colon <= 1 || !address.at(0).isLetter()) {
        return {};
    }
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = address.at(i);
        if (!(c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-') ||
              c == QLatin1Char('.')) ||
            c.unicode() > 0x7F) {
            return {};
        }
    }
    return address.left(colon).toLower();
}

bool IsRemoteScheme(const QString &scheme) {
    static const char *const kSchemes[] = {"http", "https", "mms", "mmsh", "mmst", "rtsp"};
    for (const char *known : kSchemes) {
        if (scheme == QLatin1String(known)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool IsNetwork(const QString &address) {
    const QString scheme = Scheme(address);
    return IsRemoteScheme(scheme) || scheme == QLatin1String("rtmp") || scheme == QLatin1String("hls");
}

bool Allowed(const QString &address, Origin origin) {
    const QString scheme = Scheme(address);
    if (IsRemoteScheme(scheme)) {
        return !QUrl(address).host().isEmpty();
    }
    if (origin == Origin::Remote) {
        return false;
    }
    return scheme.isEmpty() || scheme == QLatin1String("file") || scheme == QLatin1String("rtmp") ||
           scheme == QLatin1String("hls");
}

const char *Whitelist(const QString &address) {
    const QString scheme = Scheme(address);
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        return kHttpWhitelist;
    }
    if (scheme == QLatin1String("hls")) {
        return kHlsWhitelist;
    }
    if (scheme.startsWith(QLatin1String("mms"))) {
        return kMmsWhitelist;
    }
    if (scheme == QLatin1String("rtsp")) {
        return kRtspWhitelist;
    }
    if (scheme == QLatin1String("rtmp")) {
        return kRtmpWhitelist;
    }
    return kLocalWhitelist;
}

} // namespace quarvel::protocol
