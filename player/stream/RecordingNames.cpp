/*
 * Builds file and folder names for recordings from free text and keeps each within a UTF-8 byte
 * limit, cut on character boundaries. SafeName cleans and cuts a title or station name. FileName
 * adds a clash number and the extension while staying within kMaxNameBytes. UniqueFileName asks
 * its caller which names already exist.
 */
#include "player/stream/RecordingNames.h"

namespace quarvel::recording {

namespace {

// The longest prefix of `text` whose UTF-8 fits in `maxBytes`, never splitting a character
// (a surrogate pair counts as one).
QString CutToBytes(const QString &text, int maxBytes) {
    // Each character is measured on its own. Example: "añb" with maxBytes 2 counts "a" as 1 byte;
    // "ñ" would bring the total to 3, so "a" is returned.
    int bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const bool pair =
            text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate();
        const qsizetype units = pair ? 2 : 1;
        const int size = static_cast<int>(text.mid(end, units).toUtf8().size());
        if (bytes + size > maxBytes) {
            break;
        }
        bytes += size;
        end += units;
    }
    return text.left(end);
}

} // namespace

QString SafeName(const QString &text, int maxBytes) {
    QString cleaned;
    cleaned.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // C0 controls, DEL, C1 controls and "/" become spaces; simplified() then collapses the
        // runs of spaces and trims the ends.
        const bool control = u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0);
        cleaned.append(control || u == u'/' ? QChar(u' ') : c);
    }
    cleaned = cleaned.simplified();
    qsizetype start = 0;
    // Example: "..", then \x01, then "a/b" becomes ".. a b" after cleaning, and this loop leaves
    // "a b".
    while (start < cleaned.size() && (cleaned.at(start) == u'.' || cleaned.at(start) == u' ')) {
        ++start;
    }
    // The result is trimmed again because the cut can end on a space.
    return CutToBytes(cleaned.mid(start), maxBytes).trimmed();
}

QString UntitledName(const QString &station, const QDateTime &started) {
    return SafeName(station + u' ' + started.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")));
}

QString FileName(const QString &base, const QString &extension, int clash) {
    const QString suffix = (clash > 1 ? QStringLiteral(" (%1)").arg(clash) : QString()) + u'.' + extension;
    // Example: clash 3 with "mp3" gives the suffix " (3).mp3", which is 8 bytes, leaving 192 bytes
    // for the base.
    const int room = kMaxNameBytes - static_cast<int>(suffix.toUtf8().size());
    QString cut = CutToBytes(base, room).trimmed();
    if (cut.isEmpty()) {
        cut = QStringLiteral("Recording");
    }
    return cut + suffix;
}

QString UniqueFileName(const QString &base, const QString &extension,
                       const std::function<bool(const QString &)> &exists, int maxTries) {
    // Clash 1 gives the plain name; from 2 onward the name gets " (n)".
    for (int clash = 1; clash <= maxTries; ++clash) {
        QString name = FileName(base, extension, clash);
        if (!exists(name)) {
            return name;
        }
    }
    return {};
}

QString StationFolderName(const QString &station) {
    const QString name = SafeName(station);
    return name.isEmpty() ? QStringLiteral("Station") : name;
}

} // namespace quarvel::recording
