/*
 * Takes the version and the package path out of one line of the update server's answer page: the
 * value runs from a fixed offset after the first "content" up to the line's last double quote.
 */
#include "UpdateAnswer.h"

namespace quarvel {

namespace {

// The length of content=" is 9: seven letters, the '=' and the opening quote.
constexpr qsizetype kValueOffset = 9; // content="

bool ContentValue(const QString &line, QString &value) {
    const qsizetype content = line.indexOf(QLatin1String("content"));
    if (content < 0) {
        return false;
    }
    const qsizetype start = content + kValueOffset;
    const qsizetype end = line.lastIndexOf(QLatin1Char('"'));
    // For <meta name="version" content="17">, start falls on '1' and end on the quote just after
    // '7', which gives "17". When no quote follows start, the value is empty but still returned,
    // so it overwrites any earlier value.
    value = end > start ? line.mid(start, end - start) : QString();
    return true;
}

} // namespace

void ParseAnswerLine(const QString &line, const QString &baseAddress, QString &version,
                     QString &packageAddress) {
    if (!line.contains(QLatin1String("name"))) {
        return;
    }
    QString value;
    if (!ContentValue(line, value)) {
        return;
    }
    if (line.contains(QLatin1String("version"))) {
        version = value;
    }
    if (line.contains(QLatin1String("path"))) {
        packageAddress = baseAddress + value;
    }
}

} // namespace quarvel
