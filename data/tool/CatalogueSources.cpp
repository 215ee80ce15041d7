/*
 * Reads and checks the catalogue's CSV sources into one CatalogueSources, and writes the country
 * list from an ISO 3166-1 JSON file. Countries and genres must be read first, because ReadStations
 * checks each station's genres and country against those lists. ReadStarterPlaylist then looks
 * stations up by name among those ReadStations appended. The single-column readers stop at the
 * first fault and fill one error string. The station and playlist readers collect every fault in a
 * list, so one run reports them all.
 */
#include "CatalogueSources.h"

#include "CsvReader.h"

#include "stationdb/StationDbTexts.h"

#include <QCollator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace quarvel::catalogue {

namespace {

// Appends the trimmed values of one named column to `values` and rejects the whole file at the
// first empty or repeated value. Values from earlier rows are already appended when that happens.
// For a column holding "Jazz" and then " Jazz ", the second row fails as repeated, since trimming
// makes the two equal.
bool ReadColumn(const QString &path, const QString &column, QStringList &values, QString &error) {
    CsvTable table;
    if (!ReadCsvFile(path, table, error)) {
        return false;
    }
    // The column is found by header name rather than position, so the order of columns in the file
    // does not matter.
    const qsizetype index = table.header.indexOf(column);
    if (index < 0) {
        error = path + QStringLiteral(": no column ") + column;
        return false;
    }
    QSet<QString> seen;
    for (const CsvRow &row : std::as_const(table.rows)) {
        // ParseCsv has already made every row as long as the header, so `index` is in range for
        // each row.
        const QString value = row.fields[index].trimmed();
        if (value.isEmpty() || seen.contains(value)) {
            error = path + QStringLiteral(":%1: empty or repeated ").arg(row.line) + column;
            return false;
        }
        seen.insert(value);
        values.append(value);
    }
    return true;
}

} // namespace

bool ReadCountriesAndGenres(const QString &countriesPath, const QString &genresPath,
                            CatalogueSources &sources, QString &error) {
    // The && stops at the first failure, so a faulty countries file leaves the genres unread and
    // `error` describes only that one fault.
    return ReadColumn(countriesPath, QStringLiteral("CountryName"), sources.countries, error) &&
           ReadColumn(genresPath, QStringLiteral("GenreName"), sources.genres, error);
}

bool ReadStations(const QString &path, CatalogueSources &sources, QStringList &errors) {
    CsvTable table;
    QString error;
    if (!ReadCsvFile(path, table, error)) {
        errors.append(error);
        return false;
    }
    // The source columns, by header name; StreamFormat, Active and the rest are the same for every
    // shipped station and are set below.
    struct Column {
        // Header text in Latin-1, looked up in the file's header row.
        const char *name;
        // Member pointer into CRadioSet that receives this column's trimmed value.
        QString CRadioSet::*field;
        // When set, an empty value in any row is a fault.
        bool required;
        // Position of the column in the header, filled by the loop below; it is -1 until found.
        qsizetype index = -1;
    };
    Column columns[] = {
        {"Station Name", &CRadioSet::StationName, true},
        {"Frequency", &CRadioSet::Frequency, false},
        {"GenreOne", &CRadioSet::GenreOne, true},
        {"GenreTwo", &CRadioSet::GenreTwo, false},
        {"GenreThree", &CRadioSet::GenreThree, false},
        {"StationURL", &CRadioSet::StationURL, false},
        {"StreamURL", &CRadioSet::StreamURL, true},
        {"City", &CRadioSet::City, false},
        {"State", &CRadioSet::State, false},
        {"Country", &CRadioSet::Country, true},
        {"LanguageOne", &CRadioSet::LanguageOne, false},
        {"LanguageTwo", &CRadioSet::LanguageTwo, false},
    };
    // Every column is looked up before stopping, so one run lists all missing headers instead of
    // only the first.
    for (Column &column : columns) {
        column.index = table.header.indexOf(QString::fromLatin1(column.name));
        if (column.index < 0) {
            errors.append(path + QStringLiteral(": no column ") + QString::fromLatin1(column.name));
        }
    }
    // No rows are read when any header is missing, because a -1 index would then be used to read
    // fields.
    if (!errors.isEmpty()) {
        return false;
    }

    // Sets built from the lists read earlier make each genre and country check a hash lookup. If
    // `sources` holds no countries or genres, every non-empty genre and country is reported.
    const QSet<QString> countries(sources.countries.cbegin(), sources.countries.cend());
    const QSet<QString> genres(sources.genres.cbegin(), sources.genres.cend());
    // Stream addresses seen in earlier rows, used to catch a station listed twice.
    QSet<QString> streams;
    for (const CsvRow &row : std::as_const(table.rows)) {
        const QString where = path + QStringLiteral(":%1: ").arg(row.line);
        CRadioSet station;
        for (const Column &column : columns) {
            // Every column is still copied into the station after a fault, so the later checks on
            // this row still run and report their own faults.
            const QString value = row.fields[column.index].trimmed();
            if (column.required && value.isEmpty()) {
                errors.append(where + QString::fromLatin1(column.name) + QStringLiteral(" is empty"));
            }
            station.*column.field = value;
        }
        // The second and third genres are checked only when present; an empty GenreOne was already
        // reported as a required column.
        for (const QString *genre : {&station.GenreOne, &station.GenreTwo, &station.GenreThree}) {
            if (!genre->isEmpty() && !genres.contains(*genre)) {
                errors.append(where + QStringLiteral("genre \"") + *genre +
                              QStringLiteral("\" is not in the genre list"));
            }
        }
        if (!station.Country.isEmpty() && !countries.contains(station.Country)) {
            errors.append(where + QStringLiteral("country \"") + station.Country +
                          QStringLiteral("\" is not in the country list"));
        }
        for (const QString *address : {&station.StreamURL, &station.StationURL}) {
            if (!address->isEmpty() && !address->startsWith(QLatin1String("http://")) &&
                !address->startsWith(QLatin1String("https://"))) {
                errors.append(where + QStringLiteral("not an http(s) address: ") + *address);
            }
        }
        // The address is inserted after the check, so the second and later rows with one stream
        // address are reported and the first is not.
        if (streams.contains(station.StreamURL)) {
            errors.append(where + QStringLiteral("stream address listed twice: ") + station.StreamURL);
        }
        streams.insert(station.StreamURL);
        // "WMP" means "playable by the player's stream reader": every shipped station is.
        station.StreamFormat = text::kStreamFormatWmp;
        station.Active = 1;
        // A row is appended even when it has faults, so callers must check the return value before
        // using `stations`.
        sources.stations.append(station);
    }
    return errors.isEmpty();
}

namespace {

// A field for countries.csv: quoted when it holds a comma or a quote.
QString CsvField(const QString &value) {
    // Example: Korea, Republic of is written as "Korea, Republic of"; a quote inside a name is
    // doubled within the outer quotes, which is how ParseCsv reads it back.
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"'))) {
        return value;
    }
    QString quoted = value;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

bool WriteCountriesFromIso(const QString &isoJsonPath, const QString &outputPath, QString &error) {
    QFile input(isoJsonPath);
    if (!input.open(QIODevice::ReadOnly)) {
        error = isoJsonPath + QStringLiteral(": ") + input.errorString();
        return false;
    }
    // Invalid JSON, a missing "3166-1" key and a value that is not an array all give an empty
    // array, and so the same error below.
    const QJsonArray entries =
        QJsonDocument::fromJson(input.readAll()).object().value(QStringLiteral("3166-1")).toArray();
    if (entries.isEmpty()) {
        error = isoJsonPath + QStringLiteral(": no 3166-1 entries");
        return false;
    }
    QList<std::pair<QString, QString>> countries; // name, alpha-2 code
    for (const auto &entry : entries) {
        const QJsonObject country = entry.toObject();
        // The common name is used where the entry has one, otherwise the official name; an entry
        // with neither gives an empty name.
        const QString common = country.value(QStringLiteral("common_name")).toString();
        countries.append({common.isEmpty() ? country.value(QStringLiteral("name")).toString() : common,
                          country.value(QStringLiteral("alpha_2")).toString()});
    }
    // Names are ordered by English collation, so accented names sort by their letters rather than
    // by code point. std::sort is not stable, so equal names may come out in any order.
    QCollator collator{QLocale(QLocale::English)};
    std::sort(countries.begin(), countries.end(),
              [&collator](const auto &a, const auto &b) { return collator.compare(a.first, b.first) < 0; });

    QFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = outputPath + QStringLiteral(": ") + output.errorString();
        return false;
    }
    // ParseCsv skips the leading '#' line, so the header row stays CountryName,Alpha2, which is
    // the column ReadColumn looks up.
    QByteArray text =
        "# Generated from Debian's iso-codes (iso_3166-1.json) by quarvel_catalogue countries.\n"
        "CountryName,Alpha2\n";
    for (const auto &[name, code] : countries) {
        text += (CsvField(name) + QLatin1Char(',') + code + QLatin1Char('\n')).toUtf8();
    }
    // A short write counts as a failure, and the truncated file may then hold only part of the
    // list.
    if (output.write(text) != text.size()) {
        error = outputPath + QStringLiteral(": ") + output.errorString();
        return false;
    }
    return true;
}

// Marks the stations named in `path`, one name per line, as the starter playlist and records their
// indexes in `sources.playlist` in file order. Blank lines and '#' lines are skipped, but
// lineNumber still counts them so that messages point at the right line.
bool ReadStarterPlaylist(const QString &path, CatalogueSources &sources, QStringList &errors) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        errors.append(path + QStringLiteral(": cannot be read"));
        return false;
    }
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString name = QString::fromUtf8(file.readLine()).trimmed();
        if (name.isEmpty() || name.startsWith(QLatin1Char('#'))) {
            continue;
        }
        qsizetype found = -1;
        // A linear search for the exact trimmed name; if two stations share a name, the first one
        // wins.
        for (qsizetype i = 0; i < sources.stations.size(); ++i) {
            if (sources.stations.at(i).StationName == name) {
                found = i;
                break;
            }
        }
        if (found < 0) {
            errors.append(
                QStringLiteral("%1:%2: no station named \"%3\"").arg(path).arg(lineNumber).arg(name));
        } else if (sources.playlist.contains(found)) {
            errors.append(
                QStringLiteral("%1:%2: \"%3\" is on the playlist twice").arg(path).arg(lineNumber).arg(name));
        } else {
            sources.stations[found].Playlist = 1;
            sources.playlist.append(found);
        }
    }
    return errors.isEmpty();
}

} // namespace quarvel::catalogue
