/*
 * Holds the player's fixed interface texts as constants that its windows and dialogs share. Each
 * UiText is built with QT_TRANSLATE_NOOP, which leaves the English source text unchanged at
 * compile time but lets Qt's lupdate tool collect it under the context Quarvel, so any translation
 * has to be looked up when the text is used. The few plain QString values are never collected, so
 * they stay the same in every language. Texts that begin or end with a space are fragments meant
 * to be joined to other text, and texts with %1 or %2 expect QString::arg to fill them.
 */
#pragma once

// The player windows' fixed texts: the main window's status line and buttons, the playlist
// window, the import and export dialogs, the options dialog and the About box.

#include "platform/ProductTexts.h"
#include "platform/UiText.h"

#include <QString>

namespace quarvel::text {

// --- Main window --------------------------------------------------------------------------------
inline constexpr UiText kYouAreTunedTo{QT_TRANSLATE_NOOP("Quarvel", "You are tuned to ")};
// Between the station's name and what the stream says is playing.
inline const QString kTitleSeparator = QStringLiteral(" \u2014 ");
// A whole status line: unlike the fragments around it, it has no space at either end to join onto.
inline constexpr UiText kIdleStatus{QT_TRANSLATE_NOOP("Quarvel", "Quarvel - 100% Pure Radio")};
// Begins with a space because it follows a station name: a station called Jazz FM gives "Jazz FM
// selected, press Play to switch station."
inline constexpr UiText kSelectedSwitch{
    QT_TRANSLATE_NOOP("Quarvel", " selected, press Play to switch station.")};
// The same kind of fragment with a different ending; it also needs its leading space.
inline constexpr UiText kSelectedTuneIn{QT_TRANSLATE_NOOP("Quarvel", " selected, press Play to tune-in.")};
// Not marked for translation, so the family name is the same in every language; QFont treats
// family names without regard to case, so the capitals change nothing.
inline const QString kStatusFontFamily = QStringLiteral("ARIAL");
// Main window buttons: window names and tool tips.
inline constexpr UiText kTipPresetOne{QT_TRANSLATE_NOOP("Quarvel", "Preset One")};
// Six separate texts, one per preset button, rather than one numbered pattern, so each is
// translated as a whole.
inline constexpr UiText kTipPresetTwo{QT_TRANSLATE_NOOP("Quarvel", "Preset Two")};
inline constexpr UiText kTipPresetThree{QT_TRANSLATE_NOOP("Quarvel", "Preset Three")};
inline constexpr UiText kTipPresetFour{QT_TRANSLATE_NOOP("Quarvel", "Preset Four")};
inline constexpr UiText kTipPresetFive{QT_TRANSLATE_NOOP("Quarvel", "Preset Five")};
inline constexpr UiText kTipPresetSix{QT_TRANSLATE_NOOP("Quarvel", "Preset Six")};
inline constexpr UiText kTipPlay{QT_TRANSLATE_NOOP("Quarvel", "Play")};
inline constexpr UiText kTipStop{QT_TRANSLATE_NOOP("Quarvel", "Stop")};
inline constexpr UiText kTipInfo{QT_TRANSLATE_NOOP("Quarvel", "Radio Info")};
inline constexpr UiText kTipOpenPlaylist{QT_TRANSLATE_NOOP("Quarvel", "Open Playlist")};
inline constexpr UiText kTipPrevious{QT_TRANSLATE_NOOP("Quarvel", "Previous Station")};
inline constexpr UiText kTipNext{QT_TRANSLATE_NOOP("Quarvel", "Next Station")};
inline constexpr UiText kTipCenter{QT_TRANSLATE_NOOP("Quarvel", "Go to Playing Station")};
inline constexpr UiText kTipMenu{QT_TRANSLATE_NOOP("Quarvel", "Menu")};
inline constexpr UiText kTipMinimize{QT_TRANSLATE_NOOP("Quarvel", "Minimize")};
inline constexpr UiText kTipMinibar{QT_TRANSLATE_NOOP("Quarvel", "Minibar")};
inline constexpr UiText kTipMainView{QT_TRANSLATE_NOOP("Quarvel", "Main View")};
// The product name sits inside the translation source, so renaming it changes the source text and
// existing translations of this line no longer match.
inline constexpr UiText kTipExit{QT_TRANSLATE_NOOP("Quarvel", "Exit Quarvel")};
// Accessibility: names of skin controls that have no tool tip.
inline constexpr UiText kVolumeName{QT_TRANSLATE_NOOP("Quarvel", "Volume")};
// The sound view's name says what it shows; off, it is still the analyser's place.
inline constexpr UiText kSoundAnalyserName{QT_TRANSLATE_NOOP("Quarvel", "Spectrum analyser")};
inline constexpr UiText kSoundScopeName{QT_TRANSLATE_NOOP("Quarvel", "Scope")};
// A description rather than a name, so it adds the off state to the analyser's name instead of
// replacing it.
inline constexpr UiText kSoundOffDescription{QT_TRANSLATE_NOOP("Quarvel", "Off")};
// A tool tip rather than a name; it lists the three states the sound view can show.
inline constexpr UiText kTipSoundView{QT_TRANSLATE_NOOP("Quarvel", "Click: analyser, scope or off")};
inline constexpr UiText kRecordingName{QT_TRANSLATE_NOOP("Quarvel", "Recording")};

// The pop-up menu's accessible name.
inline constexpr UiText kMenuAccessibleName{QT_TRANSLATE_NOOP("Quarvel", "Quarvel menu")};

// --- Playlist window ----------------------------------------------------------------------------
inline constexpr UiText kPlaylistWindowTitle{QT_TRANSLATE_NOOP("Quarvel", "Quarvel Playlist")};
inline constexpr UiText kTipClosePlaylist{QT_TRANSLATE_NOOP("Quarvel", "Close Playlist")};
// The trailing dots follow the desktop convention for an action that asks for more input before it
// acts.
inline constexpr UiText kTipAddStation{QT_TRANSLATE_NOOP("Quarvel", "Add Station...")};
inline constexpr UiText kTipEditStation{QT_TRANSLATE_NOOP("Quarvel", "Edit this Station")};
inline constexpr UiText kTipRemoveStation{QT_TRANSLATE_NOOP("Quarvel", "Remove this Station")};
inline constexpr UiText kTipMoveUp{QT_TRANSLATE_NOOP("Quarvel", "Move Station up the list")};
inline constexpr UiText kTipMoveDown{QT_TRANSLATE_NOOP("Quarvel", "Move Station down the list")};

// --- Opening an address, importing and exporting playlists and station lists ---------------------
inline constexpr UiText kOpenAddressCaption{QT_TRANSLATE_NOOP("Quarvel", "Open Stream Address")};
// The ampersand marks S as the keyboard mnemonic (Alt+S) and is not drawn; kOpenAddressFieldName
// names the same field without it.
inline constexpr UiText kOpenAddressLabel{
    QT_TRANSLATE_NOOP("Quarvel", "&Stream address (http, https or mms), or a playlist file:")};
// B here and P on the next line are the dialog's other mnemonics; within one dialog they should
// stay distinct from S, in each translation as well.
inline constexpr UiText kOpenAddressBrowse{QT_TRANSLATE_NOOP("Quarvel", "&Browse...")};
inline constexpr UiText kOpenAddressPlay{QT_TRANSLATE_NOOP("Quarvel", "&Play")};
// Accessible names of the address dialog's controls, read by screen readers.
inline constexpr UiText kOpenAddressFieldName{QT_TRANSLATE_NOOP("Quarvel", "Stream address")};
inline constexpr UiText kOpenAddressBrowseName{QT_TRANSLATE_NOOP("Quarvel", "Browse for a playlist file")};
// The accessible names carry no ampersand, since they are read as they stand rather than scanned
// for a mnemonic.
inline constexpr UiText kOpenAddressPlayName{QT_TRANSLATE_NOOP("Quarvel", "Play")};
// %1 marks where QString::arg puts its argument; a translation may move it but must keep it.
inline constexpr UiText kAskKeepAddress{QT_TRANSLATE_NOOP("Quarvel", "Keep %1 as a station of your own?")};
// %1 and %2 take the first and second arg values; a translation may swap their places but must
// keep both.
inline constexpr UiText kImportCannotWrite{QT_TRANSLATE_NOOP("Quarvel", "Cannot write %1: %2")};
inline constexpr UiText kImportProgress{QT_TRANSLATE_NOOP("Quarvel", "Importing stations...")};
inline constexpr UiText kImportCaption{QT_TRANSLATE_NOOP("Quarvel", "Import")};
inline constexpr UiText kExportCaption{QT_TRANSLATE_NOOP("Quarvel", "Export Playlist")};
// A QFileDialog filter string: entries are separated by two semicolons, and the patterns in
// parentheses are what the dialog matches, so translators must leave them unchanged.
inline constexpr UiText kPlaylistFileFilter{
    QT_TRANSLATE_NOOP("Quarvel", "Playlists (*.m3u *.m3u8 *.pls *.xspf *.asx);;All files (*)")};
// Unlike the import filters it has no All files entry: every entry names exactly one format and
// one extension.
inline constexpr UiText kExportFileFilter{
    QT_TRANSLATE_NOOP("Quarvel", "M3U playlist (*.m3u);;PLS playlist (*.pls);;XSPF playlist (*.xspf)")};
// Same filter format as kPlaylistFileFilter, for station list files.
inline constexpr UiText kStationListFilter{
    QT_TRANSLATE_NOOP("Quarvel", "Station lists (*.json *.csv);;All files (*)")};

// --- Dialog buttons -----------------------------------------------------------------------------
inline constexpr UiText kOk{QT_TRANSLATE_NOOP("Quarvel", "OK")};
inline constexpr UiText kCancel{QT_TRANSLATE_NOOP("Quarvel", "Cancel")};

// --- Options dialog -----------------------------------------------------------------------------
inline constexpr UiText kOptionsCaption{QT_TRANSLATE_NOOP("Quarvel", "Quarvel Options")};
inline constexpr UiText kOptionsProgramGroup{QT_TRANSLATE_NOOP("Quarvel", "Program Settings")};
inline constexpr UiText kOptionsDesktopGroup{QT_TRANSLATE_NOOP("Quarvel", "Desktop")};
inline constexpr UiText kOptionsAlwaysOnTop{
    QT_TRANSLATE_NOOP("Quarvel", "Always have Quarvel on top of other applications")};
inline constexpr UiText kOptionsDisableTray{QT_TRANSLATE_NOOP("Quarvel", "Disable Quarvel Tray Icon")};
// The greyed line under the tray box while the desktop has no tray host.
inline constexpr UiText kOptionsNoTrayHost{QT_TRANSLATE_NOOP("Quarvel", "(no tray on this desktop)")};
inline constexpr UiText kOptionsRecordingGroup{QT_TRANSLATE_NOOP("Quarvel", "Recordings")};
inline constexpr UiText kOptionsRecordingFolder{QT_TRANSLATE_NOOP("Quarvel", "Recordings folder")};
inline constexpr UiText kOptionsRecordingChoose{QT_TRANSLATE_NOOP("Quarvel", "Choose...")};
inline constexpr UiText kOptionsStartAtLogin{QT_TRANSLATE_NOOP("Quarvel", "Start Quarvel when I log in")};
// The text itself names what the reports contain; nothing here ties it to the reports, so it must
// be kept in step with them by hand.
inline constexpr UiText kOptionsUsageReports{
    QT_TRANSLATE_NOOP("Quarvel", "Send the two usage reports (installation id, version, system name)")};

// --- About box ----------------------------------------------------------------------------------
inline constexpr UiText kAboutCaption{QT_TRANSLATE_NOOP("Quarvel", "About")};
inline constexpr UiText kAboutSupport{QT_TRANSLATE_NOOP("Quarvel", "Support :")};
inline constexpr UiText kAboutCopyright{QT_TRANSLATE_NOOP("Quarvel", "Copyright \u00A9 2026 Tolvane Global")};
inline constexpr UiText kAboutRights{
    QT_TRANSLATE_NOOP("Quarvel", "All rights reserved. Station names belong to their broadcasters.")};
inline constexpr UiText kAboutNotice{
    QT_TRANSLATE_NOOP("Quarvel", "Quarvel is built on free libraries, each under its own licence:")};
// The adjacent literals join into one source text with embedded line breaks, so the whole list is
// a single translation unit rather than one per line.
inline constexpr UiText kAboutLicences{
    QT_TRANSLATE_NOOP("Quarvel", "Qt 6: GNU LGPL version 3\n"
                                 "FFmpeg: GNU LGPL 2.1 or later (GNU GPL 2 or later as Debian builds it)\n"
                                 "SQLCipher: BSD-style licence of Zetetic LLC\n"
                                 "libarchive: BSD 2-clause licence\n"
                                 "PulseAudio client library: GNU LGPL 2.1 or later")};

// --- Wake-up alarm and sleep timer ---------------------------------------------------------------
inline constexpr UiText kAlarmTitle{QT_TRANSLATE_NOOP("Quarvel", "Alarm")};
inline constexpr UiText kAlarmOn{QT_TRANSLATE_NOOP("Quarvel", "Wake me up with the radio")};
inline constexpr UiText kAlarmTime{QT_TRANSLATE_NOOP("Quarvel", "Time")};
inline constexpr UiText kAlarmDays{QT_TRANSLATE_NOOP("Quarvel", "Days")};
// Once, Every day and Chosen days are the three choices offered for repetition.
inline constexpr UiText kAlarmOnce{QT_TRANSLATE_NOOP("Quarvel", "Once")};
inline constexpr UiText kAlarmEveryDay{QT_TRANSLATE_NOOP("Quarvel", "Every day")};
inline constexpr UiText kAlarmChosenDays{QT_TRANSLATE_NOOP("Quarvel", "Chosen days")};
inline constexpr UiText kAlarmStation{QT_TRANSLATE_NOOP("Quarvel", "Station")};
inline constexpr UiText kAlarmVolume{QT_TRANSLATE_NOOP("Quarvel", "Volume")};
inline constexpr UiText kAlarmFadeIn{QT_TRANSLATE_NOOP("Quarvel", "Fade in")};
inline constexpr UiText kAlarmStopAfter{QT_TRANSLATE_NOOP("Quarvel", "Stop after")};
inline constexpr UiText kAlarmNever{QT_TRANSLATE_NOOP("Quarvel", "Never")};
// The leading space separates the unit from the number it follows, as in 15 min; the hours suffix
// on the next line does the same, as in 2 h.
inline constexpr UiText kAlarmMinutesSuffix{QT_TRANSLATE_NOOP("Quarvel", " min")};
inline constexpr UiText kAlarmHoursSuffix{QT_TRANSLATE_NOOP("Quarvel", " h")};
inline constexpr UiText kAlarmTest{QT_TRANSLATE_NOOP("Quarvel", "Test")};
// Sits among the alarm texts but, as its kOptions prefix shows, belongs with the options dialog's
// settings.
inline constexpr UiText kOptionsKeepAwake{
    QT_TRANSLATE_NOOP("Quarvel", "Keep the computer awake while playing")};
inline constexpr UiText kSleepOtherTitle{QT_TRANSLATE_NOOP("Quarvel", "Sleep Timer")};
// The range 1-720 exists here only as words, 720 minutes being 12 hours; nothing in this text
// enforces it, so the input's limits must be kept in step by hand.
inline constexpr UiText kSleepOtherLabel{
    QT_TRANSLATE_NOOP("Quarvel", "Stop after how many minutes (1-720)?")};

} // namespace quarvel::text
