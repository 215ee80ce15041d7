/*
 * Extracts the StreamTitle value from an ICY metadata block and turns raw bytes into display text.
 * StreamTitle strips trailing padding, finds the key, and picks the value's end among the "';"
 * sequences that follow. It then hands the bytes to DecodeText, which tries strict UTF-8 and
 * otherwise maps each byte on its own.
 */
#include "player/stream/IcyMetadata.h"

#include <QStringDecoder>

#include <array>

namespace quarvel::icy {

namespace {

// Windows-1252 at 0x80..0x9F; 0 marks the five bytes it leaves undefined.
constexpr std::array<char16_t, 32> kCp1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

const QByteArray kTitleKey("StreamTitle='");

bool IsKeyStart(const QByteArray &data, qsizetype at) {
    // The next field of the block: letters, then ='.
    qsizetype i = at;
    // The field needs at least one ASCII letter followed by both '=' and a quote: "StreamUrl='"
    // passes, while "B'" fails because no '=' follows the letter.
    while (i < data.size() && ((data[i] >= 'A' && data[i] <= 'Z') || (data[i] >= 'a' && data[i] <= 'z'))) {
        ++i;
    }
    return i > at && i + 1 < data.size() && data[i] == '=' && data[i + 1] == '\'';
}

QByteArray WithoutPadding(const QByteArray &block) {
    qsizetype end = block.size();
    // Trailing NULs, spaces and line breaks are dropped, so a closing quote at the real end of the
    // block becomes its last byte.
    while (end > 0 && (block[end - 1] == '\0' || block[end - 1] == ' ' || block[end - 1] == '\n' ||
                       block[end - 1] == '\r')) {
        --end;
    }
    return block.left(end);
}

} // namespace

std::optional<QString> StreamTitle(const QByteArray &block) {
    const QByteArray data = WithoutPadding(block);
    const qsizetype key = data.indexOf(kTitleKey);
    if (key < 0) {
        return std::nullopt;
    }
    const qsizetype start = key + kTitleKey.size();
    // The value ends at the "';" that closes the block or opens the next field: a quote followed
    // by a semicolon inside a title (as FFmpeg's own split assumes) does not end it.
    qsizetype end = -1;
    // For StreamTitle='A';B';StreamUrl='';, the "';" after A is followed by "B'", which is no key,
    // so it is skipped. The one after B is followed by StreamUrl=', so the title is A';B.
    for (qsizetype at = data.indexOf("';", start); at >= 0; at = data.indexOf("';", at + 1)) {
        const qsizetype next = at + 2;
        if (next >= data.size() || IsKeyStart(data, next)) {
            end = at;
            break;
        }
    }
    if (end < 0) {
        // Without a closing "';", a final quote is dropped and otherwise the value runs to the
        // end. The size check keeps "StreamTitle='" alone an empty title.
        end = data.endsWith('\'') && data.size() > start ? data.size() - 1 : data.size();
    }
    return DecodeText(data.mid(start, end - start));
}

QString DecodeText(const QByteArray &bytes) {
    // Any invalid sequence sets hasError, and then the whole text is redone byte by byte, not only
    // the bad part.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text.clear();
        text.reserve(bytes.size());
        for (const char byte : bytes) {
            const auto value = static_cast<unsigned char>(byte);
            // Bytes below 0x80 and from 0xA0 up keep their value as code point. Between them the
            // table entry is used, and a zero entry falls back to the byte's own value.
            const char16_t high = value >= 0x80 && value < 0xA0 ? kCp1252High[value - 0x80] : 0;
            text.append(QChar(high != 0 ? high : char16_t{value}));
        }
    }
    for (QChar &c : text) {
        // This covers tabs and line breaks too; they become spaces, and the ends are then trimmed.
        if (c.category() == QChar::Other_Control) {
            c = QLatin1Char(' ');
        }
    }
    return text.trimmed();
}

QString JoinArtistTitle(const QString &artist, const QString &title) {
    if (artist.isEmpty()) {
        return title;
    }
    if (title.isEmpty()) {
        return artist;
    }
    return artist + QStringLiteral(" - ") + title;
}

} // namespace quarvel::icy
