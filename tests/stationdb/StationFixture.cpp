/*
 * Builds a station catalogue file in the current test's isolated data folder through
 * CatalogueWriter and returns its path, or an empty string if any step failed. Build adds
 * countries, genres, the stations from Stations() (unless withStations is false), a version row
 * and then any extra SQL, before Finish. Each step is joined with `ok &&`, so once one step fails
 * no later writer call runs, and Finish runs only after every earlier step succeeded.
 * WriteForeignDatabase separately writes a SQLCipher file under a caller-chosen key.
 */
#include "StationFixture.h"

#include "stationdb/CatalogueWriter.h"

#include "tests/support/IsolatedFolders.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>

namespace quarvel::testing {

namespace {

CRadioSet Station(qint32 id, const char *name, const char *genre, const char *country, const char *state,
                  const char *city, const char *format = "WMP") {
    CRadioSet station;
    station.RadioID = id;
    station.StationName = QString::fromUtf8(name);
    station.GenreOne = QString::fromUtf8(genre);
    station.Country = QString::fromUtf8(country);
    station.State = QString::fromUtf8(state);
    station.City = QString::fromUtf8(city);
    station.StreamFormat = QString::fromUtf8(format);
    station.StreamURL = QStringLiteral("http://127.0.0.1:8000/") + QString::number(id);
    station.Active = 1;
    return station;
}

} // namespace

QList<CRadioSet> StationFixture::Stations() {
    return {
        Station(1, "Alpha FM", "Jazz", "Norway", "Oslo", "Oslo"),
        Station(2, "Beta \"Quoted\" Radio", "Jazz \"Hot\"", "Norway", "oslo", "Oslo"),
        Station(3, "Gamma", "Rock", "Norway", "Vestland", "Bergen", "MP3"),
        Station(4, "Delta", "Jazz", "Norway", "", ""),
        Station(5, "Echo", "Rock", "Sweden", "", ""),
        Station(6, "Foxtrot", "Jazz", "Norway", "Oslo", "Fornebu"),
        Station(7, "Golf", "Jazz", "Norway", "Oslo", "Oslo"),
    };
}

QString StationFixture::Path() {
    return IsolatedFolders::Current().DataFolder() + QStringLiteral("/quarvel.dat");
}

QString StationFixture::Build(const QString &extraSql, bool withStations) {
    // The folder is created first so the writer can create its file inside it.
    QDir().mkpath(IsolatedFolders::Current().DataFolder());
    CatalogueWriter writer;
    bool ok = writer.Create(Path());
    // "Côte d'Ivoire" is used by no station; fromUtf8 keeps its non-ASCII letter intact.
    for (const char *country : {"Norway", "Sweden", "Côte d'Ivoire"}) {
        ok = ok && writer.AddCountry(QString::fromUtf8(country));
    }
    for (const char *genre : {"Rock", "Jazz", "Jazz \"Hot\""}) {
        ok = ok && writer.AddGenre(QString::fromUtf8(genre));
    }
    if (withStations) {
        for (const CRadioSet &station : Stations()) {
            ok = ok && writer.AddStation(station);
        }
    }
    ok = ok && writer.AddVersion(42);
    // Extra SQL runs after all rows are written, so triggers or altered values act on a filled
    // catalogue.
    if (!extraSql.isEmpty()) {
        ok = ok && writer.Execute(extraSql);
    }
    ok = ok && writer.Finish();
    // An empty result lets callers tell a failed build from a path.
    return ok ? Path() : QString();
}

bool WriteForeignDatabase(const QString &path, const QByteArray &key) {
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK;
    ok = ok && sqlite3_key(db, key.constData(), static_cast<int>(key.size())) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, "Create Table Other (X Integer); Insert Into Other Values (1);", nullptr,
                            nullptr, nullptr) == SQLITE_OK;
    // The handle is closed on every path, whichever step failed.
    sqlite3_close(db);
    return ok;
}

} // namespace quarvel::testing
