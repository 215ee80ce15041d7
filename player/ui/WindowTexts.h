#pragma once

// The player windows' fixed texts: the main window's status line and buttons, the playlist
// window, the import and export dialogs, the options dialog and the About box.

#include "platform/ProductTexts.h"

#include <QString>

namespace quarvel::text {

// --- Main window --------------------------------------------------------------------------------
inline const QString kYouAreTunedTo = QStringLiteral("You are tuned to ");
// Between the station's name and what the stream says is playing.
inline const QString kTitleSeparator = QStringLiteral(" \u2014 ");
inline const QString kReconnectingTo = QStringLiteral("Reconnecting to ");
inline const QString kReconnectingEnd = QStringLiteral("...");
inline const QString kWaitingForSoundServer = QStringLiteral("Waiting for the sound server...");
inline const QString kIdleStatus = QStringLiteral("Quarvel - 100% Pure Radio");
inline const QString kSelectedSwitch = QStringLiteral(" selected, press Play to switch station.");
inline const QString kSelectedTuneIn = QStringLiteral(" selected, press Play to tune-in.");
inline const QString kBuffering = QStringLiteral("Buffering ");
inline const QString kStatusFontFamily = QStringLiteral("ARIAL");
// Main window buttons: window names and tool tips.
inline const QString kTipPresetOne = QStringLiteral("Preset One");
inline const QString kTipPresetTwo = QStringLiteral("Preset Two");
inline const QString kTipPresetThree = QStringLiteral("Preset Three");
inline const QString kTipPresetFour = QStringLiteral("Preset Four");
inline const QString kTipPresetFive = QStringLiteral("Preset Five");
inline const QString kTipPresetSix = QStringLiteral("Preset Six");
inline const QString kTipPlay = QStringLiteral("Play");
inline const QString kTipStop = QStringLiteral("Stop");
inline const QString kTipInfo = QStringLiteral("Radio Info");
inline const QString kTipOpenPlaylist = QStringLiteral("Open Playlist");
inline const QString kTipPrevious = QStringLiteral("Previous Station");
inline const QString kTipNext = QStringLiteral("Next Station");
inline const QString kTipCenter = QStringLiteral("Go to Playing Station");
inline const QString kTipMenu = QStringLiteral("Menu");
inline const QString kTipMinimize = QStringLiteral("Minimize");
inline const QString kTipMinibar = QStringLiteral("Minibar");
inline const QString kTipMainView = QStringLiteral("Main View");
inline const QString kTipExit = QStringLiteral("Exit Quarvel");
// Accessibility: names of skin controls that have no tool tip.
inline const QString kVolumeName = QStringLiteral("Volume");
// The sound view's name says what it shows; off, it is still the analyser's place.
inline const QString kSoundAnalyserName = QStringLiteral("Spectrum analyser");
inline const QString kSoundScopeName = QStringLiteral("Scope");
inline const QString kSoundOffDescription = QStringLiteral("Off");
inline const QString kTipSoundView = QStringLiteral("Click: analyser, scope or off");
inline const QString kRecordingName = QStringLiteral("Recording");

// --- Playlist window ----------------------------------------------------------------------------
inline const QString kPlaylistWindowTitle = QStringLiteral("Quarvel Playlist");
inline const QString kTipClosePlaylist = QStringLiteral("Close Playlist");
inline const QString kTipAddStation = QStringLiteral("Add Station...");
inline const QString kTipEditStation = QStringLiteral("Edit this Station");
inline const QString kTipRemoveStation = QStringLiteral("Remove this Station");
inline const QString kTipMoveUp = QStringLiteral("Move Station up the list");
inline const QString kTipMoveDown = QStringLiteral("Move Station down the list");

// --- Opening an address, importing and exporting playlists and station lists ---------------------
inline const QString kOpenAddressCaption = QStringLiteral("Open Stream Address");
inline const QString kOpenAddressLabel =
    QStringLiteral("&Stream address (http, https or mms), or a playlist file:");
inline const QString kOpenAddressBrowse = QStringLiteral("&Browse...");
inline const QString kOpenAddressPlay = QStringLiteral("&Play");
inline const QString kAskKeepAddress = QStringLiteral("Keep %1 as a station of your own?");
inline const QString kImportCannotWrite = QStringLiteral("Cannot write %1: %2");
inline const QString kImportProgress = QStringLiteral("Importing stations...");
inline const QString kImportCaption = QStringLiteral("Import");
inline const QString kExportCaption = QStringLiteral("Export Playlist");
inline const QString kPlaylistFileFilter =
    QStringLiteral("Playlists (*.m3u *.m3u8 *.pls *.xspf *.asx);;All files (*)");
inline const QString kExportFileFilter =
    QStringLiteral("M3U playlist (*.m3u);;PLS playlist (*.pls);;XSPF playlist (*.xspf)");
inline const QString kStationListFilter = QStringLiteral("Station lists (*.json *.csv);;All files (*)");

// --- Dialog buttons -----------------------------------------------------------------------------
inline const QString kOk = QStringLiteral("OK");
inline const QString kCancel = QStringLiteral("Cancel");

// --- Options dialog -----------------------------------------------------------------------------
inline const QString kOptionsCaption = kProductName + QStringLiteral(" Options");
inline const QString kOptionsProgramGroup = QStringLiteral("Program Settings");
inline const QString kOptionsDesktopGroup = QStringLiteral("Desktop");
inline const QString kOptionsAlwaysOnTop =
    QStringLiteral("Always have ") + kProductName + QStringLiteral(" on top of other applications");
inline const QString kOptionsDisableTray =
    QStringLiteral("Disable ") + kProductName + QStringLiteral(" Tray Icon");
// The greyed line under the tray box while the desktop has no tray host.
inline const QString kOptionsNoTrayHost = QStringLiteral("(no tray on this desktop)");
inline const QString kOptionsRecordingGroup = QStringLiteral("Recordings");
inline const QString kOptionsRecordingFolder = QStringLiteral("Recordings folder");
inline const QString kOptionsRecordingChoose = QStringLiteral("Choose...");
inline const QString kOptionsStartAtLogin =
    QStringLiteral("Start ") + kProductName + QStringLiteral(" when I log in");
inline const QString kOptionsUsageReports =
    QStringLiteral("Send the two usage reports (installation id, version, system name)");

// --- About box ----------------------------------------------------------------------------------
inline const QString kAboutCaption = QStringLiteral("About");
inline const QString kAboutSupport = QStringLiteral("Support :");
inline const QString kAboutCopyright = QStringLiteral("Copyright \u00A9 2026 Tolvane Global");
inline const QString kAboutRights =
    QStringLiteral("All rights reserved. Station names belong to their broadcasters.");
inline const QString kAboutNotice =
    QStringLiteral("Quarvel is built on free libraries, each under its own licence:");
inline const QString kAboutLicences =
    QStringLiteral("Qt 6: GNU LGPL version 3\n"
                   "FFmpeg: GNU LGPL 2.1 or later (GNU GPL 2 or later as Debian builds it)\n"
                   "SQLCipher: BSD-style licence of Zetetic LLC\n"
                   "libarchive: BSD 2-clause licence\n"
                   "PulseAudio client library: GNU LGPL 2.1 or later");

// --- Wake-up alarm and sleep timer ---------------------------------------------------------------
inline const QString kAlarmTitle = QStringLiteral("Alarm");
inline const QString kAlarmOn = QStringLiteral("Wake me up with the radio");
inline const QString kAlarmTime = QStringLiteral("Time");
inline const QString kAlarmDays = QStringLiteral("Days");
inline const QString kAlarmOnce = QStringLiteral("Once");
inline const QString kAlarmEveryDay = QStringLiteral("Every day");
inline const QString kAlarmChosenDays = QStringLiteral("Chosen days");
inline const QString kAlarmStation = QStringLiteral("Station");
inline const QString kAlarmVolume = QStringLiteral("Volume");
inline const QString kAlarmFadeIn = QStringLiteral("Fade in");
inline const QString kAlarmStopAfter = QStringLiteral("Stop after");
inline const QString kAlarmNever = QStringLiteral("Never");
inline const QString kAlarmMinutesSuffix = QStringLiteral(" min");
inline const QString kAlarmHoursSuffix = QStringLiteral(" h");
inline const QString kAlarmTest = QStringLiteral("Test");
inline const QString kOptionsKeepAwake = QStringLiteral("Keep the computer awake while playing");
inline const QString kSleepOtherTitle = QStringLiteral("Sleep Timer");
inline const QString kSleepOtherLabel = QStringLiteral("Stop after how many minutes (1-720)?");

} // namespace quarvel::text
