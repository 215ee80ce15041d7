/*
 * Holds the updater's constant strings in one place. File names, bus names and server paths are
 * plain QStrings. Texts the user sees are UiText values wrapped in QT_TRANSLATE_NOOP with the
 * context "Quarvel", so translation tools collect them while they stay untranslated here. The
 * status lines come in pairs named Direct and Proxy, one pair for retrying the check and one for
 * retrying the download. The server paths are joined to the base address by the functions in
 * UpdateServer.cpp.
 */
#pragma once

// The updater's fixed texts: its dialog and status lines, its files, its place on the session
// bus, the update server's pages and its --help text.

#include "platform/UiText.h"

#include <QString>

namespace quarvel::text {

// --- Files and the session bus ------------------------------------------------------------------
inline const QString kNewDatabaseFileName = QStringLiteral("newquarvel.dat");
inline const QString kUpdatePackageFileName = QStringLiteral("quarveldb.exe");
// The updater's own name on the session bus, separate from the player's name, which PlayerHandOver
// takes from platform/ProductTexts.h.
inline const QString kUpdaterBusName = QStringLiteral("KestoDBUpdate.Application");
inline const QString kShowKestoDBUpdateMethod = QStringLiteral("ShowKestoDBUpdate");

// --- Update dialog ------------------------------------------------------------------------------
inline constexpr UiText kUpdaterRegisterFailed{
    QT_TRANSLATE_NOOP("Quarvel", "Failed to Register Application - Quarvel DB Update")};
// The update dialog's window title.
inline constexpr UiText kUpdateDialogCaption{QT_TRANSLATE_NOOP("Quarvel", "Quarvel Database Update")};
// The labels of the dialog's buttons; the intro texts below refer to Start Update and Cancel
// Update by these exact words.
inline constexpr UiText kStartUpdate{QT_TRANSLATE_NOOP("Quarvel", "Start Update")};
inline constexpr UiText kCancelUpdate{QT_TRANSLATE_NOOP("Quarvel", "Cancel Update")};
inline constexpr UiText kCloseUpdates{QT_TRANSLATE_NOOP("Quarvel", "Close Updates")};
inline constexpr UiText kStatusLabel{QT_TRANSLATE_NOOP("Quarvel", "Status:")};
inline constexpr UiText kIdling{QT_TRANSLATE_NOOP("Quarvel", "Idling")};
// The embedded "\n" breaks belong to the source text, so translations have to carry their own line
// breaks.
inline constexpr UiText kUpdateIntro{QT_TRANSLATE_NOOP(
    "Quarvel",
    "You have selected to update the station database for Quarvel.\nThe update will connect to our "
    "server, check for any newer versions and if found, it will be updated to your computer.")};
// Tells the user before starting that the player will be closed and restarted, which is what
// PlayerHandOver's Close and Start do.
inline constexpr UiText kUpdateClosesPlayer{QT_TRANSLATE_NOOP(
    "Quarvel",
    "The update will close off Quarvel when updating the database. But it will restart it once the "
    "update is done.\nIf you wish to proceed with the update, click on Start Update.\nOtherwise "
    "click on Cancel Update to return to Quarvel.")};
inline constexpr UiText kStatusReady{QT_TRANSLATE_NOOP("Quarvel", "Ready")};
inline constexpr UiText kStatusStarting{QT_TRANSLATE_NOOP("Quarvel", "Starting Update Sequence")};
inline constexpr UiText kStatusChecking{QT_TRANSLATE_NOOP("Quarvel", "Checking for Updates")};
// The Direct and Proxy variants differ only in naming the kind of error; both announce another
// attempt at the check.
inline constexpr UiText kStatusCheckRetryDirect{
    QT_TRANSLATE_NOOP("Quarvel", "Connection error, Trying to Check for Updates again")};
inline constexpr UiText kStatusCheckRetryProxy{
    QT_TRANSLATE_NOOP("Quarvel", "Proxy error, Trying to Check for Updates again")};
inline constexpr UiText kStatusUpdatesAvailable{
    QT_TRANSLATE_NOOP("Quarvel", "Updates Available, Starting Download Sequence")};
inline constexpr UiText kStatusInitializingDownload{
    QT_TRANSLATE_NOOP("Quarvel", "Initializing Database Download")};
inline constexpr UiText kStatusDownloading{QT_TRANSLATE_NOOP("Quarvel", "Downloading Database")};
// The same Direct and Proxy pair, for another attempt at the download.
inline constexpr UiText kStatusDownloadRetryDirect{
    QT_TRANSLATE_NOOP("Quarvel", "Connection error, Trying to Download Database again")};
inline constexpr UiText kStatusDownloadRetryProxy{
    QT_TRANSLATE_NOOP("Quarvel", "Proxy error, Trying to Download Database again")};
inline constexpr UiText kStatusDownloadCompleted{
    QT_TRANSLATE_NOOP("Quarvel", "Database Download Completed, Starting Merge Sequence")};
inline constexpr UiText kStatusAlreadyLatest{
    QT_TRANSLATE_NOOP("Quarvel", "Database is Already Latest, No Updates Required!")};
inline constexpr UiText kStatusUpdateCompleted{
    QT_TRANSLATE_NOOP("Quarvel", "Database Update Completed. You may now start Quarvel")};
inline constexpr UiText kTryLater{
    QT_TRANSLATE_NOOP("Quarvel", "Please Check your Connection or Try Again Later.")};
inline constexpr UiText kCloseManually{
    QT_TRANSLATE_NOOP("Quarvel", "If Quarvel is opened, Please Close it Manually.")};
// Repeats the wording of kTryLater in full after its own ERROR prefix, rather than being built
// from that text.
inline constexpr UiText kCheckError{QT_TRANSLATE_NOOP(
    "Quarvel", "ERROR: Unable to Check for Updates. Please Check your Connection or Try Again Later.")};
inline constexpr UiText kDownloadError{QT_TRANSLATE_NOOP(
    "Quarvel", "ERROR: Unable to Download Database. Please Check your Connection or Try Again Later.")};
inline constexpr UiText kExtractError{
    QT_TRANSLATE_NOOP("Quarvel", "ERROR: Unable to Extract Database. Please Try Again.")};
// Ends with the same sentence as kCloseManually; kCopyError below does the same.
inline constexpr UiText kMergeError{QT_TRANSLATE_NOOP(
    "Quarvel", "ERROR: Unable to Merge the Database. If Quarvel is opened, Please Close it Manually.")};
inline constexpr UiText kCopyError{QT_TRANSLATE_NOOP(
    "Quarvel", "ERROR: Unable to Copy the new Database. If Quarvel is opened, Please Close it Manually.")};
// The player did not go when asked, and still holds the database.
inline constexpr UiText kPlayerStillRunning{QT_TRANSLATE_NOOP(
    "Quarvel",
    "ERROR: Quarvel is still using the station database. Close it, then click Start Update again.")};
// The "\n\n" leaves a blank line before the question. Per UpdateServer.h, the caption of this
// question is ApplicationName().
inline constexpr UiText kQuitQuestion{QT_TRANSLATE_NOOP(
    "Quarvel", "Database update is still in progress.\nIf you quit now, the database will not be "
               "updated\n\nDo you want to Quit?")};

// --- Update server ------------------------------------------------------------------------------
// The check page and the report page; the setting that overrides the server's compiled-in base is
// in platform/SettingsTexts.h.
inline const QString kUpdateCheckPath = QStringLiteral("quarveldb/update.html");
// Starts with '/' because ReportAddress hands it to MakerServerUrl together with the base, while
// the check path has no leading slash because CheckAddress appends it to a base that already ends
// in '/'.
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
