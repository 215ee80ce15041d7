#include "player/stream/PlaylistResolver.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>

namespace quarvel::playlist {

namespace {

QByteArray MediaType(const QByteArray &contentType) {
    const int semicolon = contentType.indexOf(';');
    return (semicolon < 0 ? contentType : contentType.left(semicolon)).trimmed().toLower();
}

const QLatin1String kXspfNamespace("http://xspf.org/ns/0/");

// The first bytes of every ASF file: the header object's GUID.
const QByteArray kAsfHeaderGuid = QByteArray::fromHex("3026b2758e66cf11a6d900aa0062ce6c");

// Playlists are text. Audio is not: a frame, a tag or a page header holds NUL and other control
// bytes within its first few bytes, and a misconfigured server that labels its live MP3 as a
// playlist must not have the stream read as a list until the list's size limit (half a minute of
// silence, then a failure). A list with a UTF-16 byte-order mark is left to its type.
bool LooksLikeText(const QByteArray &head) {
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
        return true;
    }
    return std::none_of(head.cbegin(), head.cend(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' && byte != '\v';
    });
}

QByteArray TextStart(const QByteArray &head) {
    QByteArray text = head;
    if (text.startsWith("\xEF\xBB\xBF")) {
        text.remove(0, 3);
    }
    return text.trimmed().toLower();
}

// The root element's local name, lower case, from the first bytes of an XML document (which may be
// cut anywhere after the root's start); empty when they are no XML or the root is not reached.
QString XmlRootName(const QByteArray &head) {
    QXmlStreamReader xml(head);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            return xml.name().toString().toLower();
        }
    }
    return {};
}

QString Unescape(QString text) {
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text.trimmed();
}

QString Resolve(const QString &entry, const QString &base) {
    const QUrl url(entry);
    if (!url.isRelative() || base.isEmpty()) {
        return entry;
    }
    QUrl baseUrl(base);
    if (baseUrl.scheme().isEmpty()) {
        // A local list names files, not URLs: "#" and "?" are part of the name.
        if (entry.startsWith(QLatin1Char('/'))) {
            return QDir::cleanPath(entry);
        }
        return QDir::cleanPath(QFileInfo(base).absolutePath() + QLatin1Char('/') + entry);
    }
    return baseUrl.resolved(url).toString();
}

// Common XML writers put XSPF's elements under a prefix (<ns0:track>); elements of another
// namespace (an <extension>'s content) are not XSPF's, whatever their local name.
bool IsXspfElement(const QXmlStreamReader &xml, QLatin1String name) {
    const QStringView space = xml.namespaceUri();
    return xml.name() == name && (space.isEmpty() || space == kXspfNamespace);
}

// XSPF is XML: comments, CDATA and character references are the parser's business.
QStringList XspfLocations(const QByteArray &body) {
    QStringList locations;
    QXmlStreamReader xml(body);
    bool inTrack = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (IsXspfElement(xml, QLatin1String("track"))) {
                inTrack = true;
            } else if (inTrack && IsXspfElement(xml, QLatin1String("location"))) {
                locations << xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
            }
        } else if (token == QXmlStreamReader::EndElement && IsXspfElement(xml, QLatin1String("track"))) {
            inTrack = false;
        }
    }
    // A list cut short still yields the tracks read before the damage.
    return locations;
}

// "File1=..." (PLS) or "Ref1=..." (reference files), in the order of their numbers.
QStringList NumberedEntries(const QString &text, const QString &key) {
    static const QRegularExpression line(QStringLiteral("^\\s*([A-Za-z]+)(\\d+)\\s*=\\s*(.+?)\\s*$"),
                                         QRegularExpression::MultilineOption);
    std::multimap<int, QString> byNumber;
    auto it = line.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        if (match.captured(1).compare(key, Qt::CaseInsensitive) == 0) {
            byNumber.emplace(match.captured(2).toInt(), match.captured(3));
        }
    }
    QStringList entries;
    for (const auto &[number, entry] : byNumber) {
        entries << entry;
    }
    return entries;
}

} // namespace

bool MayBePlaylist(const QByteArray &contentType) {
    const QByteArray type = MediaType(contentType);
    return DemuxerForContentType(contentType).isEmpty() || type == "video/x-ms-asf" ||
           type == "application/vnd.ms-asf";
}

QByteArray DemuxerForContentType(const QByteArray &contentType) {
    static const std::map<QByteArray, QByteArray> kDemuxers = {
        {"audio/mpeg", "mp3"},     {"audio/mp3", "mp3"},
        {"audio/mpeg3", "mp3"},    {"audio/x-mpeg", "mp3"},
        {"audio/aac", "aac"},      {"audio/aacp", "aac"},
        {"audio/x-aac", "aac"},    {"application/ogg", "ogg"},
        {"audio/ogg", "ogg"},      {"audio/opus", "ogg"},
        {"audio/vorbis", "ogg"},   {"video/ogg", "ogg"},
        {"video/x-ms-asf", "asf"}, {"application/vnd.ms-asf", "asf"},
        {"audio/x-ms-wma", "asf"}, {"audio/flac", "flac"},
        {"audio/x-flac", "flac"},  {"audio/wav", "wav"},
        {"audio/x-wav", "wav"}};
    const auto it = kDemuxers.find(MediaType(contentType));
    return it == kDemuxers.end() ? QByteArray() : it->second;
}

Kind Detect(const QByteArray &contentType, const QByteArray &head) {
    if (head.startsWith(kAsfHeaderGuid) || !LooksLikeText(head)) {
        return Kind::None;
    }
    const QByteArray text = TextStart(head);
    const QString root = text.startsWith('<') ? XmlRootName(text) : QString();
    if (root == QLatin1String("asx") || text.startsWith("<asx") ||
        (text.startsWith("<?xml") && text.contains("<asx"))) {
        return Kind::Asx;
    }
    if (text.startsWith("[playlist]")) {
        return Kind::Pls;
    }
    if (text.startsWith("[reference]")) {
        return Kind::Reference;
    }
    if (root == QLatin1String("playlist") || text.startsWith("<playlist")) {
        return Kind::Xspf;
    }
    if (text.startsWith("<?xml")) {
        return text.contains("<playlist") ? Kind::Xspf : Kind::None;
    }
    if (text.startsWith("#extm3u")) {
        return text.contains("#ext-x-") ? Kind::Hls : Kind::M3u;
    }
    const QByteArray type = MediaType(contentType);
    const bool m3uType = type == "audio/x-mpegurl" || type == "audio/mpegurl" ||
                         type == "application/x-mpegurl" || type == "application/vnd.apple.mpegurl";
    // A bare list of addresses: M3U without its header line.
    if (m3uType || text.startsWith("http://") || text.startsWith("https://") || text.startsWith("mms://") ||
        text.startsWith("mmsh://")) {
        if (m3uType || type.startsWith("text/") || type.isEmpty() || type == "application/octet-stream") {
            return Kind::M3u;
        }
    }
    if (type == "audio/x-scpls") {
        return Kind::Pls;
    }
    if (type == "application/xspf+xml") {
        return Kind::Xspf;
    }
    return Kind::None;
}

QStringList Entries(Kind kind, const QByteArray &body, const QString &base) {
    const QString text = QString::fromUtf8(body);
    QStringList entries;
    switch (kind) {
    case Kind::None:
    case Kind::Hls:
        break;
    case Kind::Asx: {
        // Stations write ASX by hand: tags in any case, attributes in either quotes.
        static const QRegularExpression ref(
            QStringLiteral("<\\s*(?:ref|entryref)\\s[^>]*?href\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"),
            QRegularExpression::CaseInsensitiveOption);
        auto it = ref.globalMatch(text);
        while (it.hasNext()) {
            const auto match = it.next();
            entries << Unescape(match.captured(1).isNull() ? match.captured(2) : match.captured(1));
        }
        break;
    }
    case Kind::Pls:
        entries = NumberedEntries(text, QStringLiteral("File"));
        break;
    case Kind::Reference:
        entries = NumberedEntries(text, QStringLiteral("Ref"));
        break;
    case Kind::M3u:
        for (const QString &line : text.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
            const QString entry = line.trimmed();
            if (!entry.isEmpty() && !entry.startsWith(QLatin1Char('#'))) {
                entries << entry;
            }
        }
        break;
    case Kind::Xspf:
        entries = XspfLocations(body);
        break;
    }
    entries.removeAll(QString());
    for (QString &entry : entries) {
        entry = Resolve(entry, base);
    }
    return entries;
}

QStringList AddressCandidates(const QString &entry) {
    if (entry.startsWith(QLatin1String("mms://"), Qt::CaseInsensitive)) {
        const QString rest = entry.mid(6);
        return {QStringLiteral("mmsh://") + rest, QStringLiteral("mmst://") + rest};
    }
    return {entry};
}

} // namespace quarvel::playlist
