#pragma once

// The station finder's and station editor's messages and button texts. The windows' own labels
// are in player/ui/FinderWindowTexts.h.

#include <QString>

namespace quarvel::text {

// --- Station finder -----------------------------------------------------------------------------
inline const QString kAddToPlaylist = QStringLiteral("Add to Playlist");
inline const QString kRemoveFromPlaylist = QStringLiteral("Remove from Playlist");
inline const QString kTestPlay = QStringLiteral("Test Play");
inline const QString kConnecting = QStringLiteral("Connecting...");
inline const QString kBufferingButton = QStringLiteral("Buffering...");
inline const QString kStopPlay = QStringLiteral("Stop Play");
inline const QString kFailedToPlay = QStringLiteral("Failed to Play");
// Combo-box prompts: the leading blank sorts them before every name.
inline const QString kSelectGenre = QStringLiteral(" Select a Genre here");
inline const QString kSelectCountry = QStringLiteral(" Select a Country here");
// A country in the finder's list with the number of its stations: "Norway (12)".
inline const QString kCountryWithCount = QStringLiteral("%1 (%2)");
inline const QString kSelectState = QStringLiteral(" Select a State here");
inline const QString kSelectCity = QStringLiteral(" Select a City here");
inline const QString kPlaylistStationPlaying =
    QStringLiteral("Unable to change Playlist status, station is currently playing.");
inline const QString kTestPlayRefused =
    QStringLiteral("Unable to Test Play, already playing another station.");
inline const QString kFailedToConnectStation = QStringLiteral("Failed to connect to Station");
inline const QString kConfirmDelete =
    QStringLiteral("Confirm to delete Radio Station,\nthis cannot be undone!");
inline const QString kDeletePlaying = QStringLiteral("Unable to delete, station is currently playing");

// --- Search by name and the community directory ---------------------------------------------------
inline const QString kDirectorySearching = QStringLiteral("Searching radio-browser.info...");
inline const QString kDirectoryPressEnter =
    QStringLiteral("Press Enter to search radio-browser.info for stations by name.");
inline const QString kDirectoryNothingFound =
    QStringLiteral("radio-browser.info knows no station by that name.");
inline const QString kDirectoryFound =
    QStringLiteral("%1 stations from radio-browser.info, best voted first.");
inline const QString kDirectoryFoundMore =
    QStringLiteral("%1 stations from radio-browser.info, best voted first; scroll down for more.");
inline const QString kDirectoryUnreachable =
    QStringLiteral("radio-browser.info could not be reached: %1. Search your own stations by unchecking "
                   "\"Search online\".");
inline const QString kDirectoryNoServers = QStringLiteral("no directory server was found");
inline const QString kDirectoryStatus = QStringLiteral("the server answered with status %1");
inline const QString kDirectoryBadAnswer = QStringLiteral("the server's answer was not a station list");
inline const QString kDirectoryAddFailed = QStringLiteral("The station could not be added.");

// --- Station editor -----------------------------------------------------------------------------
inline const QString kEditorAddCaption = QStringLiteral("Add a Station");
inline const QString kEditorEditCaption = QStringLiteral("Edit the Station");
// Stored as a genre or country value when nothing else is chosen; kept as it stands.
inline const QString kNoneDefined = QStringLiteral(" None Defined");
inline const QString kNotFound = QStringLiteral(" Not Found");
inline const QString kAskAddStation = QStringLiteral("Would you like to add this Radio Station?");
inline const QString kAskSaveChanges = QStringLiteral("Save the changes made before exit?");
inline const QString kAskStreamUrlChanged =
    QStringLiteral("You have made changes to the Streaming URL.\n") +
    QStringLiteral("If the URL is incorrect, it may render the station not usable.\n") +
    QStringLiteral("Leave the Streaming URL field empty for no modifications.\n\n") +
    QStringLiteral("Do you wish to save the changes?");

} // namespace quarvel::text
