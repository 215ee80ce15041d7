#pragma once

// The application core's fixed texts: start-up and tuning messages, the pop-up menu, the tray
// icon, usage reports, and opening, importing and exporting playlists and station lists.

#include "platform/ProductTexts.h"
#include "platform/UiText.h"

#include <QString>

namespace quarvel::text {

// --- Start-up and automation --------------------------------------------------------------------
inline constexpr UiText kRegisterFailed{
    QT_TRANSLATE_NOOP("Quarvel", "Failed to Register Application - Quarvel")};
inline constexpr UiText kRegistryWriteFailed{
    QT_TRANSLATE_NOOP("Quarvel", "Failed to write to Windows registry")};
inline constexpr UiText kTrayIconFailed{QT_TRANSLATE_NOOP("Quarvel", "Failed to load Quarvel tray icon")};
// The second line of the note said when no tray has come some seconds after start.
inline constexpr UiText kTrayClosingEndsPlayer{
    QT_TRANSLATE_NOOP("Quarvel", "Closing the Quarvel window will end the player.")};
inline constexpr UiText kNoTrayHostNote{QT_TRANSLATE_NOOP(
    "Quarvel", "Failed to load Quarvel tray icon\nClosing the Quarvel window will end the player.")};
inline constexpr UiText kOptionsSaveFailed{QT_TRANSLATE_NOOP("Quarvel", "Failed to save Quarvel options")};
inline const QString kShowKestoMethod = QStringLiteral("ShowKesto");
inline const QString kSetSleepTimerMethod = QStringLiteral("SetSleepTimer");
// The login autostart entry's option: the player may then start hidden in the tray, as it was left.
inline const QString kAutostartOption = QStringLiteral("--autostart");

// --- Command centre -----------------------------------------------------------------------------
inline constexpr UiText kInsufficientOfMemory{QT_TRANSLATE_NOOP("Quarvel", "Insufficient of Memory")};
inline constexpr UiText kTuningTo{QT_TRANSLATE_NOOP("Quarvel", "Tuning to ")};
inline constexpr UiText kPleaseWait{QT_TRANSLATE_NOOP("Quarvel", ", please wait...")};
// While no sound plays yet or again: the status line and the desktop's media controls.
inline constexpr UiText kBuffering{QT_TRANSLATE_NOOP("Quarvel", "Buffering ")};
inline constexpr UiText kReconnectingTo{QT_TRANSLATE_NOOP("Quarvel", "Reconnecting to ")};
inline const QString kReconnectingEnd = QStringLiteral("...");
inline constexpr UiText kWaitingForSoundServer{
    QT_TRANSLATE_NOOP("Quarvel", "Waiting for the sound server...")};
inline constexpr UiText kFailedToConnect{QT_TRANSLATE_NOOP("Quarvel", "Failed to Connect to Station ")};
// Between the station's name and why it failed, in the status line.
inline const QString kFailureSeparator = QStringLiteral(" - ");
// Why a station could not be played, where the stream player knows it.
inline constexpr UiText kFailureNoAnswer{QT_TRANSLATE_NOOP("Quarvel", "The station's server did not answer")};
inline constexpr UiText kFailureRefused{
    QT_TRANSLATE_NOOP("Quarvel", "The station's server refused the connection")};
inline constexpr UiText kFailureNotFound{
    QT_TRANSLATE_NOOP("Quarvel", "The station's address was not found on its server")};
inline constexpr UiText kFailureAccessDenied{
    QT_TRANSLATE_NOOP("Quarvel", "The station's server did not allow access")};
inline constexpr UiText kFailureGone{
    QT_TRANSLATE_NOOP("Quarvel", "The station is no longer at this address")};
inline constexpr UiText kFailureNotAudio{
    QT_TRANSLATE_NOOP("Quarvel", "The station's server did not send audio")};
inline constexpr UiText kFailureCertificateUntrusted{QT_TRANSLATE_NOOP(
    "Quarvel", "The station's secure certificate is not signed by an authority this system trusts")};
inline constexpr UiText kFailureCertificateName{
    QT_TRANSLATE_NOOP("Quarvel", "The station's secure certificate was issued for another address")};
// Keeps the scrolling status text apart from its own repetition.
inline const QString kStatusGap = QString(20, QLatin1Char(' '));

// --- Playlist -----------------------------------------------------------------------------------
inline constexpr UiText kColumnId{QT_TRANSLATE_NOOP("Quarvel", "ID#")};
inline constexpr UiText kColumnName{QT_TRANSLATE_NOOP("Quarvel", "Name")};
inline constexpr UiText kColumnFreq{QT_TRANSLATE_NOOP("Quarvel", "Freq")};
inline constexpr UiText kColumnGenre{QT_TRANSLATE_NOOP("Quarvel", "Genre")};

// --- Pop-up menu, tray icon and usage reports ---------------------------------------------------
// Menu entries, in their order.
inline constexpr UiText kMenuPlay{QT_TRANSLATE_NOOP("Quarvel", "Play")};
inline constexpr UiText kMenuStop{QT_TRANSLATE_NOOP("Quarvel", "Stop")};
inline constexpr UiText kMenuStationInfo{QT_TRANSLATE_NOOP("Quarvel", "Station Info")};
inline constexpr UiText kMenuRecord{QT_TRANSLATE_NOOP("Quarvel", "Record")};
inline constexpr UiText kMenuNextStation{QT_TRANSLATE_NOOP("Quarvel", "Next Station")};
inline constexpr UiText kMenuPrevStation{QT_TRANSLATE_NOOP("Quarvel", "Prev Station")};
inline constexpr UiText kMenuShowPlaylist{QT_TRANSLATE_NOOP("Quarvel", "Show Playlist")};
inline constexpr UiText kMenuSwitchToMinibar{QT_TRANSLATE_NOOP("Quarvel", "Switch to Minibar")};
inline constexpr UiText kMenuAlwaysOnTop{QT_TRANSLATE_NOOP("Quarvel", "Always on top")};
inline constexpr UiText kMenuOptions{QT_TRANSLATE_NOOP("Quarvel", "Quarvel Options")};
inline constexpr UiText kMenuUpdateDatabase{QT_TRANSLATE_NOOP("Quarvel", "Update Station Database")};
inline constexpr UiText kMenuVisitWebsite{QT_TRANSLATE_NOOP("Quarvel", "Visit Quarvel Website")};
inline constexpr UiText kMenuOnlineHelp{QT_TRANSLATE_NOOP("Quarvel", "Online Help")};
inline constexpr UiText kMenuAbout{QT_TRANSLATE_NOOP("Quarvel", "About")};
inline constexpr UiText kMenuExit{QT_TRANSLATE_NOOP("Quarvel", "Exit")};
inline constexpr UiText kUpdaterNotStarted{QT_TRANSLATE_NOOP(
    "Quarvel", "Unable to start Updates Program.\nMake sure the path to file quarvelsync is correct.")};
// The menu's first entry while the window is hidden in the tray.
inline constexpr UiText kMenuShowQuarvel{QT_TRANSLATE_NOOP("Quarvel", "Show Quarvel")};
// Paths on the maker's web server.
inline const QString kProductPagePath = QStringLiteral("/products/quarvel/");
inline const QString kSupportPagePath = QStringLiteral("/support/");
// Tray icon.
inline const QString kTrayToolTip = kProductName;
// The tool tip's line while a station plays: "Radio Paradise: Artist - Title" (the station alone
// while its stream names nothing).
inline const QString kTrayToolTipPlaying = QStringLiteral("%1: %2");
// Said by the tray once per installation, the first time the window hides into it.
inline constexpr UiText kTrayNoteTitle{QT_TRANSLATE_NOOP("Quarvel", "Quarvel keeps playing")};
inline constexpr UiText kTrayNoteText{QT_TRANSLATE_NOOP(
    "Quarvel", "Quarvel is still running in the tray. Click its icon to show the window; choose Exit in the "
               "icon's menu to end it.")};
// Usage reports: the two pages asked for, and the channel this build was distributed through.
inline const QString kHitPath = QStringLiteral("/quarvelhits.shtml");
inline const QString kUseReportPath = QStringLiteral("/quarveluse.shtml");
inline const QString kDistributionTag = QStringLiteral("(simtel)");

// --- Opening an address, importing and exporting playlists and station lists ---------------------
inline constexpr UiText kMenuOpenAddress{QT_TRANSLATE_NOOP("Quarvel", "Open Stream Address...")};
inline constexpr UiText kMenuImportPlaylist{QT_TRANSLATE_NOOP("Quarvel", "Import Playlist...")};
inline constexpr UiText kMenuExportPlaylist{QT_TRANSLATE_NOOP("Quarvel", "Export Playlist...")};
inline constexpr UiText kMenuImportStationList{QT_TRANSLATE_NOOP("Quarvel", "Import Station List...")};
inline constexpr UiText kImportCannotRead{QT_TRANSLATE_NOOP("Quarvel", "Cannot read %1: %2")};
inline constexpr UiText kImportTooLarge{
    QT_TRANSLATE_NOOP("Quarvel", "%1 is larger than %2 MiB and is not read.")};
inline constexpr UiText kImportBadEncoding{QT_TRANSLATE_NOOP(
    "Quarvel",
    "The file's text is not valid UTF-8 or UTF-16 (with a byte-order mark); nothing was imported.")};
inline constexpr UiText kImportNotFormat{
    QT_TRANSLATE_NOOP("Quarvel", "The file is not a valid %1 file; nothing was imported.")};
inline constexpr UiText kImportBadJson{
    QT_TRANSLATE_NOOP("Quarvel", "The file is not valid JSON (%1 at byte %2); nothing was imported.")};
inline constexpr UiText kImportNoEntries{
    QT_TRANSLATE_NOOP("Quarvel", "The file holds no stations; nothing was imported.")};
inline constexpr UiText kImportUnknownType{QT_TRANSLATE_NOOP(
    "Quarvel",
    "Only .m3u, .m3u8, .pls, .xspf and .asx playlists and .json and .csv station lists can be read.")};
inline constexpr UiText kImportNoAddress{QT_TRANSLATE_NOOP("Quarvel", "no stream address")};
inline constexpr UiText kImportBadAddress{QT_TRANSLATE_NOOP("Quarvel", "not an http, https or mms address")};
inline constexpr UiText kImportAddressTooLong{
    QT_TRANSLATE_NOOP("Quarvel", "address longer than 255 characters")};
inline constexpr UiText kImportDuplicate{QT_TRANSLATE_NOOP("Quarvel", "duplicate address")};
inline constexpr UiText kImportLimit{QT_TRANSLATE_NOOP("Quarvel", "the playlist is full")};
inline constexpr UiText kImportSummary{QT_TRANSLATE_NOOP("Quarvel", "%1 added, %2 skipped")};
inline constexpr UiText kImportEntry{QT_TRANSLATE_NOOP("Quarvel", "entry %1: %2")};
inline constexpr UiText kImportDatabaseFailed{
    QT_TRANSLATE_NOOP("Quarvel", "The station database could not be changed; nothing was imported.")};
inline constexpr UiText kImportDatabaseUpdating{QT_TRANSLATE_NOOP(
    "Quarvel", "The station database is being updated: import again when the update is done.")};
// Said at start while the updater puts a new database in place; the player goes on by itself.
inline constexpr UiText kWaitingForUpdate{QT_TRANSLATE_NOOP(
    "Quarvel", "The station database is being updated.\nQuarvel will start when the update is done.")};
inline constexpr UiText kImportDatabaseBusy{QT_TRANSLATE_NOOP(
    "Quarvel",
    "The station database is in use: close Quarvel and import again, or use Import Station List... "
    "in its menu.")};
inline constexpr UiText kImportCancelled{
    QT_TRANSLATE_NOOP("Quarvel", "The import was cancelled; nothing was imported.")};
// Said once at start when the database's folder (%1) or file cannot be written.
inline constexpr UiText kDatabaseReadOnly{QT_TRANSLATE_NOOP(
    "Quarvel", "Quarvel cannot write to its data folder %1.\nStations play, but changes to stations and "
               "the playlist will not be kept.")};
// Said once a run when a setting could not be written (%1: the settings file).
inline constexpr UiText kSettingsNotSaved{QT_TRANSLATE_NOOP(
    "Quarvel", "Quarvel could not save its settings to %1 (a full disk or a read-only folder?).\n"
               "Changes to settings will not be kept.")};
// Said at start when the settings file (%1, %2 MB) was put aside as %3.
inline constexpr UiText kSettingsSetAside{QT_TRANSLATE_NOOP(
    "Quarvel", "The settings file %1 is %2 MB, far larger than any settings Quarvel writes: it was put "
               "aside as %3 and Quarvel starts with its default settings.")};

// --- Sleep timer and wake-up alarm ----------------------------------------------------------------
inline constexpr UiText kMenuSleepTimer{QT_TRANSLATE_NOOP("Quarvel", "Sleep Timer")};
// "Sleep Timer (25 min left)"
inline constexpr UiText kMenuSleepTimerLeft{QT_TRANSLATE_NOOP("Quarvel", "Sleep Timer (%1 min left)")};
inline constexpr UiText kMenuSleepOff{QT_TRANSLATE_NOOP("Quarvel", "Off")};
inline constexpr UiText kMenuSleepMinutes{QT_TRANSLATE_NOOP("Quarvel", "%1 minutes")};
inline constexpr UiText kMenuSleepOther{QT_TRANSLATE_NOOP("Quarvel", "Other...")};
inline constexpr UiText kMenuAlarm{QT_TRANSLATE_NOOP("Quarvel", "Alarm...")};
inline constexpr UiText kMenuSnooze{QT_TRANSLATE_NOOP("Quarvel", "Snooze")};
// The main window's tool tip while the sleep timer runs: "Quarvel stops at 23:45".
inline constexpr UiText kSleepToolTip{QT_TRANSLATE_NOOP("Quarvel", "Quarvel stops at %1")};
inline constexpr UiText kMissedAlarm{QT_TRANSLATE_NOOP("Quarvel", "Missed alarm at %1")};
// What the status line says first while the alarm rings: "Alarm 07:00".
inline constexpr UiText kAlarmStatus{QT_TRANSLATE_NOOP("Quarvel", "Alarm %1")};

} // namespace quarvel::text
