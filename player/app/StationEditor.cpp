#include "StationEditor.h"

#include "FinderTexts.h"
#include "StationAccess.h"
#include "StationFinder.h"

#include "stationdb/StationDbTexts.h"
#include "stationdb/UserStation.h"

namespace quarvel {

StationEditor::StationEditor(StationAccess &stations, qint32 radioId)
    : m_stations(stations)
    , m_radioId(radioId)
    , m_formats{text::kStreamFormatWmp} {}

void StationEditor::Load() {
    QStringList genres;
    m_stations.GetGenres(genres);
    m_genres = PromptedList(text::kNoneDefined, genres);
    QStringList countries;
    m_stations.GetCountries(countries);
    m_countries = PromptedList(text::kNotFound, countries);

    m_fields = {};
    m_fields.genreOne = m_fields.genreTwo = m_fields.genreThree = m_genres.constFirst();
    m_fields.streamFormat = m_formats.constFirst();
    m_fields.country = m_countries.constFirst();
    if (IsAddMode()) {
        return;
    }
    CRadioSet station;
    m_stations.GetStation(m_radioId, station);
    m_fields.stationName = station.StationName;
    m_fields.frequency = station.Frequency;
    m_fields.genreOne = MatchItem(m_genres, station.GenreOne);
    m_fields.genreTwo = MatchItem(m_genres, station.GenreTwo);
    m_fields.genreThree = MatchItem(m_genres, station.GenreThree);
    m_fields.stationUrl = station.StationURL;
    m_fields.streamFormat = MatchItem(m_formats, station.StreamFormat);
    m_fields.languageOne = station.LanguageOne;
    m_fields.languageTwo = station.LanguageTwo;
    m_fields.country = MatchItem(m_countries, station.Country);
    m_fields.state = station.State;
    m_fields.city = station.City;
    m_fields.comments = station.Comments;
    // The address is kept apart: an empty Streaming URL field means "leave it as it is".
    m_storedStreamUrl = station.StreamURL;
    m_playlist = station.Playlist;
    m_active = station.Active;
    m_ranking = station.Ranking;
    m_popularity = station.Popularity;
    m_userStation = IsUserStation(station);
    // The catalogue's addresses stay hidden; a station the user added shows the address they gave.
    if (m_userStation) {
        m_fields.streamUrl = station.StreamURL;
    }
    m_directoryUuid = DirectoryUuid(station);
}

QString StationEditor::Caption() const {
    return IsAddMode() ? text::kEditorAddCaption : text::kEditorEditCaption;
}

QString StationEditor::MatchItem(const QStringList &items, const QString &value) {
    for (const QString &item : items) {
        if (item.compare(value, Qt::CaseInsensitive) == 0) {
            return item;
        }
    }
    return items.value(0);
}

bool StationEditor::Valid(const StationFields &fields, bool addMode) {
    return !fields.stationName.isEmpty() && !fields.genreOne.isEmpty() &&
           fields.genreOne.compare(text::kNoneDefined, Qt::CaseInsensitive) != 0 &&
           (!addMode || !fields.streamUrl.isEmpty()) && !fields.streamFormat.isEmpty() &&
           !fields.languageOne.isEmpty() && !fields.country.isEmpty() &&
           fields.country.compare(text::kNotFound, Qt::CaseInsensitive) != 0;
}

void StationEditor::Change(const StationFields &fields) {
    m_modified = true;
    m_fields = fields;
    m_saveEnabled = Valid(m_fields, IsAddMode());
}

QString StationEditor::SaveQuestion() const {
    if (!m_modified) {
        return {};
    }
    if (IsAddMode()) {
        return text::kAskAddStation;
    }
    const bool addressKept = m_fields.streamUrl.isEmpty() || m_fields.streamUrl == m_storedStreamUrl;
    return addressKept ? text::kAskSaveChanges : text::kAskStreamUrlChanged;
}

CRadioSet StationEditor::Record() const {
    // A fresh record: the reserve columns are stored empty, also over a station's old values,
    // except for the mark of a station the user added and its directory uuid. Without the mark the
    // next database update would take the station for a catalogue one and drop it; without the
    // uuid the directory's search would offer it to be added a second time.
    CRadioSet station;
    if (!IsAddMode()) {
        station.RadioID = m_radioId;
    }
    station.StationName = m_fields.stationName;
    station.Frequency = m_fields.frequency;
    station.GenreOne = m_fields.genreOne;
    station.GenreTwo = m_fields.genreTwo;
    station.GenreThree = m_fields.genreThree;
    station.StationURL = m_fields.stationUrl;
    station.StreamFormat = m_fields.streamFormat;
    station.LanguageOne = m_fields.languageOne;
    station.LanguageTwo = m_fields.languageTwo;
    station.Country = m_fields.country;
    station.State = m_fields.state;
    station.City = m_fields.city;
    station.Comments = m_fields.comments;
    station.StreamURL = IsAddMode() || !m_fields.streamUrl.isEmpty() ? m_fields.streamUrl : m_storedStreamUrl;
    station.Playlist = m_playlist;
    station.Active = m_active;
    station.Ranking = m_ranking;
    station.Popularity = m_popularity;
    if (IsAddMode() || m_userStation) {
        MarkUserStation(station);
        SetDirectoryUuid(station, m_directoryUuid);
    }
    return station;
}

DatabaseResult StationEditor::Save() {
    return IsAddMode() ? m_stations.AddStation(Record()) : m_stations.UpdateStation(Record());
}

} // namespace quarvel
