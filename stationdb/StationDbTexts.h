#pragma once

// The station database's fixed texts: its key, the stream format searches list, its messages.

#include "platform/UiText.h"

#include <QString>

namespace quarvel::text {

// The key of every station database file, the same in both programs.
inline const QString kDatabasePassword = QStringLiteral("QR58TN36VK");
// The only stream format that station searches list.
inline const QString kStreamFormatWmp = QStringLiteral("WMP");
inline constexpr UiText kDbInsufficientMemory{QT_TRANSLATE_NOOP("Quarvel", "Insufficient memory")};
inline constexpr UiText kDbInsufficientMemoryPlaylist{QT_TRANSLATE_NOOP("Quarvel", "Insufficient Memory")};
inline constexpr UiText kFailedToOpenRecordset{
    QT_TRANSLATE_NOOP("Quarvel", "Failed to open database recordset")};
// Shown when an operation is asked of a closed database, and after the path of a file that opens
// with the right key but lacks the station tables.
inline constexpr UiText kDatabaseNotOpen{QT_TRANSLATE_NOOP("Quarvel", "The station database is not open")};
inline constexpr UiText kNotStationDatabase{QT_TRANSLATE_NOOP("Quarvel", " is not a station database")};

} // namespace quarvel::text
