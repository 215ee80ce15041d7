/*
 * Turns a station list exported from radio-browser, as JSON or CSV, into station records. Parse
 * decodes the bytes and hands the text to ParseJson or ParseCsv. Each of these reduces every entry
 * to a map from field name to text and feeds it, with its 1-based place in the file, to one
 * Builder. The Builder remembers each address and uuid it has accepted, so a repeat anywhere later
 * in the file is skipped, and it maps tags and countries onto the database's spelling through the
 * Lookups. A broken file is refused whole through Refuse, while a bad entry only lands in skipped;
 * FromEntry runs the same Builder on a single object.
 */
#include "StationListFile.h"

#include "AppTexts.h"
#include "CountryCodes.h"
#include "FinderTexts.h"
#include "ImportText.h"

#include "data/tool/CsvReader.h"
#include "stationdb/StationDbTexts.h"
#include "stationdb/UserStation.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace quarvel::stationlist {

namespace {

// One entry's fields by radio-browser's names.
using Fields = QHash<QString, QString>;

// Use one Builder per file, because its address and uuid sets decide what counts as a duplicate;
// call Take once, after the last Add.
class Builder {
public:
    // Both tables are keyed in lower case so that matching ignores case, while the value keeps the
    // database's spelling; of two names that differ only in case, the later one wins.
    explicit Builder(const Lookups &lookups) {
        for (const QString &genre : lookups.genres) {
            m_genres.insert(genre.toLower(), genre);
        }
        for (const QString &country : lookups.countries) {
            m_countries.insert(country.toLower(), country);
        }
    }

    // Either appends a station, with its number at the same index in numbers, or appends the
    // number to skipped with the reason.
    void Add(int number, const Fields &fields) {
        // url_resolved is preferred; url is used only when url_resolved is missing or blank after
        // trimming.
        QString address = fields.value(QStringLiteral("url_resolved")).trimmed();
        if (address.isEmpty()) {
            address = fields.value(QStringLiteral("url")).trimmed();
        }
        // An address that fails the check skips the entry before it is counted for duplicates.
        if (const QString problem = import::AddressProblem(address); !problem.isEmpty()) {
            m_parsed.skipped.append({number, problem});
            return;
        }
        // The directory lists a station once under its uuid, whatever addresses it gives it over time.
        const QString uuid = fields.value(QStringLiteral("stationuuid")).trimmed();
        // Entries 1 and 3 with the same stationuuid but different addresses: 3 is skipped as a
        // duplicate. An empty uuid never makes a duplicate, but the address alone still can.
        if (m_addresses.contains(address) || (!uuid.isEmpty() && m_uuids.contains(uuid))) {
            m_parsed.skipped.append({number, text::kImportDuplicate});
            return;
        }
        // These are recorded only after the checks pass, so a skipped entry never blocks a later
        // one.
        m_addresses.insert(address);
        if (!uuid.isEmpty()) {
            m_uuids.insert(uuid);
        }

        CRadioSet station;
        station.StationName = import::FieldText(fields.value(QStringLiteral("name")));
        if (station.StationName.isEmpty()) {
            station.StationName = address; // the editor needs a name; the address is one
        }
        station.StreamURL = address;
        const QString homepage = fields.value(QStringLiteral("homepage")).trimmed();
        // The homepage is kept only when it passes the same address check as the stream; otherwise
        // it is left empty.
        station.StationURL = import::AddressProblem(homepage).isEmpty() ? homepage : QString();
        const QStringList genres = Genres(fields.value(QStringLiteral("tags")));
        // value() fills missing places with kNoneDefined: tags that name a single known genre give
        // GenreOne that genre and the other two kNoneDefined.
        station.GenreOne = genres.value(0, text::kNoneDefined);
        station.GenreTwo = genres.value(1, text::kNoneDefined);
        station.GenreThree = genres.value(2, text::kNoneDefined);
        station.Country =
            Country(fields.value(QStringLiteral("countrycode")), fields.value(QStringLiteral("country")));
        station.State = import::FieldText(fields.value(QStringLiteral("state")));
        // Empty pieces are dropped, so "german,,english" gives two languages; a third and any
        // later ones are ignored.
        const QStringList languages =
            fields.value(QStringLiteral("language")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        station.LanguageOne = import::FieldText(languages.value(0));
        station.LanguageTwo = import::FieldText(languages.value(1));
        // The entry's own codec or bitrate does not matter: every station gets this format and is
        // made active.
        station.StreamFormat = text::kStreamFormatWmp;
        station.Active = 1;
        MarkUserStation(station);
        SetDirectoryUuid(station, import::FieldText(fields.value(QStringLiteral("stationuuid")).trimmed()));
        // stations and numbers grow together, so index i of one belongs to index i of the other.
        m_parsed.stations.append(std::move(station));
        m_parsed.numbers.append(number);
    }

    Parsed Take() { return std::move(m_parsed); }

private:
    // The first three tags that name a genre the database knows, in its spelling.
    QStringList Genres(const QString &tags) const {
        QStringList genres;
        // Each tag is trimmed and lowered before lookup. With Rock, Pop, Jazz and News known,
        // "Rock, pop,rock,xyz,jazz,news" gives Rock, Pop, Jazz: the repeat and the unknown tag are
        // passed over, and the loop stops at three.
        for (const QString &tag : tags.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString genre = m_genres.value(tag.trimmed().toLower());
            if (!genre.isEmpty() && !genres.contains(genre)) {
                genres.append(genre);
                if (genres.size() == 3) {
                    break;
                }
            }
        }
        return genres;
    }

    // The database's spelling of the country the code or the name gives; a country the database
    // does not know (Kosovo, "XK", has no ISO code of its own) keeps the list's name, and the
    // import adds it to the Country table.
    QString Country(const QString &code, const QString &name) const {
        // The order of tries is: the code's name in the database's spelling, then the list's name
        // in the database's spelling, then the list's name as given and simplified, then the
        // code's name unchanged, which may be empty.
        const QString known = CountryNameForCode(code);
        QString country = m_countries.value(known.toLower());
        if (country.isEmpty()) {
            country = m_countries.value(name.trimmed().toLower());
        }
        if (country.isEmpty()) {
            country = import::FieldText(name).simplified();
        }
        return country.isEmpty() ? known : country;
    }

    // Both tables map a lower-case name to the database's spelling.
    QHash<QString, QString> m_genres;
    QHash<QString, QString> m_countries;
    // Addresses and uuids already accepted in this file.
    QSet<QString> m_addresses;
    QSet<QString> m_uuids;
    Parsed m_parsed;
};

// Refused results carry only the error, with no stations, numbers or skipped entries.
Parsed Refuse(const QString &error) {
    Parsed parsed;
    parsed.error = error;
    return parsed;
}

// Numbers are written with QString::number, so 128.0 becomes "128". Booleans, null, arrays and
// objects become empty, and Add treats them like missing fields.
QString ValueText(const QJsonValue &value) {
    if (value.isString()) {
        return value.toString();
    }
    if (value.isDouble()) {
        return QString::number(value.toDouble());
    }
    return {};
}

Fields FieldsOf(const QJsonObject &object) {
    Fields fields;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        fields.insert(it.key(), ValueText(it.value()));
    }
    return fields;
}

// Parse errors report Qt's message and the byte offset. A top level that is not an array is
// refused, as is any element that is not an object, even when earlier entries were already built.
Parsed ParseJson(const QString &text, const Lookups &lookups) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        return Refuse(text::kImportBadJson.arg(error.errorString()).arg(error.offset));
    }
    if (!document.isArray()) {
        return Refuse(text::kImportNotFormat.arg(QStringLiteral("radio-browser JSON")));
    }
    Builder builder(lookups);
    const QJsonArray entries = document.array();
    int number = 0;
    for (const QJsonValue entry : entries) {
        // number counts every array element, so it is the entry's 1-based place in the array.
        ++number;
        if (!entry.isObject()) {
            return Refuse(text::kImportNotFormat.arg(QStringLiteral("radio-browser JSON")));
        }
        builder.Add(number, FieldsOf(entry.toObject()));
    }
    return builder.Take();
}

Parsed ParseCsv(const QString &text, const Lookups &lookups) {
    catalogue::CsvTable table;
    QString error;
    if (!catalogue::ParseCsv(text, table, error)) {
        return Refuse(text::kImportNotFormat.arg(QStringLiteral("CSV")) + QStringLiteral(" (") + error +
                      QLatin1Char(')'));
    }
    // A header without url or url_resolved, or without name, is refused before any row is read.
    const bool hasAddress =
        table.header.contains(QStringLiteral("url")) || table.header.contains(QStringLiteral("url_resolved"));
    if (!hasAddress || !table.header.contains(QStringLiteral("name"))) {
        return Refuse(text::kImportNotFormat.arg(QStringLiteral("radio-browser CSV")));
    }
    Builder builder(lookups);
    int number = 0;
    for (const catalogue::CsvRow &row : std::as_const(table.rows)) {
        Fields fields;
        // Cells pair with header names by position, up to the shorter of the two. A short row
        // leaves the later fields missing and extra cells are dropped; when a name repeats in the
        // header, the later column wins.
        for (qsizetype column = 0; column < table.header.size() && column < row.fields.size(); ++column) {
            fields.insert(table.header.at(column), row.fields.at(column));
        }
        // Data rows are numbered from 1; the header row is not counted.
        builder.Add(++number, fields);
    }
    return builder.Take();
}

} // namespace

// The ending is matched without regard to case, so "list.JSON" gives Json and "list.txt" gives
// none.
std::optional<Format> FormatOf(const QString &path) {
    if (path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)) {
        return Format::Json;
    }
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
        return Format::Csv;
    }
    return std::nullopt;
}

// A fresh Builder means no duplicate check against other entries, so the only way to get none is
// an address that fails the check.
std::optional<CRadioSet> FromEntry(const QJsonObject &entry, const Lookups &lookups) {
    Builder builder(lookups);
    builder.Add(1, FieldsOf(entry));
    Parsed parsed = builder.Take();
    if (parsed.stations.isEmpty()) {
        return std::nullopt;
    }
    return parsed.stations.takeFirst();
}

Parsed Parse(Format format, const QByteArray &bytes, const Lookups &lookups) {
    QString text;
    QString error;
    if (!import::DecodeText(bytes, text, error)) {
        return Refuse(error);
    }
    // Any format other than Json is read as CSV.
    Parsed parsed = format == Format::Json ? ParseJson(text, lookups) : ParseCsv(text, lookups);
    // Only a readable file with no entries at all, such as an empty array or a header with no
    // rows, is refused here. A file whose entries were all skipped is returned, with skipped
    // listing them.
    if (parsed.error.isEmpty() && parsed.stations.isEmpty() && parsed.skipped.isEmpty()) {
        return Refuse(text::kImportNoEntries);
    }
    return parsed;
}

} // namespace quarvel::stationlist
