/*
 * Parses an HLS master playlist line by line. Each #EXT-X-STREAM-INF tag yields a variant with its
 * BANDWIDTH, a judgement from CODECS and RESOLUTION on whether it is audio only, and the address
 * on the next line that is not a tag. The variants are then ranked in two passes, audio-only ones
 * first. The winner's address is resolved against the address of the playlist itself.
 */
#include "player/stream/HlsVariant.h"

#include <QList>
#include <QUrl>

namespace quarvel::hls {

namespace {

const QByteArray kStreamInf("#EXT-X-STREAM-INF:");

struct Variant {
    qint64 bandwidth = 0;
    bool audioOnly = true;
    QByteArray uri;
};

// The value of one attribute of an attribute list (quotes removed).
QByteArray AttributeValue(const QByteArray &list, const QByteArray &name) {
    qsizetype at = 0;
    while (at < list.size()) {
        const qsizetype eq = list.indexOf('=', at);
        if (eq < 0) {
            break;
        }
        const QByteArray key = list.mid(at, eq - at).trimmed();
        qsizetype end = eq + 1;
        // A quoted value may hold commas, so it ends at its closing quote; an unquoted one ends at
        // the next comma. A missing closing quote makes the value run to the end of the list.
        if (end < list.size() && list[end] == '"') {
            end = list.indexOf('"', end + 1);
            end = end < 0 ? list.size() : end + 1;
        } else {
            end = list.indexOf(',', end);
            end = end < 0 ? list.size() : end;
        }
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            QByteArray value = list.mid(eq + 1, end - eq - 1).trimmed();
            if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2) {
                value = value.mid(1, value.size() - 2);
            }
            return value;
        }
        // This skips the comma after the value. In BANDWIDTH=1,CODECS="a,b",X=2 the key X is found
        // after the quoted "a,b".
        at = end + 1;
    }
    // The result is empty when the name is absent, and BANDWIDTH then parses as 0.
    return {};
}

bool HasVideoCodec(const QByteArray &codecs) {
    for (const QByteArray &codec : codecs.split(',')) {
        const QByteArray name = codec.trimmed().toLower();
        if (name.startsWith("avc") || name.startsWith("hvc") || name.startsWith("hev") ||
            name.startsWith("vp0") || name.startsWith("av01")) {
            return true;
        }
    }
    return false;
}

} // namespace

bool IsMasterPlaylist(const QByteArray &body) {
    return body.contains(kStreamInf);
}

QString ChooseVariant(const QByteArray &body, const QString &base) {
    QList<Variant> variants;
    const QList<QByteArray> lines = body.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (!line.startsWith(kStreamInf)) {
            continue;
        }
        Variant variant;
        const QByteArray attributes = line.mid(kStreamInf.size());
        variant.bandwidth = AttributeValue(attributes, "BANDWIDTH").toLongLong();
        const QByteArray codecs = AttributeValue(attributes, "CODECS");
        // Audio only needs both conditions: no video codec in CODECS and no RESOLUTION. A variant
        // with neither attribute counts as audio only.
        variant.audioOnly = !HasVideoCodec(codecs) && AttributeValue(attributes, "RESOLUTION").isEmpty();
        // The variant's address is the next line that is neither blank nor a tag.
        for (++i; i < lines.size(); ++i) {
            const QByteArray next = lines[i].trimmed();
            if (!next.isEmpty() && !next.startsWith('#')) {
                variant.uri = next;
                break;
            }
        }
        if (!variant.uri.isEmpty()) {
            variants.append(variant);
        }
    }
    const Variant *best = nullptr;
    // The second pass, over all variants, runs only when no audio-only variant was found. On equal
    // bandwidth the earlier variant is kept, since only a strictly higher one replaces it.
    for (const bool audioOnly : {true, false}) {
        for (const Variant &variant : variants) {
            if ((!audioOnly || variant.audioOnly) &&
                (best == nullptr || variant.bandwidth > best->bandwidth)) {
                best = &variant;
            }
        }
        if (best != nullptr) {
            break;
        }
    }
    if (best == nullptr) {
        return {};
    }
    // A relative address is taken against the master playlist's directory; an absolute one stands
    // as it is.
    return QUrl(base).resolved(QUrl(QString::fromUtf8(best->uri))).toString();
}

} // namespace quarvel::hls
