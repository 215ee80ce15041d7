/*
 * Builds the finder tests' station database from a fixed seven-row table. Station turns a 1-based
 * radio id into a complete CRadioSet from its row. Build uses CatalogueWriter to write, in order,
 * the lookup countries and genres, every station, the given playlist entries and a version to
 * DatabasePath(), creating the folder first. All writer calls share one ok flag, so the first
 * failure skips every later call and Build returns an empty path, which the dialog fixture's Open
 * asserts against.
 */
#include "FinderFixture.h"

#include "platform/AppPaths.h"
#include "stationdb/CatalogueWriter.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace quarvel::testing {

namespace {

// One station's text columns, kept as UTF-8 literals so that names like "Côte d'Ivoire" and
// "Bouaké" survive into the database.
struct Row {
    const char *name;
    const char *genre;
    const char *country;
    const char *state;
    const char *city;
    const char *format;
};

// Row i belongs to radio id i + 1. Station and Build both rely on this, so a row added here
// becomes the next id.
constexpr std::array kRows{
    Row{"Alpha FM", "Jazz", "Norway", "Oslo", "Oslo", "WMP"},
    Row{"Bravo", "Rock", "Norway", "Oslo", "Fornebu", "WMP"},
    Row{"Charlie", "Jazz", "Norway", "Vestland", "Bergen", "MP3"},
    Row{"Echo", "Rock", "Sweden", "", "", "WMP"},
    Row{"Foxtrot", "Jazz", "Côte d'Ivoire", "Lagunes", "Abidjan", "WMP"},
    Row{"Golf", "Rock", "Côte d'Ivoire", "Lagunes", "Abidjan", "WMP"},
    Row{"Hotel", "Jazz", "Côte d'Ivoire", "Vallée du Bandama", "Bouaké", "WMP"},
};

} // namespace

CRadioSet FinderFixture::Station(qint32 radioId) {
    // An id outside 1..7 throws instead of reading past the table. Id 0 gives -1, which the cast
    // turns into a huge index that at() rejects.
    const Row &row = kRows.at(static_cast<std::size_t>(radioId - 1));
    CRadioSet station;
    station.RadioID = radioId;
    station.StationName = QString::fromUtf8(row.name);
    station.Frequency = QStringLiteral("9%1.1").arg(radioId);
    station.GenreOne = QString::fromUtf8(row.genre);
    station.Country = QString::fromUtf8(row.country);
    station.State = QString::fromUtf8(row.state);
    station.City = QString::fromUtf8(row.city);
    station.StreamFormat = QString::fromUtf8(row.format);
    station.StreamURL = QStringLiteral("http://127.0.0.1:9/%1").arg(radioId);
    station.LanguageOne = QStringLiteral("English");
    station.Active = 1;
    return station;
}

QString FinderFixture::Build(const PlaylistEntries &playlist) {
    const QString path = DatabasePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    CatalogueWriter writer;
    bool ok = writer.Create(path);
    // "NORWAY" and Denmark exist only in the Country table. No station row uses them.
    for (const char *country : {"Norway", "NORWAY", "Sweden", "Côte d'Ivoire", "Denmark"}) {
        ok = ok && writer.AddCountry(QString::fromUtf8(country));
    }
    for (const char *genre : {"Rock", "Jazz"}) {
        ok = ok && writer.AddGenre(QString::fromUtf8(genre));
    }
    for (qint32 id = 1; id <= static_cast<qint32>(kRows.size()); ++id) {
        CRadioSet station = Station(id);
        for (const CPlaylistSet &entry : playlist) {
            // Once any entry names this id the flag stays 1. For playlist ids {2, 5}, station 2 is
            // set by the first entry and keeps 1 through the second.
            station.Playlist = station.Playlist != 0 || entry.RadioID == id ? 1 : 0;
        }
        ok = ok && writer.AddStation(station);
    }
    for (const CPlaylistSet &entry : playlist) {
        ok = ok && writer.AddPlaylistEntry(entry);
    }
    ok = ok && writer.AddVersion(9);
    ok = ok && writer.Finish();
    return ok ? path : QString();
}

} // namespace quarvel::testing
