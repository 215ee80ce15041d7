#pragma once

// The catalogue as its source files describe it, read and checked before anything is written:
// every station needs a name, a primary genre, a stream address and a country, and its genres and
// country must be ones the catalogue offers.

#include "stationdb/CRadioSet.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quarvel::catalogue {

struct CatalogueSources {
    QStringList countries; // in the order of the Country table
    QStringList genres;    // in the order of the Genre table
    QList<CRadioSet> stations;
};

// Reads countries.csv (column CountryName) and genres.csv (column GenreName).
bool ReadCountriesAndGenres(const QString &countriesPath, const QString &genresPath,
                            CatalogueSources &sources, QString &error);

// Reads stations.csv by its header names and checks every row; all faults found are listed in
// `errors` (one per line, with the line number) and the result is false when there are any.
bool ReadStations(const QString &path, CatalogueSources &sources, QStringList &errors);

// Writes countries.csv from Debian's iso-codes file iso_3166-1.json: the everyday name where ISO
// gives one ("Bolivia" rather than "Bolivia, Plurinational State of"), sorted by name.
bool WriteCountriesFromIso(const QString &isoJsonPath, const QString &outputPath, QString &error);

} // namespace quarvel::catalogue
