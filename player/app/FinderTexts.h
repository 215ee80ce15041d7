/*
 * Declares the finder's and station editor's user-visible texts as constants. Each UiText is
 * marked with QT_TRANSLATE_NOOP, so translation tools collect it under one context while the
 * constant stays usable at compile time. The plain QString constants are not marked, so they are
 * never translated.
 */
#pragma once

// The station finder's and station editor's messages and button texts. The windows' own labels
// are in player/ui/FinderWindowTexts.h.

#include "platform/UiText.h"

#include <QString>

namespace quarvel::text {

// --- Station finder -----------------------------------------------------------------------------
inline constexpr UiText kAddToPlaylist{QT_TRANSLATE_NOOP("Quarvel", "Add to Playlist")};
inline constexpr UiText kRemoveFromPlaylist{QT_TRANSLATE_NOOP("Quarvel", "Remove from Playlist")};
inline constexpr UiText kTestPlay{QT_TRANSLATE_NOOP("Quarvel", "Test Play")};
// The test-play button shows these states in turn while a station connects, buffers and plays, or
// when it fails.
inline constexpr UiText kConnecting{QT_TRANSLATE_NOOP("Quarvel", "Connecting...")};
inline constexpr UiText kBufferingButton{QT_TRANSLATE_NOOP("Quarvel", "Buffering...")};
inline constexpr UiText kStopPlay{QT_TRANSLATE_NOOP("Quarvel", "Stop Play")};
inline constexpr UiText kFailedToPlay{QT_TRANSLATE_NOOP("Quarvel", "Failed to Play")};
// Combo-box prompts: the leading blank sorts them before every name.
inline constexpr UiText kSelectGenre{QT_TRANSLATE_NOOP("Quarvel", " Select a Genre here")};
inline constexpr UiText kSelectCountry{QT_TRANSLATE_NOOP("Quarvel", " Select a Country here")};
// A country in the finder's list with the number of its stations: "Norway (12)".
inline const QString kCountryWithCount = QStringLiteral("%1 (%2)");
inline constexpr UiText kSelectState{QT_TRANSLATE_NOOP("Quarvel", " Select a State here")};
inline constexpr UiText kSelectCity{QT_TRANSLATE_NOOP("Quarvel", " Select a City here")};
// These refusals guard a station that is playing, which must not change its playlist state or be
// deleted.
inline constexpr UiText kPlaylistStationPlaying{
    QT_TRANSLATE_NOOP("Quarvel", "Unable to change Playlist status, station is currently playing.")};
inline constexpr UiText kTestPlayRefused{
    QT_TRANSLATE_NOOP("Quarvel", "Unable to Test Play, already playing another station.")};
inline constexpr UiText kFailedToConnectStation{QT_TRANSLATE_NOOP("Quarvel", "Failed to connect to Station")};
// The "\n" breaks the message box text into two lines.
inline constexpr UiText kConfirmDelete{
    QT_TRANSLATE_NOOP("Quarvel", "Confirm to delete Radio Station,\nthis cannot be undone!")};
inline constexpr UiText kDeletePlaying{
    QT_TRANSLATE_NOOP("Quarvel", "Unable to delete, station is currently playing")};

// --- Search by name and the community directory ---------------------------------------------------
inline constexpr UiText kDirectorySearching{QT_TRANSLATE_NOOP("Quarvel", "Searching radio-browser.info...")};
inline constexpr UiText kDirectoryPressEnter{
    QT_TRANSLATE_NOOP("Quarvel", "Press Enter to search radio-browser.info for stations by name.")};
inline constexpr UiText kDirectoryNothingFound{
    QT_TRANSLATE_NOOP("Quarvel", "radio-browser.info knows no station by that name.")};
// %1 is the number of stations shown. The second form is for a full page, where scrolling can
// fetch the next one.
inline constexpr UiText kDirectoryFound{
    QT_TRANSLATE_NOOP("Quarvel", "%1 stations from radio-browser.info, best voted first.")};
inline constexpr UiText kDirectoryFoundMore{QT_TRANSLATE_NOOP(
    "Quarvel", "%1 stations from radio-browser.info, best voted first; scroll down for more.")};
// %1 takes the reason, which reads as a lower-case clause in the middle of the sentence.
inline constexpr UiText kDirectoryUnreachable{QT_TRANSLATE_NOOP(
    "Quarvel", "radio-browser.info could not be reached: %1. Search your own stations by unchecking "
               "\"Search online\".")};
inline constexpr UiText kDirectoryNoServers{QT_TRANSLATE_NOOP("Quarvel", "no directory server was found")};
inline constexpr UiText kDirectoryStatus{QT_TRANSLATE_NOOP("Quarvel", "the server answered with status %1")};
inline constexpr UiText kDirectoryBadAnswer{
    QT_TRANSLATE_NOOP("Quarvel", "the server's answer was not a station list")};
inline constexpr UiText kDirectoryAddFailed{QT_TRANSLATE_NOOP("Quarvel", "The station could not be added.")};

// --- Station editor -----------------------------------------------------------------------------
inline constexpr UiText kEditorAddCaption{QT_TRANSLATE_NOOP("Quarvel", "Add a Station")};
inline constexpr UiText kEditorEditCaption{QT_TRANSLATE_NOOP("Quarvel", "Edit the Station")};
// Stored as a genre or country value when nothing else is chosen; kept as it stands.
inline const QString kNoneDefined = QStringLiteral(" None Defined");
// Like kNoneDefined, this has a leading space and is not translated, so a stored value compares
// equal whatever the interface language.
inline const QString kNotFound = QStringLiteral(" Not Found");
inline constexpr UiText kAskAddStation{
    QT_TRANSLATE_NOOP("Quarvel", "Would you like to add this Radio Station?")};
inline constexpr UiText kAskSaveChanges{QT_TRANSLATE_NOOP("Quarvel", "Save the changes made before exit?")};
// The "\n\n" sets the final question apart from the explanation.
inline constexpr UiText kAskStreamUrlChanged{
    QT_TRANSLATE_NOOP("Quarvel", "You have made changes to the Streaming URL.\nIf the URL is incorrect, it "
                                 "may render the station not usable.\nLeave the Streaming URL field empty "
                                 "for no modifications.\n\nDo you wish to save the changes?")};

} // namespace quarvel::text
