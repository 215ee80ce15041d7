// The package-ready steps of an update on the synthetic catalogue (50,000 stations by default):
// taking newquarvel.dat out of a zip package, carrying the user's 1,000 own stations and a
// 150-entry playlist (100 catalogue stations, 50 of the user's) over into it, and putting it in
// place of quarvel.dat. The updater runs these on its user-interface thread, so
// their sum is how long the dialog does not answer after "Database Download Completed".

#include "updater/CStationDbFile.h"
#include "updater/DatabaseCopy.h"
#include "updater/DatabaseMerge.h"
#include "updater/PackageUnpacker.h"

#include "stationdb/StationDatabase.h"
#include "stationdb/UserStation.h"
#include "tests/updater/ArchiveFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace quarvel;

[[noreturn]] void Fail(const char *what) {
    std::fprintf(stderr, "updater_bench: %s\n", what);
    std::exit(1);
}

class Fixture {
public:
    static Fixture &Get() {
        static Fixture fixture;
        return fixture;
    }
    QString Folder() const { return m_folder.path(); }
    QString Package() const { return Folder() + QStringLiteral("/quarveldb.exe"); }
    QString OldFile() const { return Folder() + QStringLiteral("/quarvel.dat"); }
    QString NewFile() const { return Folder() + QStringLiteral("/newquarvel.dat"); }
    qint64 CatalogueBytes() const { return m_catalogueBytes; }

    // A fresh newquarvel.dat as the unpacking leaves it.
    void PlaceNewFile() const {
        QFile::remove(NewFile());
        if (!QFile::copy(QStringLiteral(QUARVEL_SYNTHETIC_DATABASE), NewFile())) {
            Fail("cannot copy the catalogue");
        }
        QFile::setPermissions(NewFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

private:
    Fixture() {
        QFile catalogue(QStringLiteral(QUARVEL_SYNTHETIC_DATABASE));
        if (!catalogue.open(QIODevice::ReadOnly)) {
            Fail("no synthetic catalogue");
        }
        const QByteArray bytes = catalogue.readAll();
        m_catalogueBytes = bytes.size();
        if (!testing::WriteArchive(Package(), testing::ArchiveKind::Zip, {{"newquarvel.dat", bytes, {}}})) {
            Fail("cannot write the package");
        }
        // The user's file: the same catalogue with 1,000 stations of the user's own and a playlist
        // of 100 catalogue stations followed by 50 of the user's.
        if (!QFile::copy(catalogue.fileName(), OldFile())) {
            Fail("cannot copy the catalogue");
        }
        QFile::setPermissions(OldFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        StationDatabase database;
        PlaylistEntries playlist;
        for (qint32 i = 1; i <= 100; ++i) {
            playlist.append({i * 37, i});
        }
        if (database.Open(OldFile()) != kDbSuccess || database.BeginTransaction() != kDbSuccess) {
            Fail("cannot open the user's file");
        }
        for (qint32 i = 1; i <= 1000; ++i) {
            CRadioSet station;
            station.StationName = QStringLiteral("My Station %1").arg(i);
            station.StreamURL = QStringLiteral("http://127.0.0.1:9/mine/%1").arg(i);
            station.GenreOne = QStringLiteral("Jazz");
            station.StreamFormat = QStringLiteral("WMP");
            MarkUserStation(station);
            qint32 radioId = 0;
            if (database.AddStation(station, radioId) != kDbSuccess) {
                Fail("cannot add the user's stations");
            }
            if (i % 20 == 0) {
                playlist.append({radioId, static_cast<qint32>(playlist.size()) + 1});
            }
        }
        if (database.CommitTransaction() != kDbSuccess || database.SavePlaylist(playlist) != kDbSuccess ||
            database.Close() != kDbSuccess) {
            Fail("cannot write the user's playlist");
        }
    }

    QTemporaryDir m_folder;
    qint64 m_catalogueBytes = 0;
};

void BM_Unpack(benchmark::State &state) {
    const Fixture &fixture = Fixture::Get();
    for (auto _ : state) {
        if (PackageUnpacker::Unpack(fixture.Package(), fixture.Folder()) != 1) {
            state.SkipWithError("unpack failed");
            break;
        }
    }
    state.counters["catalogue_MB"] = static_cast<double>(fixture.CatalogueBytes()) / 1e6;
}
BENCHMARK(BM_Unpack)->Unit(benchmark::kMillisecond);

void BM_Merge(benchmark::State &state) {
    const Fixture &fixture = Fixture::Get();
    for (auto _ : state) {
        state.PauseTiming();
        fixture.PlaceNewFile(); // as delivered: the user's stations are not in it yet
        state.ResumeTiming();
        if (DatabaseMerge::Merge(&CStationDbFile::Create, fixture.OldFile(), fixture.NewFile(), {}) != 1) {
            state.SkipWithError("merge failed");
            break;
        }
    }
}
BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond);

void BM_Copy(benchmark::State &state) {
    const Fixture &fixture = Fixture::Get();
    const QString target = fixture.Folder() + QStringLiteral("/installed.dat");
    for (auto _ : state) {
        state.PauseTiming();
        fixture.PlaceNewFile();
        state.ResumeTiming();
        DatabaseCopy copy;
        if (copy.Copy(fixture.NewFile(), target) != 1) {
            state.SkipWithError("copy failed");
            break;
        }
    }
}
BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
