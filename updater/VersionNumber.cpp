/*
 * Turns a version text into a 32-bit number the way C's atoi reads digits, but clamps out-of-range
 * values instead of overflowing.
 */
#include "VersionNumber.h"

#include <limits>

namespace quarvel {

qint32 VersionNumber(const QString &text) {
    qsizetype i = 0;
    const qsizetype size = text.size();
    // The range '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return,
    // which together with the space are C's blanks.
    while (i < size &&
           (text[i] == QLatin1Char(' ') || (text[i] >= QLatin1Char('\t') && text[i] <= QLatin1Char('\r')))) {
        ++i;
    }
    bool negative = false;
    if (i < size && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // kLimit is 2147483648, the size of the lowest 32-bit value. It lets "-2147483648" come out
    // exact, and capping every step at it keeps value * 10 far inside qint64.
    constexpr qint64 kLimit = qint64{std::numeric_limits<qint32>::max()} + 1;
    qint64 value = 0;
    for (; i < size && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = std::min(kLimit, value * 10 + (text[i].unicode() - u'0'));
    }
    if (negative) {
        // "-99999999999" is capped at 2147483648 while reading and becomes -2147483648 here.
        return static_cast<qint32>(-value);
    }
    // A positive value above the range, such as 2147483648, becomes 2147483647.
    return static_cast<qint32>(std::min<qint64>(value, std::numeric_limits<qint32>::max()));
}

} // namespace quarvel
