/*
 * Builds an ID3v2.4 tag: the stream title is split into artist and title, each non-empty value
 * plus the station becomes a UTF-8 text frame, and the frames get a header carrying their total
 * synchsafe size.
 */
#include "player/stream/Id3Tag.h"

namespace quarvel::recording {

namespace {

// ID3v2.4 sizes are "synchsafe": 7 bits to a byte.
void AppendSynchsafe(QByteArray *out, quint32 value) {
    // Four 7-bit bytes: 300 gives 00 00 02 2C, as 300 = 2*128 + 44.
    for (int shift = 21; shift >= 0; shift -= 7) {
        out->append(static_cast<char>((value >> shift) & 0x7F));
    }
}

void AppendTextFrame(QByteArray *out, const char *id, const QString &text) {
    if (text.isEmpty()) {
        return;
    }
    // The frame size counts this encoding byte, so "Hi" gives a size of 3.
    QByteArray body(1, '\x03'); // UTF-8
    body.append(text.toUtf8());
    out->append(id, 4);
    AppendSynchsafe(out, static_cast<quint32>(body.size()));
    out->append(2, '\0');
    out->append(body);
}

} // namespace

TrackNames SplitStreamTitle(const QString &streamTitle) {
    const qsizetype dash = streamTitle.indexOf(QStringLiteral(" - "));
    // A title that starts with " - " (dash at 0) stays whole title, with no artist.
    if (dash <= 0) {
        return {QString(), streamTitle.trimmed()};
    }
    return {streamTitle.left(dash).trimmed(), streamTitle.mid(dash + 3).trimmed()};
}

QByteArray Id3Tag(const QString &streamTitle, const QString &station) {
    const TrackNames names = SplitStreamTitle(streamTitle);
    QByteArray frames;
    AppendTextFrame(&frames, "TIT2", names.title);
    AppendTextFrame(&frames, "TPE1", names.artist);
    AppendTextFrame(&frames, "TALB", station.trimmed());
    if (frames.isEmpty()) {
        return {};
    }
    QByteArray tag("ID3\x04\x00\x00", 6);
    AppendSynchsafe(&tag, static_cast<quint32>(frames.size()));
    return tag + frames;
}

} // namespace quarvel::recording
