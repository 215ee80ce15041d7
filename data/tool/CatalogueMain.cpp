// quarvel_catalogue: builds station database files from the catalogue sources.
//
//   quarvel_catalogue build --sources DIR --version N --output FILE
//       the shipped catalogue from DIR/countries.csv, DIR/genres.csv and DIR/stations.csv
//   quarvel_catalogue synthetic --sources DIR --count N [--seed S] --version N --output FILE
//       a made-up catalogue of N stations for benchmarks (countries and genres from DIR)
//   quarvel_catalogue countries --iso-json FILE --output FILE
//       regenerates countries.csv from Debian's iso-codes

#include "CatalogueSources.h"
#include "SyntheticCatalogue.h"

#include "stationdb/CatalogueWriter.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <cstdio>

namespace {

using namespace quarvel;
using namespace quarvel::catalogue;

// Returns 1 so that main can pass the result straight back as the exit code.
int Fail(const QString &message) {
    std::fprintf(stderr, "quarvel_catalogue: %s\n", qPrintable(message));
    return 1;
}

// --name value pairs after the mode.
QHash<QString, QString> Options(const QStringList &arguments) {
    QHash<QString, QString> options;
    // The scan starts at index 2, after the program name and the mode, and takes the arguments two
    // at a time as name and value. A repeated name keeps its last value, and a final name without
    // a value is dropped. For example, "build --output x.dat --sources" yields only --output.
    for (qsizetype i = 2; i + 1 < arguments.size(); i += 2) {
        options.insert(arguments[i], arguments[i + 1]);
    }
    return options;
}

// The writer calls run in order: countries, genres, stations, version, then Finish. Because of the
// && short-circuit, no writer call follows the first failure, so ErrorText describes that failure.
int Write(const QString &output, const CatalogueSources &sources, qint32 version) {
    CatalogueWriter writer;
    bool ok = writer.Create(output);
    for (const QString &country : sources.countries) {
        ok = ok && writer.AddCountry(country);
    }
    for (const QString &genre : sources.genres) {
        ok = ok && writer.AddGenre(genre);
    }
    for (const CRadioSet &station : sources.stations) {
        ok = ok && writer.AddStation(station);
    }
    ok = ok && writer.AddVersion(version) && writer.Finish();
    if (!ok) {
        return Fail(output + QStringLiteral(": ") + writer.ErrorText());
    }
    // Countries are counted from the stations themselves, so listed countries that have no
    // stations are not counted.
    QSet<QString> countries;
    for (const CRadioSet &station : sources.stations) {
        countries.insert(station.Country);
    }
    std::printf("%s: %lld stations from %lld countries, %lld genres, version %d\n", qPrintable(output),
                static_cast<long long>(sources.stations.size()), static_cast<long long>(countries.size()),
                static_cast<long long>(sources.genres.size()), version);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString mode = arguments.value(1);
    const QHash<QString, QString> options = Options(arguments);
    const QString output = options.value(QStringLiteral("--output"));
    // The output is checked before the mode, so every mode, unknown ones included, needs --output.
    if (output.isEmpty()) {
        return Fail(QStringLiteral("usage: quarvel_catalogue build|synthetic|countries ... --output FILE"));
    }

    // The countries mode needs neither --sources nor --version, so it is handled before they are
    // checked.
    if (mode == QLatin1String("countries")) {
        QString error;
        return WriteCountriesFromIso(options.value(QStringLiteral("--iso-json")), output, error)
                   ? 0
                   : Fail(error);
    }

    const QString sourceDir = options.value(QStringLiteral("--sources"));
    bool versionOk = false;
    // versionOk stays false when --version is missing or is not a whole number.
    const qint32 version = options.value(QStringLiteral("--version")).toInt(&versionOk);
    if (sourceDir.isEmpty() || !versionOk) {
        return Fail(QStringLiteral("--sources DIR and --version N are required"));
    }
    CatalogueSources sources;
    QString error;
    // The build and synthetic modes both need these two files; an unknown mode also passes through
    // here before it is rejected.
    if (!ReadCountriesAndGenres(sourceDir + QStringLiteral("/countries.csv"),
                                sourceDir + QStringLiteral("/genres.csv"), sources, error)) {
        return Fail(error);
    }

    if (mode == QLatin1String("build")) {
        QStringList errors;
        // Every line error found in stations.csv is reported, one per output line.
        if (!ReadStations(sourceDir + QStringLiteral("/stations.csv"), sources, errors)) {
            return Fail(errors.join(QLatin1Char('\n')));
        }
        return Write(output, sources, version);
    }
    if (mode == QLatin1String("synthetic")) {
        bool countOk = false;
        const int count = options.value(QStringLiteral("--count")).toInt(&countOk);
        // The seed defaults to 1 when --seed is not given.
        const quint32 seed = options.value(QStringLiteral("--seed"), QStringLiteral("1")).toUInt();
        if (!countOk || count <= 0) {
            return Fail(QStringLiteral("--count N is required"));
        }
        // The generated stations are drawn from the countries and genres just read from DIR.
        sources.stations = MakeSyntheticStations(count, sources.countries, sources.genres, seed);
        return Write(output, sources, version);
    }
    // An unknown mode reaches this line only when --sources, --version and both CSV files are
    // valid; otherwise one of the earlier errors is reported first.
    return Fail(QStringLiteral("unknown mode ") + mode);
}
