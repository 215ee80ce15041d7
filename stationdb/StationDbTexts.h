#pragma once

// The station database's fixed texts: its key, the stream format searches list, its messages.

#include <QString>

namespace quarvel::text {

// The key of every station database file, the same in both programs.
inline const QString kDatabasePassword = QStringLiteral("QR58TN36VK");
// The only stream format that station searches list.
inline const QString kStreamFormatWmp = QStringLiteral("WMP");
inline const QString kDbInsufficientMemory = QStringLiteral("Insufficient memory");
inline const QString kDbInsufficientMemoryPlaylist = QStringLiteral("Insufficient Memory");
inline const QString kFailedToOpenRecordset = QStringLiteral("Failed to open database recordset");
// Shown when an operation is asked of a closed database, and after the path of a file that opens
// with the right key but lacks the station tables.
inline const QString kDatabaseNotOpen = QStringLiteral("The station database is not open");
inline const QString kNotStationDatabase = QStringLiteral(" is not a station database");
// A file at the database's place that is not a database at all: %1 its path, %2 the engine's words.
inline const QString kDatabaseDamaged = QStringLiteral(
    "The station database %1 cannot be read: it is damaged or is not a Quarvel database (%2).\n\n"
    "To get back the station catalogue delivered with Quarvel, quit Quarvel and move this file away "
    "or delete it: the next start puts the delivered catalogue in its place. Stations you added "
    "yourself are only in this file.");
inline const QString kDatabaseTooShort = QStringLiteral("shorter than any database");

} // namespace quarvel::text
