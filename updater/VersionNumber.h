#pragma once

#include <QString>

namespace quarvel {

// A version text as a 32-bit number, the way C's decimal conversion reads it: leading blanks and
// one sign are allowed, reading stops at the first non-digit, no digits give 0. Values beyond the
// 32-bit range are clamped to it.
qint32 VersionNumber(const QString &text);

} // namespace quarvel
