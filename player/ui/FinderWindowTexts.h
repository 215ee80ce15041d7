/*
 * Holds the station finder's and editor's window texts as UiText constants. QT_TRANSLATE_NOOP only
 * marks each source string for the translation tools under the "Quarvel" context. The translation
 * is looked up where the text is used, so every source string here is also the key its translation
 * is found by.
 */
#pragma once

// The station finder's and station editor's windows: captions, labels, list columns. What the
// finder and editor say and put on their changing buttons is in player/app/FinderTexts.h.

#include "platform/UiText.h"

#include <QString>

namespace quarvel::text {

// --- Station finder -----------------------------------------------------------------------------
inline constexpr UiText kFinderCaption{QT_TRANSLATE_NOOP("Quarvel", "Get your favorite radio stations")};
// Serves as the group box's title and as its accessible name.
inline constexpr UiText kFinderGroup{
    QT_TRANSLATE_NOOP("Quarvel", "Find your Radio Stations or add your own")};
// The explicit \n splits the label into two lines; a translation carries its own line break.
inline constexpr UiText kFinderHowTo{QT_TRANSLATE_NOOP(
    "Quarvel", "Select how you wish to search for radio stations,\neither by Country or Genre:")};
// Shown in a word-wrapping label of fixed width, so a longer translation only takes more lines.
inline constexpr UiText kFinderRefine{
    QT_TRANSLATE_NOOP("Quarvel", "You can select the State and/or City to refine your search:")};
// The finder puts "&" in front of it, so the first letter of the translation becomes the radio
// button's shortcut. It has the same source text and context as kFinderColumnCountry, so both
// share one translation.
inline constexpr UiText kFinderCountry{QT_TRANSLATE_NOOP("Quarvel", "Country")};
// Shares one translation with kFinderColumnGenre, as the source text and context are the same; its
// "&" prefix is added by the finder.
inline constexpr UiText kFinderGenre{QT_TRANSLATE_NOOP("Quarvel", "Genre")};
// The finder widens each of these buttons to fit its translated text, with a minimum width.
inline constexpr UiText kAddNewStation{QT_TRANSLATE_NOOP("Quarvel", "Add new Station")};
inline constexpr UiText kEditThisStation{QT_TRANSLATE_NOOP("Quarvel", "Edit this Station")};
inline constexpr UiText kDeleteThisStation{QT_TRANSLATE_NOOP("Quarvel", "Delete this Station")};
// Labels the default button, which is the only way the finder window closes.
inline constexpr UiText kClose{QT_TRANSLATE_NOOP("Quarvel", "Close")};
// Shown in a label that stays hidden until the finder shows it.
inline constexpr UiText kFetchingStation{QT_TRANSLATE_NOOP("Quarvel", "Fetching Station...Please wait...")};
inline constexpr UiText kFinderColumnId{QT_TRANSLATE_NOOP("Quarvel", "ID")};
// The trailing period is part of both the shown header and the source string that translators see.
inline constexpr UiText kFinderColumnName{QT_TRANSLATE_NOOP("Quarvel", "Name.")};
inline constexpr UiText kFinderColumnFreq{QT_TRANSLATE_NOOP("Quarvel", "Freq.")};
inline constexpr UiText kFinderColumnGenre{QT_TRANSLATE_NOOP("Quarvel", "Genre")};
inline constexpr UiText kFinderColumnCountry{QT_TRANSLATE_NOOP("Quarvel", "Country")};
inline constexpr UiText kFinderColumnState{QT_TRANSLATE_NOOP("Quarvel", "State")};
inline constexpr UiText kFinderColumnCity{QT_TRANSLATE_NOOP("Quarvel", "City")};
inline constexpr UiText kFinderColumnOnPlaylist{QT_TRANSLATE_NOOP("Quarvel", "On Playlist")};
inline constexpr UiText kYes{QT_TRANSLATE_NOOP("Quarvel", "Yes")};
// This and the next three are accessible names only; they are never shown as text.
inline constexpr UiText kFinderStationList{QT_TRANSLATE_NOOP("Quarvel", "Stations")};
inline constexpr UiText kFinderStateBox{QT_TRANSLATE_NOOP("Quarvel", "State")};
inline constexpr UiText kFinderCityBox{QT_TRANSLATE_NOOP("Quarvel", "City")};
inline constexpr UiText kFinderChoiceBox{QT_TRANSLATE_NOOP("Quarvel", "Country or Genre")};
// The finder prefixes "&" and makes this label the search field's buddy, so its shortcut moves the
// focus into the field.
inline constexpr UiText kFinderSearchLabel{QT_TRANSLATE_NOOP("Quarvel", "Name:")};
inline constexpr UiText kFinderSearchField{QT_TRANSLATE_NOOP("Quarvel", "Search stations")};
// Shown as placeholder text while the search field is empty.
inline constexpr UiText kFinderSearchHint{QT_TRANSLATE_NOOP("Quarvel", "Part of a station name")};
inline constexpr UiText kFinderSearchButton{QT_TRANSLATE_NOOP("Quarvel", "Search")};
// The service's name stays part of the text a translation gives.
inline constexpr UiText kFinderOnline{QT_TRANSLATE_NOOP("Quarvel", "Search online (radio-browser.info)")};
// Same source text as kFinderSearchButton, so both share one translation. Here it is the
// accessible name of a note label whose visible text is set elsewhere.
inline constexpr UiText kFinderSearchNote{QT_TRANSLATE_NOOP("Quarvel", "Search")};
inline constexpr UiText kFinderColumnCodec{QT_TRANSLATE_NOOP("Quarvel", "Codec")};
inline constexpr UiText kFinderColumnBitrate{QT_TRANSLATE_NOOP("Quarvel", "Bitrate")};
inline constexpr UiText kFinderColumnCheck{QT_TRANSLATE_NOOP("Quarvel", "Last check")};
// A translation must keep %1, which is where the number goes.
inline constexpr UiText kFinderBitrate{QT_TRANSLATE_NOOP("Quarvel", "%1 kbit/s")};
// A state, not the button: some languages say them differently.
inline constexpr UiText kFinderCheckOk = QT_TRANSLATE_NOOP3("Quarvel", "OK", "the station's last check");
inline constexpr UiText kFinderCheckFailed{QT_TRANSLATE_NOOP("Quarvel", "failed")};

// --- Station editor -----------------------------------------------------------------------------
inline constexpr UiText kEditorCaption{QT_TRANSLATE_NOOP("Quarvel", "Add/Edit Station Details")};
inline constexpr UiText kEditorGroup{QT_TRANSLATE_NOOP("Quarvel", "Station Details")};
// "(Req)" marks a required field in the label text itself.
inline constexpr UiText kLabelStationName{QT_TRANSLATE_NOOP("Quarvel", "Station Name: (Req)")};
inline constexpr UiText kLabelFrequency{QT_TRANSLATE_NOOP("Quarvel", "Frequency:")};
inline constexpr UiText kLabelGenreOne{QT_TRANSLATE_NOOP("Quarvel", "Genre 1: (Req)")};
// The trailing space belongs to the source string that a translation is keyed on.
inline constexpr UiText kLabelGenreTwo{QT_TRANSLATE_NOOP("Quarvel", "Genre 2: ")};
inline constexpr UiText kLabelGenreThree{QT_TRANSLATE_NOOP("Quarvel", "Genre 3")};
inline constexpr UiText kLabelStationUrl{QT_TRANSLATE_NOOP("Quarvel", "Station URL")};
inline constexpr UiText kLabelStreamUrl{QT_TRANSLATE_NOOP("Quarvel", "Streaming URL (Req)")};
inline constexpr UiText kLabelStreamFormat{QT_TRANSLATE_NOOP("Quarvel", "Stream Format (Req)")};
inline constexpr UiText kLabelLanguageOne{QT_TRANSLATE_NOOP("Quarvel", "Language One (Req)")};
inline constexpr UiText kLabelLanguageTwo{QT_TRANSLATE_NOOP("Quarvel", "Language Two")};
inline constexpr UiText kLabelCountry{QT_TRANSLATE_NOOP("Quarvel", "Country (Req)")};
inline constexpr UiText kLabelState{QT_TRANSLATE_NOOP("Quarvel", "State")};
inline constexpr UiText kLabelCity{QT_TRANSLATE_NOOP("Quarvel", "City")};
inline constexpr UiText kLabelComments{QT_TRANSLATE_NOOP("Quarvel", "User Comments")};
inline constexpr UiText kSave{QT_TRANSLATE_NOOP("Quarvel", "Save")};

} // namespace quarvel::text
