#pragma once

// The updater's fixed texts: its dialog and status lines, its files, its place on the session
// bus, the update server's pages and its --help text.

#include <QString>

namespace quarvel::text {

// --- Files and the session bus ------------------------------------------------------------------
inline const QString kNewDatabaseFileName = QStringLiteral("newquarvel.dat");
inline const QString kUpdatePackageFileName = QStringLiteral("quarveldb.exe");
inline const QString kUpdaterBusName = QStringLiteral("KestoDBUpdate.Application");
inline const QString kShowKestoDBUpdateMethod = QStringLiteral("ShowKestoDBUpdate");

// --- Update dialog ------------------------------------------------------------------------------
inline const QString kUpdaterRegisterFailed =
    QStringLiteral("Failed to Register Application - Quarvel DB Update");
inline const QString kUpdateDialogCaption = QStringLiteral("Quarvel Database Update");
inline const QString kStartUpdate = QStringLiteral("Start Update");
inline const QString kCancelUpdate = QStringLiteral("Cancel Update");
inline const QString kCloseUpdates = QStringLiteral("Close Updates");
inline const QString kStatusLabel = QStringLiteral("Status:");
inline const QString kIdling = QStringLiteral("Idling");
inline const QString kUpdateIntro = QStringLiteral(
    "You have selected to update the station database for Quarvel.\nThe update will connect to our "
    "server, check for any newer versions and if found, it will be updated to your computer.");
inline const QString kUpdateClosesPlayer = QStringLiteral(
    "The update will close off Quarvel when updating the database. But it will restart it once the "
    "update is done.\nIf you wish to proceed with the update, click on Start Update.\nOtherwise "
    "click on Cancel Update to return to Quarvel.");
inline const QString kStatusReady = QStringLiteral("Ready");
inline const QString kStatusStarting = QStringLiteral("Starting Update Sequence");
inline const QString kStatusChecking = QStringLiteral("Checking for Updates");
inline const QString kStatusCheckRetryDirect =
    QStringLiteral("Connection error, Trying to Check for Updates again");
inline const QString kStatusCheckRetryProxy =
    QStringLiteral("Proxy error, Trying to Check for Updates again");
inline const QString kStatusUpdatesAvailable =
    QStringLiteral("Updates Available, Starting Download Sequence");
inline const QString kStatusInitializingDownload = QStringLiteral("Initializing Database Download");
inline const QString kStatusDownloading = QStringLiteral("Downloading Database");
inline const QString kStatusDownloadRetryDirect =
    QStringLiteral("Connection error, Trying to Download Database again");
inline const QString kStatusDownloadRetryProxy =
    QStringLiteral("Proxy error, Trying to Download Database again");
inline const QString kStatusDownloadCompleted =
    QStringLiteral("Database Download Completed, Starting Merge Sequence");
inline const QString kStatusAlreadyLatest =
    QStringLiteral("Database is Already Latest, No Updates Required!");
inline const QString kStatusUpdateCompleted =
    QStringLiteral("Database Update Completed. You may now start Quarvel");
inline const QString kTryLater = QStringLiteral("Please Check your Connection or Try Again Later.");
inline const QString kCloseManually = QStringLiteral("If Quarvel is opened, Please Close it Manually.");
inline const QString kCheckError = QStringLiteral("ERROR: Unable to Check for Updates. ") + kTryLater;
inline const QString kDownloadError = QStringLiteral("ERROR: Unable to Download Database. ") + kTryLater;
inline const QString kExtractError = QStringLiteral("ERROR: Unable to Extract Database. Please Try Again.");
inline const QString kMergeError = QStringLiteral("ERROR: Unable to Merge the Database. ") + kCloseManually;
inline const QString kCopyError = QStringLiteral("ERROR: Unable to Copy the new Database. ") + kCloseManually;
// The player did not go when asked, and still holds the database.
inline const QString kPlayerStillRunning = QStringLiteral(
    "ERROR: Quarvel is still using the station database. Close it, then click Start Update again.");
inline const QString kQuitQuestion =
    QStringLiteral("Database update is still in progress.\nIf you quit now, the database will not be "
                   "updated\n\nDo you want to Quit?");

// --- Update server ------------------------------------------------------------------------------
// The check page and the report page; the setting that overrides the server's compiled-in base is
// in platform/SettingsTexts.h.
inline const QString kUpdateCheckPath = QStringLiteral("quarveldb/update.html");
inline const QString kUpdateReportPath = QStringLiteral("/quarveldb/quarvelsync.shtml");
inline const QString kReportVersionTag = QStringLiteral("QVDB:");

// --- Console ------------------------------------------------------------------------------------
// The updater's answer to --help (see platform/ConsoleOptions.h).
inline const QString kUpdaterUsage = QStringLiteral(
    "Usage: quarvelsync -v:VERSION\n"
    "Updates Quarvel's station database from the maker's server and keeps your playlist.\n"
    "The player starts it from its menu (\"Update Station Database\") with the version of the\n"
    "database it holds; without -v: it ends at once.\n"
    "\n"
    "  -h, --help   show this help and end\n"
    "  --version    show the version and end\n");

} // namespace quarvel::text
