#pragma once

// `quarvel --import-stations FILE`: a station list added to the station database from the
// console, with no window. Needs a QCoreApplication (or QApplication) to exist.

#include <QString>

#include <cstdio>

namespace quarvel {

// Reads the list, adds its stations in one transaction and prints the summary to `out`; messages
// go to `err`. 0 when the database was changed or nothing needed to be, 1 when nothing could be
// imported (bad file, database held by the running player or otherwise unusable).
int ImportStationsFromConsole(const QString &file, const QString &databasePath, std::FILE *out,
                              std::FILE *err);

} // namespace quarvel
