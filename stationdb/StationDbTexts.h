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

} // namespace quarvel::text
