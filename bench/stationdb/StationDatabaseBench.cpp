// The station database under the station finder's heaviest use, on the synthetic catalogue
// (50,000 stations by default): the largest country, then its largest state and that state's
// largest city, fetching each shown station as the finder's list does; and a playlist of 100
// entries loaded, renumbered and saved.

#include "stationdb/StationDatabase.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace quarvel;

// The busiest country, state and city of the catalogue, found once.
struct Heaviest {
    QString country;
    QString state;
    QString city;
    RadioIdList countryIds;
    RadioIdList stateIds;
    RadioIdList cityIds;
};

class Catalogue {
public:
    static Catalogue &Get() {
        static Catalogue catalogue;
        return catalogue;
    }
    StationDatabase &Database() { return m_database; }
    const Heaviest &Path() const { return m_heaviest; }

private:
    Catalogue() {
        // A private copy: the benchmark writes playlists and holds the file exclusively.
        m_path = m_folder.path() + QStringLiteral("/quarvel.dat");
        if (!QFile::copy(QStringLiteral(QUARVEL_SYNTHETIC_DATABASE), m_path) ||
            m_database.Open(m_path) != kDbSuccess) {
            std::fprintf(stderr, "cannot open a copy of %s\n", QUARVEL_SYNTHETIC_DATABASE);
            std::exit(1);
        }
        QStringList countries;
        m_database.GetCountries(countries);
        for (const QString &country : std::as_const(countries)) {
            RadioIdList ids;
            m_database.FindByCountry(country, ids);
            if (ids.size() > m_heaviest.countryIds.size()) {
                m_heaviest.country = country;
                m_heaviest.countryIds = ids;
            }
        }
        QStringList states;
        m_database.GetStates(m_heaviest.country, states);
        for (const QString &state : std::as_const(states)) {
            RadioIdList ids;
            m_database.FilterByState(m_heaviest.countryIds, state, ids);
            if (ids.size() > m_heaviest.stateIds.size()) {
                m_heaviest.state = state;
                m_heaviest.stateIds = ids;
            }
        }
        QStringList cities;
        m_database.GetCities(m_heaviest.state, cities);
        for (const QString &city : std::as_const(cities)) {
            RadioIdList ids;
            m_database.FilterByCity(m_heaviest.stateIds, city, ids);
            if (ids.size() > m_heaviest.cityIds.size()) {
                m_heaviest.city = city;
                m_heaviest.cityIds = ids;
            }
        }
        std::fprintf(stderr, "country %s: %lld stations; state %s: %lld; city %s: %lld\n",
                     qPrintable(m_heaviest.country), static_cast<long long>(m_heaviest.countryIds.size()),
                     qPrintable(m_heaviest.state), static_cast<long long>(m_heaviest.stateIds.size()),
                     qPrintable(m_heaviest.city), static_cast<long long>(m_heaviest.cityIds.size()));
    }

    QTemporaryDir m_folder;
    QString m_path;
    StationDatabase m_database;
    Heaviest m_heaviest;
};

// The finder's list: one GetStation per shown row.
void ShowRows(StationDatabase &database, const RadioIdList &ids) {
    for (const qint32 id : ids) {
        CRadioSet station;
        database.GetStation(id, station);
        benchmark::DoNotOptimize(station);
    }
}

// Country search, then the state and the city filter, then the rows of the city's list.
void BM_FinderCountryStateCity(benchmark::State &state) {
    StationDatabase &database = Catalogue::Get().Database();
    const Heaviest &path = Catalogue::Get().Path();
    for (auto _ : state) {
        RadioIdList country;
        database.FindByCountry(path.country, country);
        RadioIdList inState;
        database.FilterByState(country, path.state, inState);
        RadioIdList inCity;
        database.FilterByCity(inState, path.city, inCity);
        ShowRows(database, inCity);
    }
    state.counters["country_rows"] = static_cast<double>(path.countryIds.size());
    state.counters["state_rows"] = static_cast<double>(path.stateIds.size());
    state.counters["city_rows"] = static_cast<double>(path.cityIds.size());
}
BENCHMARK(BM_FinderCountryStateCity)->Unit(benchmark::kMillisecond);

// Everything the finder dialog asks while the user picks the country, then the state, then the
// city: the state and city lists and a full list of rows after every step.
void BM_FinderDialogWalk(benchmark::State &state) {
    StationDatabase &database = Catalogue::Get().Database();
    const Heaviest &path = Catalogue::Get().Path();
    for (auto _ : state) {
        QStringList states;
        database.GetStates(path.country, states);
        RadioIdList country;
        database.FindByCountry(path.country, country);
        ShowRows(database, country);
        QStringList cities;
        database.GetCities(path.state, cities);
        RadioIdList inState;
        database.FilterByState(country, path.state, inState);
        ShowRows(database, inState);
        RadioIdList inCity;
        database.FilterByCity(inState, path.city, inCity);
        ShowRows(database, inCity);
    }
}
BENCHMARK(BM_FinderDialogWalk)->Unit(benchmark::kMillisecond);

void BM_FindByCountry(benchmark::State &state) {
    StationDatabase &database = Catalogue::Get().Database();
    for (auto _ : state) {
        RadioIdList ids;
        database.FindByCountry(Catalogue::Get().Path().country, ids);
        benchmark::DoNotOptimize(ids);
    }
}
BENCHMARK(BM_FindByCountry)->Unit(benchmark::kMillisecond);

void BM_GetStates(benchmark::State &state) {
    StationDatabase &database = Catalogue::Get().Database();
    for (auto _ : state) {
        QStringList states;
        database.GetStates(Catalogue::Get().Path().country, states);
        benchmark::DoNotOptimize(states);
    }
}
BENCHMARK(BM_GetStates)->Unit(benchmark::kMillisecond);

void BM_FilterByStateOverCountry(benchmark::State &state) {
    StationDatabase &database = Catalogue::Get().Database();
    const Heaviest &path = Catalogue::Get().Path();
    for (auto _ : state) {
        RadioIdList ids;
        database.FilterByState(path.countryIds, path.state, ids);
        benchmark::DoNotOptimize(ids);
    }
    state.SetItemsProcessed(state.iterations() * path.countryIds.size());
}
BENCHMARK(BM_FilterByStateOverCountry)->Unit(benchmark::kMillisecond);

void BM_GetStation(benchmark::State &state) {
    StationDatabase &database = Catalogue::Get().Database();
    const RadioIdList &ids = Catalogue::Get().Path().countryIds;
    qsizetype next = 0;
    for (auto _ : state) {
        CRadioSet station;
        database.GetStation(ids[next], station);
        benchmark::DoNotOptimize(station);
        next = (next + 1) % ids.size();
    }
}
BENCHMARK(BM_GetStation)->Unit(benchmark::kMicrosecond);

// The playlist window's round trip after a removal: load 100 entries, renumber, save them all.
void BM_PlaylistLoadRenumberSave100(benchmark::State &state) {
    StationDatabase &database = Catalogue::Get().Database();
    const RadioIdList &ids = Catalogue::Get().Path().countryIds;
    PlaylistEntries playlist;
    for (qint32 position = 1; position <= 100; ++position) {
        playlist.append({ids[static_cast<qsizetype>(position) * 7 % ids.size()], position});
    }
    database.SavePlaylist(playlist);
    for (auto _ : state) {
        PlaylistEntries loaded;
        database.LoadPlaylist(loaded);
        database.SavePlaylist(RenumberPlaylist(loaded));
    }
}
BENCHMARK(BM_PlaylistLoadRenumberSave100)->Unit(benchmark::kMillisecond);

// Opening costs the key derivation; the program pays it once per run.
void BM_OpenAndClose(benchmark::State &state) {
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/quarvel.dat");
    QFile::copy(QStringLiteral(QUARVEL_SYNTHETIC_DATABASE), path);
    for (auto _ : state) {
        StationDatabase database;
        database.Open(path);
        database.Close();
    }
}
BENCHMARK(BM_OpenAndClose)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
