// A radio-browser JSON export of 10,000 stations, as the menu and `quarvel --import-stations`
// read it: decoded, checked, turned into station records and added in one transaction to a copy
// of the 50,000-station synthetic catalogue (so every address is also checked against those).

#include "player/app/StationImport.h"
#include "player/app/StationListFile.h"
#include "stationdb/StationDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace quarvel;

// Entries shaped like the real export: every field it carries, most of them unused by the import.
QByteArray RadioBrowserJson(int count) {
    // The five tag strings are picked by i % 5, so in a 10,000-entry export each one appears on
    // 2,000 entries.
    static const char *const kTags[] = {"jazz,smooth jazz", "rock,classic rock,80s", "news,talk",
                                        "pop,top 40,hits", "electronic,dance,house"};
    // Country codes cycle by i % 6, so entry 7 gets "US" (7 % 6 = 1) and each code covers one
    // sixth of the entries.
    static const char *const kCodes[] = {"DE", "US", "NO", "CI", "BR", "ZZ"};
    QJsonArray entries;
    for (int i = 0; i < count; ++i) {
        QJsonObject entry;
        entry.insert(QStringLiteral("changeuuid"), QStringLiteral("0000-%1").arg(i));
        entry.insert(QStringLiteral("stationuuid"), QStringLiteral("1111-%1").arg(i));
        entry.insert(QStringLiteral("name"), QStringLiteral("Imported Station %1").arg(i));
        // Both addresses embed the entry index, so no two entries in the export share a stream
        // address.
        entry.insert(QStringLiteral("url"), QStringLiteral("http://127.0.0.1:8000/listen/%1.pls").arg(i));
        entry.insert(QStringLiteral("url_resolved"),
                     QStringLiteral("http://127.0.0.1:8000/stream/%1").arg(i));
        entry.insert(QStringLiteral("homepage"), QStringLiteral("https://station%1.example/").arg(i));
        entry.insert(QStringLiteral("favicon"), QStringLiteral("https://station%1.example/icon.png").arg(i));
        entry.insert(QStringLiteral("tags"), QString::fromLatin1(kTags[i % 5]));
        entry.insert(QStringLiteral("countrycode"), QString::fromLatin1(kCodes[i % 6]));
        entry.insert(QStringLiteral("state"), QStringLiteral("State %1").arg(i % 40));
        entry.insert(QStringLiteral("language"), QStringLiteral("english,german"));
        entry.insert(QStringLiteral("votes"), i % 1000);
        entry.insert(QStringLiteral("codec"), QStringLiteral("MP3"));
        entry.insert(QStringLiteral("bitrate"), 128);
        entries.append(entry);
    }
    // Compact output leaves out whitespace, so the file_MiB counter reports the smallest encoding
    // of these entries.
    return QJsonDocument(entries).toJson(QJsonDocument::Compact);
}

void ImportTenThousand(benchmark::State &state) {
    // The export is built once, outside the loop, so only decoding and importing are timed; range
    // 0 is the 10,000 given by Arg below.
    const QByteArray json = RadioBrowserJson(static_cast<int>(state.range(0)));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("quarvel.dat"));
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass starts from an untouched copy of the catalogue; reusing the file would make
        // the second pass meet the 10,000 stations the first one added.
        QFile::remove(path);
        if (!QFile::copy(QStringLiteral(QUARVEL_SYNTHETIC_DATABASE), path)) {
            std::fprintf(stderr, "cannot copy %s\n", QUARVEL_SYNTHETIC_DATABASE);
            std::exit(1);
        }
        StationDatabase database;
        if (database.Open(path) != kDbSuccess) {
            std::exit(1);
        }
        // Copying and opening the database are excluded from the timing; only the import is
        // measured.
        state.ResumeTiming();

        // The genre and country lookups are read inside the timed region, because the import reads
        // them from the database too.
        stationlist::Lookups lookups;
        database.GetGenres(lookups.genres);
        database.GetCountries(lookups.countries);
        stationlist::Parsed parsed = stationlist::Parse(stationlist::Format::Json, json, lookups);
        StationImport import(database, std::move(parsed.stations), StationImport::Target::Catalogue,
                             std::move(parsed.skipped), std::move(parsed.numbers));
        // The whole list goes through in a single Step of Total() entries; the || chain stops at
        // the first failing call and marks the run as failed.
        if (!import.Start() || !import.Step(import.Total()) || !import.Finish()) {
            state.SkipWithError("import failed");
        }
        // This is overwritten on every pass, so the counter shows the count from the last pass.
        added = import.Outcome().added;

        state.PauseTiming();
        // Closing is kept out of the timing, like opening.
        database.Close();
        state.ResumeTiming();
    }
    state.counters["added"] = added;
    // For example, 2,097,152 bytes of JSON show as 2.0.
    state.counters["file_MiB"] = static_cast<double>(json.size()) / (1024.0 * 1024.0);
}
// Exactly five passes, timed by wall clock because UseRealTime is set.
BENCHMARK(ImportTenThousand)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
