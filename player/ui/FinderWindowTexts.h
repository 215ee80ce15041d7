#pragma once

// The station finder's and station editor's windows: captions, labels, list columns. What the
// finder and editor say and put on their changing buttons is in player/app/FinderTexts.h.

#include <QString>

namespace quarvel::text {

// --- Station finder -----------------------------------------------------------------------------
inline const QString kFinderCaption = QStringLiteral("Get your favorite radio stations");
inline const QString kFinderGroup = QStringLiteral("Find your Radio Stations or add your own");
inline const QString kFinderHowTo =
    QStringLiteral("Select how you wish to search for radio stations,\neither by Country or Genre:");
inline const QString kFinderRefine =
    QStringLiteral("You can select the State and/or City to refine your search:");
inline const QString kFinderCountry = QStringLiteral("Country");
inline const QString kFinderGenre = QStringLiteral("Genre");
inline const QString kAddNewStation = QStringLiteral("Add new Station");
inline const QString kEditThisStation = QStringLiteral("Edit this Station");
inline const QString kDeleteThisStation = QStringLiteral("Delete this Station");
inline const QString kClose = QStringLiteral("Close");
inline const QString kFetchingStation = QStringLiteral("Fetching Station...Please wait...");
inline const QString kFinderColumnId = QStringLiteral("ID");
inline const QString kFinderColumnName = QStringLiteral("Name.");
inline const QString kFinderColumnFreq = QStringLiteral("Freq.");
inline const QString kFinderColumnGenre = QStringLiteral("Genre");
inline const QString kFinderColumnCountry = QStringLiteral("Country");
inline const QString kFinderColumnState = QStringLiteral("State");
inline const QString kFinderColumnCity = QStringLiteral("City");
inline const QString kFinderColumnOnPlaylist = QStringLiteral("On Playlist");
inline const QString kYes = QStringLiteral("Yes");
inline const QString kFinderStationList = QStringLiteral("Stations");
inline const QString kFinderStateBox = QStringLiteral("State");
inline const QString kFinderCityBox = QStringLiteral("City");
inline const QString kFinderChoiceBox = QStringLiteral("Country or Genre");
inline const QString kFinderSearchLabel = QStringLiteral("Name:");
inline const QString kFinderSearchField = QStringLiteral("Search stations");
inline const QString kFinderSearchHint = QStringLiteral("Part of a station name");
inline const QString kFinderSearchButton = QStringLiteral("Search");
inline const QString kFinderOnline = QStringLiteral("Search online (radio-browser.info)");
inline const QString kFinderSearchNote = QStringLiteral("Search");
inline const QString kFinderColumnCodec = QStringLiteral("Codec");
inline const QString kFinderColumnBitrate = QStringLiteral("Bitrate");
inline const QString kFinderColumnCheck = QStringLiteral("Last check");
inline const QString kFinderBitrate = QStringLiteral("%1 kbit/s");
inline const QString kFinderCheckOk = QStringLiteral("OK");
inline const QString kFinderCheckFailed = QStringLiteral("failed");

// --- Station editor -----------------------------------------------------------------------------
inline const QString kEditorCaption = QStringLiteral("Add/Edit Station Details");
inline const QString kEditorGroup = QStringLiteral("Station Details");
inline const QString kLabelStationName = QStringLiteral("Station Name: (Req)");
inline const QString kLabelFrequency = QStringLiteral("Frequency:");
inline const QString kLabelGenreOne = QStringLiteral("Genre 1: (Req)");
inline const QString kLabelGenreTwo = QStringLiteral("Genre 2: ");
inline const QString kLabelGenreThree = QStringLiteral("Genre 3");
inline const QString kLabelStationUrl = QStringLiteral("Station URL");
inline const QString kLabelStreamUrl = QStringLiteral("Streaming URL (Req)");
inline const QString kLabelStreamFormat = QStringLiteral("Stream Format (Req)");
inline const QString kLabelLanguageOne = QStringLiteral("Language One (Req)");
inline const QString kLabelLanguageTwo = QStringLiteral("Language Two");
inline const QString kLabelCountry = QStringLiteral("Country (Req)");
inline const QString kLabelState = QStringLiteral("State");
inline const QString kLabelCity = QStringLiteral("City");
inline const QString kLabelComments = QStringLiteral("User Comments");
inline const QString kSave = QStringLiteral("Save");

} // namespace quarvel::text
