#pragma once

// What every import reads before it trusts a file: a size cap, the text's encoding and the
// addresses it names. Files come from anywhere (a download, a friend), so nothing in them is
// believed until checked. No widgets, no database.

#include <QByteArray>
#include <QString>

namespace quarvel::import {

// Larger files are refused before they are read: the largest public station list is far below.
inline constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;
// The longest text a station field holds, the editor's limit.
inline constexpr int kMaxFieldLength = 255;

// Reads a whole file of at most kMaxFileBytes; false with a message for the user otherwise.
bool ReadImportFile(const QString &path, QByteArray &bytes, QString &error);

// UTF-8 with or without a byte-order mark, and UTF-16 with one, become text; anything that is not
// valid in its encoding is refused (false, with a message), rather than guessed at.
bool DecodeText(const QByteArray &bytes, QString &text, QString &error);

// Why `address` cannot be kept as a station's stream address, or empty when it can: only
// absolute http, https and mms addresses of at most kMaxFieldLength characters.
QString AddressProblem(const QString &address);

// `text` with every control character (line breaks, tabs, BEL, ESC...) made a space, trimmed, and
// cut to kMaxFieldLength characters.
QString FieldText(const QString &text);

} // namespace quarvel::import
