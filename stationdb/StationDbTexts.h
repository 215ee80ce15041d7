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
// A file at the database's place that is not a database at all: %1 its path, %2 the engine's words.
inline constexpr UiText kDatabaseDamaged{QT_TRANSLATE_NOOP(
    "Quarvel",
    "The station database %1 cannot be read: it is damaged or is not a Quarvel database (%2).\n\n"
    "To get back the station catalogue delivered with Quarvel, quit Quarvel and move this file away "
    "or delete it: the next start puts the delivered catalogue in its place. Stations you added "
    "yourself are only in this file.")};
inline constexpr UiText kDatabaseTooShort{QT_TRANSLATE_NOOP("Quarvel", "shorter than any database")};

} // namespace quarvel::text
