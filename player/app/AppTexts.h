#pragma once

// The application core's fixed texts: start-up and tuning messages, the pop-up menu, the tray
// icon, usage reports, and opening, importing and exporting playlists and station lists.

#include "platform/ProductTexts.h"

#include <QString>

namespace quarvel::text {

// --- Start-up and automation --------------------------------------------------------------------
inline const QString kRegisterFailed = QStringLiteral("Failed to Register Application - Quarvel");
inline const QString kRegistryWriteFailed = QStringLiteral("Failed to write to Windows registry");
inline const QString kTrayIconFailed =
    QStringLiteral("Failed to load ") + kProductName + QStringLiteral(" tray icon");
// The second line of the note said when no tray has come some seconds after start.
inline const QString kTrayClosingEndsPlayer =
    QStringLiteral("Closing the ") + kProductName + QStringLiteral(" window will end the player.");
inline const QString kNoTrayHostNote = kTrayIconFailed + QLatin1Char('\n') + kTrayClosingEndsPlayer;
inline const QString kOptionsSaveFailed =
    QStringLiteral("Failed to save ") + kProductName + QStringLiteral(" options");
inline const QString kShowKestoMethod = QStringLiteral("ShowKesto");
inline const QString kSetSleepTimerMethod = QStringLiteral("SetSleepTimer");

// --- Command centre -----------------------------------------------------------------------------
inline const QString kInsufficientOfMemory = QStringLiteral("Insufficient of Memory");
inline const QString kTuningTo = QStringLiteral("Tuning to ");
inline const QString kPleaseWait = QStringLiteral(", please wait...");
inline const QString kFailedToConnect = QStringLiteral("Failed to Connect to Station ");
// Between the station's name and why it failed, in the status line.
inline const QString kFailureSeparator = QStringLiteral(" - ");
// Why a station could not be played, where the stream player knows it.
inline const QString kFailureNoAnswer = QStringLiteral("The station's server did not answer");
inline const QString kFailureRefused = QStringLiteral("The station's server refused the connection");
inline const QString kFailureNotFound = QStringLiteral("The station's address was not found on its server");
inline const QString kFailureAccessDenied = QStringLiteral("The station's server did not allow access");
inline const QString kFailureGone = QStringLiteral("The station is no longer at this address");
inline const QString kFailureNotAudio = QStringLiteral("The station's server did not send audio");
inline const QString kFailureCertificateUntrusted =
    QStringLiteral("The station's secure certificate is not signed by an authority this system trusts");
inline const QString kFailureCertificateName =
    QStringLiteral("The station's secure certificate was issued for another address");
// Keeps the scrolling status text apart from its own repetition.
inline const QString kStatusGap = QString(20, QLatin1Char(' '));

// --- Playlist -----------------------------------------------------------------------------------
inline const QString kColumnId = QStringLiteral("ID#");
inline const QString kColumnName = QStringLiteral("Name");
inline const QString kColumnFreq = QStringLiteral("Freq");
inline const QString kColumnGenre = QStringLiteral("Genre");

// --- Pop-up menu, tray icon and usage reports ---------------------------------------------------
// Menu entries, in their order.
inline const QString kMenuPlay = QStringLiteral("Play");
inline const QString kMenuStop = QStringLiteral("Stop");
inline const QString kMenuStationInfo = QStringLiteral("Station Info");
inline const QString kMenuRecord = QStringLiteral("Record");
inline const QString kMenuNextStation = QStringLiteral("Next Station");
inline const QString kMenuPrevStation = QStringLiteral("Prev Station");
inline const QString kMenuShowPlaylist = QStringLiteral("Show Playlist");
inline const QString kMenuSwitchToMinibar = QStringLiteral("Switch to Minibar");
inline const QString kMenuAlwaysOnTop = QStringLiteral("Always on top");
inline const QString kMenuOptions = kProductName + QStringLiteral(" Options");
inline const QString kMenuUpdateDatabase = QStringLiteral("Update Station Database");
inline const QString kMenuVisitWebsite = QStringLiteral("Visit ") + kProductName + QStringLiteral(" Website");
inline const QString kMenuOnlineHelp = QStringLiteral("Online Help");
inline const QString kMenuAbout = QStringLiteral("About");
inline const QString kMenuExit = QStringLiteral("Exit");
inline const QString kUpdaterNotStarted =
    QStringLiteral("Unable to start Updates Program.\nMake sure the path to file ") + kUpdaterProgram +
    QStringLiteral(" is correct.");
// Paths on the maker's web server.
inline const QString kProductPagePath = QStringLiteral("/products/quarvel/");
inline const QString kSupportPagePath = QStringLiteral("/support/");
// Tray icon.
inline const QString kTrayToolTip = kProductName;
// Usage reports: the two pages asked for, and the channel this build was distributed through.
inline const QString kHitPath = QStringLiteral("/quarvelhits.shtml");
inline const QString kUseReportPath = QStringLiteral("/quarveluse.shtml");
inline const QString kDistributionTag = QStringLiteral("(simtel)");

// --- Opening an address, importing and exporting playlists and station lists ---------------------
inline const QString kMenuOpenAddress = QStringLiteral("Open Stream Address...");
inline const QString kMenuImportPlaylist = QStringLiteral("Import Playlist...");
inline const QString kMenuExportPlaylist = QStringLiteral("Export Playlist...");
inline const QString kMenuImportStationList = QStringLiteral("Import Station List...");
inline const QString kImportCannotRead = QStringLiteral("Cannot read %1: %2");
inline const QString kImportTooLarge = QStringLiteral("%1 is larger than %2 MiB and is not read.");
inline const QString kImportBadEncoding = QStringLiteral(
    "The file's text is not valid UTF-8 or UTF-16 (with a byte-order mark); nothing was imported.");
inline const QString kImportNotFormat =
    QStringLiteral("The file is not a valid %1 file; nothing was imported.");
inline const QString kImportBadJson =
    QStringLiteral("The file is not valid JSON (%1 at byte %2); nothing was imported.");
inline const QString kImportNoEntries = QStringLiteral("The file holds no stations; nothing was imported.");
inline const QString kImportUnknownType = QStringLiteral(
    "Only .m3u, .m3u8, .pls, .xspf and .asx playlists and .json and .csv station lists can be read.");
inline const QString kImportNoAddress = QStringLiteral("no stream address");
inline const QString kImportBadAddress = QStringLiteral("not an http, https or mms address");
inline const QString kImportAddressTooLong = QStringLiteral("address longer than 255 characters");
inline const QString kImportDuplicate = QStringLiteral("duplicate address");
inline const QString kImportLimit = QStringLiteral("the playlist is full");
inline const QString kImportSummary = QStringLiteral("%1 added, %2 skipped");
inline const QString kImportEntry = QStringLiteral("entry %1: %2");
inline const QString kImportDatabaseFailed =
    QStringLiteral("The station database could not be changed; nothing was imported.");
inline const QString kImportDatabaseUpdating =
    QStringLiteral("The station database is being updated: import again when the update is done.");
// Said at start while the updater puts a new database in place; the player goes on by itself.
inline const QString kWaitingForUpdate =
    QStringLiteral("The station database is being updated.\nQuarvel will start when the update is done.");
inline const QString kImportDatabaseBusy = QStringLiteral(
    "The station database is in use: close Quarvel and import again, or use Import Station List... "
    "in its menu.");
inline const QString kImportCancelled = QStringLiteral("The import was cancelled; nothing was imported.");
// Said once at start when the database's folder (%1) or file cannot be written.
inline const QString kDatabaseReadOnly =
    QStringLiteral("Quarvel cannot write to its data folder %1.\nStations play, but changes to stations and "
                   "the playlist will not be kept.");
// Said once a run when a setting could not be written (%1: the settings file).
inline const QString kSettingsNotSaved =
    QStringLiteral("Quarvel could not save its settings to %1 (a full disk or a read-only folder?).\n"
                   "Changes to settings will not be kept.");
// Said at start when the settings file (%1, %2 MB) was put aside as %3.
inline const QString kSettingsSetAside =
    QStringLiteral("The settings file %1 is %2 MB, far larger than any settings Quarvel writes: it was put "
                   "aside as %3 and Quarvel starts with its default settings.");

// --- Sleep timer and wake-up alarm ----------------------------------------------------------------
inline const QString kMenuSleepTimer = QStringLiteral("Sleep Timer");
// "Sleep Timer (25 min left)"
inline const QString kMenuSleepTimerLeft = QStringLiteral("Sleep Timer (%1 min left)");
inline const QString kMenuSleepOff = QStringLiteral("Off");
inline const QString kMenuSleepMinutes = QStringLiteral("%1 minutes");
inline const QString kMenuSleepOther = QStringLiteral("Other...");
inline const QString kMenuAlarm = QStringLiteral("Alarm...");
inline const QString kMenuSnooze = QStringLiteral("Snooze");
// The main window's tool tip while the sleep timer runs: "Quarvel stops at 23:45".
inline const QString kSleepToolTip = kProductName + QStringLiteral(" stops at %1");
inline const QString kMissedAlarm = QStringLiteral("Missed alarm at %1");
// What the status line says first while the alarm rings: "Alarm 07:00".
inline const QString kAlarmStatus = QStringLiteral("Alarm %1");

} // namespace quarvel::text
