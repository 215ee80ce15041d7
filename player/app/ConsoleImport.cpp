/*
 * Imports a station list from the command line. It checks the file's type, reads the file, takes
 * the database update lock shared, opens the database and loads the genre and country lookups. It
 * then parses the list and imports all of it into the catalogue in one step. Each failure prints
 * one line to err and returns 1; a finished import prints its report to out and returns 0. A
 * failed import prints its report to err.
 */
#include "ConsoleImport.h"

#include "AppTexts.h"
#include "ImportText.h"
#include "StationImport.h"
#include "StationListFile.h"

#include "stationdb/StationDatabase.h"
#include "stationdb/UpdateLock.h"

namespace quarvel {

namespace {
void Print(std::FILE *to, const QString &line) {
    // Text goes out in the local 8-bit encoding, one line per call.
    std::fprintf(to, "%s\n", line.toLocal8Bit().constData());
}
} // namespace

int ImportStationsFromConsole(const QString &file, const QString &databasePath, std::FILE *out,
                              std::FILE *err) {
    const std::optional<stationlist::Format> format = stationlist::FormatOf(file);
    if (!format) {
        Print(err, text::kImportUnknownType);
        return 1;
    }
    QByteArray bytes;
    QString error;
    if (!import::ReadImportFile(file, bytes, error)) {
        Print(err, error);
        return 1;
    }
    // An update in progress would drop what is written now: nothing is, until it is done.
    UpdateLock updating(databasePath);
    // Without the shared lock the import stops before the database is opened.
    if (!updating.TryLock(UpdateLock::Mode::Shared)) {
        Print(err, text::kImportDatabaseUpdating);
        return 1;
    }
    StationDatabase database;
    // The player holds the file exclusively while it runs; the failure has been printed.
    if (database.Open(databasePath) != kDbSuccess) {
        Print(err, text::kImportDatabaseBusy);
        return 1;
    }
    stationlist::Lookups lookups;
    if (database.GetGenres(lookups.genres) != kDbSuccess ||
        database.GetCountries(lookups.countries) != kDbSuccess) {
        Print(err, text::kImportDatabaseFailed);
        return 1;
    }
    stationlist::Parsed parsed = stationlist::Parse(*format, bytes, lookups);
    if (!parsed.error.isEmpty()) {
        Print(err, parsed.error);
        return 1;
    }
    StationImport import(database, std::move(parsed.stations), StationImport::Target::Catalogue,
                         std::move(parsed.skipped), std::move(parsed.numbers));
    // Step is given the whole total, so everything is imported in one call. The && chain skips
    // Step and Finish once an earlier stage fails.
    const bool done = import.Start() && import.Step(import.Total()) && import.Finish();
    Print(done ? out : err, ImportReportText(import.Outcome()));
    // Only this path closes the database explicitly.
    database.Close();
    return done ? 0 : 1;
}

} // namespace quarvel
