// What the import does to the station database: station lists and playlists added in one
// transaction, cancels and failures that leave it as it was, the round trip and the console import.

#include "platform/AppPaths.h"
#include "platform/MessageRecorder.h"
#include "player/app/AppTexts.h"
#include "player/app/ConsoleImport.h"
#include "player/app/FinderTexts.h"
#include "player/app/PlaylistFiles.h"
#include "player/app/StationImport.h"
#include "player/app/StationListFile.h"
#include "stationdb/CatalogueWriter.h"
#include "stationdb/StationDatabase.h"
#include "stationdb/UpdateLock.h"
#include "stationdb/UserStation.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

using playlistfile::Entry;
using playlistfile::Format;

// Three catalogue stations, the first two on the playlist at positions 1 and 3 (a gap).
QString BuildDatabase() {
    // Each call rewrites the file at DatabasePath(), so every test starts from the same three
    // stations. The writer's results are not checked until Finish, whose ErrorText is printed on
    // failure.
    const QString path = DatabasePath();
    CatalogueWriter writer;
    EXPECT_TRUE(writer.Create(path));
    for (const char *genre : {"Jazz", "Rock", "News"}) {
        writer.AddGenre(QString::fromLatin1(genre));
    }
    for (const char *country : {"Germany", "Norway"}) {
        writer.AddCountry(QString::fromLatin1(country));
    }
    for (int i = 1; i <= 3; ++i) {
        CRadioSet station;
        station.RadioID = i;
        station.StationName = QStringLiteral("Catalogue %1").arg(i);
        station.StreamURL = QStringLiteral("http://127.0.0.1/cat%1").arg(i);
        station.StreamFormat = QStringLiteral("WMP");
        // The station's Playlist flag is set to match the two playlist entries written below.
        station.Playlist = i < 3 ? 1 : 0;
        writer.AddStation(station);
    }
    writer.AddPlaylistEntry({1, 1});
    writer.AddPlaylistEntry({2, 3});
    writer.AddVersion(7);
    EXPECT_TRUE(writer.Finish()) << writer.ErrorText().toStdString();
    return path;
}

class StationImportTest : public ::testing::Test {
protected:
    // A failed open stops the test, since every test below reads this database.
    void SetUp() override { ASSERT_EQ(m_database.Open(BuildDatabase()), kDbSuccess); }

    // The stations in playlist order as LoadPlaylist returns them. A failed GetStation leaves a
    // default station in the list.
    QList<CRadioSet> PlaylistStations() {
        PlaylistEntries entries;
        m_database.LoadPlaylist(entries);
        QList<CRadioSet> stations;
        for (const CPlaylistSet &entry : entries) {
            CRadioSet station;
            m_database.GetStation(entry.RadioID, station);
            stations.append(station);
        }
        return stations;
    }

    // Counts distinct stream addresses as the number of stations. This holds only while addresses
    // are unique, which the import keeps by skipping stored ones.
    int StationCount() {
        QHash<QString, qint32> urls;
        m_database.GetStreamUrls(urls);
        return static_cast<int>(urls.size());
    }

    // Catches the message boxes the database code shows, so none blocks the test;
    // AFailurePartWayRollsEverythingBack reads it.
    MessageRecorder m_messages;
    StationDatabase m_database;
};

TEST_F(StationImportTest, AStationListAddsNewStationsAndSkipsStoredAddresses) {
    QList<CRadioSet> stations{UserStationFor(QStringLiteral("New"), QStringLiteral("http://127.0.0.1/new")),
                              UserStationFor(QStringLiteral("Old"), QStringLiteral("http://127.0.0.1/cat2"))};
    // The parser had already skipped entry 2, and the stations are entries 1 and 3. "Old" repeats
    // cat2's stored address, so the import itself skips it. The report merges both skips in entry
    // order.
    StationImport import(m_database, stations, StationImport::Target::Catalogue,
                         {{2, text::kImportNoAddress}}, {1, 3});
    ASSERT_TRUE(import.Start());
    ASSERT_TRUE(import.Step(100));
    ASSERT_TRUE(import.Finish());
    EXPECT_EQ(import.Outcome().added, 1);
    EXPECT_EQ(ImportReportText(import.Outcome()),
              QStringLiteral("1 added, 2 skipped\nentry 2: no stream address\nentry 3: duplicate address"));
    // Three catalogue stations plus "New" make four.
    EXPECT_EQ(StationCount(), 4);
    EXPECT_EQ(PlaylistStations().size(), 2); // a station list leaves the playlist alone
}

TEST_F(StationImportTest, AnImportedCountryTheCatalogueLacksIsAddedOnceAndListedByTheFinder) {
    const QByteArray json = R"([
      {"name": "Radio Kosova", "url": "http://127.0.0.1/xk1", "countrycode": "XK", "country": "Kosovo"},
      {"name": "Radio Prishtina", "url": "http://127.0.0.1/xk2", "countrycode": "XK", "country": "Kosovo"},
      {"name": "NRK", "url": "http://127.0.0.1/no", "countrycode": "NO", "country": "Norway"}
    ])";
    // Only the countries are looked up, from the database itself. Kosovo is unknown to it and
    // keeps the list's name.
    stationlist::Lookups lookups;
    m_database.GetCountries(lookups.countries);
    const stationlist::Parsed parsed = stationlist::Parse(stationlist::Format::Json, json, lookups);
    ASSERT_EQ(parsed.stations.size(), 3);
    StationImport import(m_database, parsed.stations, StationImport::Target::Catalogue, parsed.skipped,
                         parsed.numbers);
    ASSERT_TRUE(import.Start());
    ASSERT_TRUE(import.Step(100));
    ASSERT_TRUE(import.Finish());
    EXPECT_EQ(import.Outcome().added, 3);

    QStringList countries;
    ASSERT_EQ(m_database.GetCountries(countries), kDbSuccess);
    // Two stations carry Kosovo, but it enters the Country table once.
    EXPECT_EQ(countries.count(QStringLiteral("Kosovo")), 1);
    EXPECT_EQ(countries.count(QStringLiteral("Norway")), 1); // known already: not added again
    QList<CountryCount> listed;
    ASSERT_EQ(m_database.GetListedCountries(listed), kDbSuccess);
    // The catalogue stations have no country, so Norway counts only the imported NRK.
    EXPECT_TRUE(listed.contains(CountryCount{QStringLiteral("Kosovo"), 2}));
    EXPECT_TRUE(listed.contains(CountryCount{QStringLiteral("Norway"), 1}));
    RadioIdList found;
    ASSERT_EQ(m_database.FindByCountry(QStringLiteral("Kosovo"), found), kDbSuccess);
    EXPECT_EQ(found.size(), 2);
}

// Limit 4 counts the two entries already listed. "One" takes a new position, and cat1, already
// listed, is a duplicate. cat3, stored but not listed, joins the playlist as added. "Two" would
// make a fifth entry and is refused.
TEST_F(StationImportTest, APlaylistGoesToTheEndOfThePlaylistUpToItsLimit) {
    QList<CRadioSet> stations{
        UserStationFor(QStringLiteral("One"), QStringLiteral("http://127.0.0.1/one")),
        UserStationFor({}, QStringLiteral("http://127.0.0.1/cat1")), // already listed
        UserStationFor({}, QStringLiteral("http://127.0.0.1/cat3")), // stored, not listed
        UserStationFor(QStringLiteral("Two"), QStringLiteral("http://127.0.0.1/two"))};
    StationImport import(m_database, stations, StationImport::Target::PlaylistEnd, {}, {},
                         /*playlistLimit=*/4);
    // && stops at the first step that fails, so a failing Start is reported without running Step
    // or Finish.
    ASSERT_TRUE(import.Start() && import.Step(100) && import.Finish());
    EXPECT_EQ(
        ImportReportText(import.Outcome()),
        QStringLiteral("2 added, 2 skipped\nentry 2: duplicate address\nentry 4: the playlist is full"));

    PlaylistEntries entries;
    m_database.LoadPlaylist(entries);
    ASSERT_EQ(entries.size(), 4);
    // The highest position is 3 (entries at 1 and 3), so new entries take 4 and 5, not the free
    // position 2.
    EXPECT_EQ(entries.at(2).PlaylistID, 4); // after the highest position, past the gap
    EXPECT_EQ(entries.at(3).PlaylistID, 5);
    const QList<CRadioSet> listed = PlaylistStations();
    EXPECT_EQ(listed.at(2).StationName, QStringLiteral("One"));
    EXPECT_TRUE(IsUserStation(listed.at(2)));
    EXPECT_EQ(listed.at(2).Playlist, 1);
    // cat3 joins as stored station 3, with its Playlist flag set, instead of being inserted again.
    EXPECT_EQ(listed.at(3).RadioID, 3); // the stored station, not a copy
    EXPECT_EQ(listed.at(3).Playlist, 1);
    EXPECT_FALSE(IsUserStation(listed.at(3)));
}

TEST_F(StationImportTest, ACancelLeavesTheDatabaseAsItWas) {
    QList<CRadioSet> stations;
    for (int i = 0; i < 10; ++i) {
        stations.append(UserStationFor({}, QStringLiteral("http://127.0.0.1/s%1").arg(i)));
    }
    StationImport import(m_database, stations, StationImport::Target::PlaylistEnd);
    ASSERT_TRUE(import.Start());
    // Five of ten stations are written inside the import's open transaction when Cancel arrives.
    // All five are rolled back, so added drops to 0.
    ASSERT_TRUE(import.Step(5));
    import.Cancel();
    EXPECT_EQ(import.Outcome().added, 0);
    EXPECT_EQ(ImportReportText(import.Outcome()), text::kImportCancelled);
    EXPECT_EQ(StationCount(), 3);
    EXPECT_EQ(PlaylistStations().size(), 2);
}

TEST_F(StationImportTest, AFailurePartWayRollsEverythingBack) {
    // A trigger makes the third insert fail, as a full disk would.
    m_database.Close();
    CatalogueWriter writer;
    ASSERT_TRUE(writer.Create(DatabasePath()));
    writer.AddGenre(QStringLiteral("Jazz"));
    writer.AddVersion(1);
    CRadioSet seed = UserStationFor(QStringLiteral("Seed"), QStringLiteral("http://127.0.0.1/seed"));
    writer.AddStation(seed);
    // With the seed as the only row, the import's first two inserts bring the count to 3. The
    // third insert then aborts.
    ASSERT_TRUE(writer.Execute(QStringLiteral(
        "Create Trigger no_third Before Insert On [Radio] When (Select count(*) From [Radio]) >= 3 "
        "Begin Select Raise(Abort, 'disk full'); End")));
    ASSERT_TRUE(writer.Finish());
    ASSERT_EQ(m_database.Open(DatabasePath()), kDbSuccess);

    QList<CRadioSet> stations;
    for (int i = 0; i < 4; ++i) {
        stations.append(UserStationFor({}, QStringLiteral("http://127.0.0.1/s%1").arg(i)));
    }
    StationImport import(m_database, stations, StationImport::Target::PlaylistEnd);
    ASSERT_TRUE(import.Start());
    // Step fails inside its batch of 10 and reports kImportDatabaseFailed. The two inserts before
    // it are undone with the rest.
    EXPECT_FALSE(import.Step(10));
    EXPECT_EQ(import.Outcome().error, text::kImportDatabaseFailed);
    // Only the seed is left, and no playlist entry survives.
    EXPECT_EQ(StationCount(), 1);
    EXPECT_TRUE(PlaylistStations().isEmpty());
    EXPECT_FALSE(m_messages.Texts().isEmpty()); // the engine's own words were shown too
}

// For each format the test builds a source database whose playlist holds three user stations. It
// exports that playlist as a file, parses the file and imports it into an empty database. The
// names, addresses and order must come back unchanged, including a query with '&' and accented
// letters.
TEST(PlaylistRoundTripTest, ExportThenImportIntoAFreshDatabaseKeepsStationsAndOrder) {
    MessageRecorder messages;
    const QList<Entry> original{{QStringLiteral("Z first"), QStringLiteral("http://127.0.0.1/z")},
                                {QStringLiteral("A second"), QStringLiteral("https://127.0.0.1/a?b=1&c=2")},
                                {QStringLiteral("M \u00e9t\u00e9"), QStringLiteral("mms://127.0.0.1/m")}};
    // Each format gets its own temporary folder, so the source and target files of one pass never
    // meet the next.
    for (const Format format : {Format::M3u, Format::Pls, Format::Xspf}) {
        // The source: a database whose playlist holds the three stations.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString source = folder.filePath(QStringLiteral("source.dat"));
        {
            CatalogueWriter writer;
            ASSERT_TRUE(writer.Create(source));
            writer.AddVersion(1);
            int id = 0;
            for (const Entry &entry : original) {
                CRadioSet station = UserStationFor(entry.name, entry.address);
                station.RadioID = ++id;
                station.Playlist = 1;
                writer.AddStation(station);
                writer.AddPlaylistEntry({id, id});
            }
            ASSERT_TRUE(writer.Finish());
        }
        StationDatabase from;
        ASSERT_EQ(from.Open(source), kDbSuccess);
        PlaylistEntries entries;
        from.LoadPlaylist(entries);
        QList<Entry> exported;
        for (const CPlaylistSet &entry : entries) {
            CRadioSet station;
            from.GetStation(entry.RadioID, station);
            exported.append({station.StationName, station.StreamURL});
        }
        // The export takes the names and addresses in playlist order; this order is what the last
        // check compares.
        const QByteArray file = playlistfile::Write(format, exported);

        // The target: a fresh, empty database.
        const QString target = folder.filePath(QStringLiteral("target.dat"));
        {
            CatalogueWriter writer;
            ASSERT_TRUE(writer.Create(target));
            writer.AddVersion(1);
            ASSERT_TRUE(writer.Finish());
        }
        StationDatabase to;
        ASSERT_EQ(to.Open(target), kDbSuccess);
        const playlistfile::Parsed parsed = playlistfile::Parse(format, file);
        QList<CRadioSet> stations;
        for (const Entry &entry : parsed.entries) {
            stations.append(UserStationFor(entry.name, entry.address));
        }
        StationImport import(to, stations, StationImport::Target::PlaylistEnd);
        ASSERT_TRUE(import.Start() && import.Step(100) && import.Finish());
        PlaylistEntries imported;
        to.LoadPlaylist(imported);
        QList<Entry> result;
        for (const CPlaylistSet &entry : imported) {
            CRadioSet station;
            to.GetStation(entry.RadioID, station);
            result.append({station.StationName, station.StreamURL});
        }
        EXPECT_EQ(result, original) << static_cast<int>(format);
    }
}

// --- The console import --------------------------------------------------------------------------

class ConsoleImportTest : public ::testing::Test {
protected:
    // Writes the content to a file whose name's ending picks the format, so "list.txt" is an
    // unknown type whatever it holds. Runs the console import with one temporary file for both
    // output streams and returns its exit status. The captured text lands in m_output.
    int Run(const QByteArray &content, const QString &name) {
        const QString file = m_folder.filePath(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        out.close();
        std::FILE *sink = std::tmpfile();
        const int status = ImportStationsFromConsole(file, m_path, sink, sink);
        std::rewind(sink);
        char buffer[4096] = {};
        // Reads up to 4095 bytes into a zeroed buffer, leaving the last byte zero.
        const size_t read = std::fread(buffer, 1, sizeof buffer - 1, sink);
        m_output = QString::fromLocal8Bit(buffer, static_cast<qsizetype>(read));
        std::fclose(sink);
        return status;
    }

    int Count() {
        StationDatabase database;
        EXPECT_EQ(database.Open(m_path), kDbSuccess);
        QHash<QString, qint32> urls;
        database.GetStreamUrls(urls);
        return static_cast<int>(urls.size());
    }

    MessageRecorder m_messages;
    QTemporaryDir m_folder;
    // Initialised when the fixture is built, so each test starts on a fresh three-station
    // database.
    QString m_path = BuildDatabase();
    QString m_output;
};

// An import while the updater replaces the database would be lost with the old file: refused.
TEST_F(ConsoleImportTest, IsRefusedWhileTheDatabaseIsBeingUpdated) {
    // While another holder has the exclusive update lock, the import exits 1 with the message and
    // writes nothing. After Unlock the same file imports and the count rises from 3 to 4.
    UpdateLock updater(m_path);
    ASSERT_TRUE(updater.TryLock(UpdateLock::Mode::Exclusive));
    EXPECT_EQ(Run(R"([{"name":"A","url":"http://127.0.0.1/a"}])", QStringLiteral("list.json")), 1);
    EXPECT_EQ(
        m_output,
        QStringLiteral("The station database is being updated: import again when the update is done.\n"));
    updater.Unlock();
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(Run(R"([{"name":"A","url":"http://127.0.0.1/a"}])", QStringLiteral("list.json")), 0);
    EXPECT_EQ(Count(), 4);
}

TEST_F(ConsoleImportTest, PrintsTheSummaryAndExitsZero) {
    EXPECT_EQ(Run(R"([{"name":"A","url":"http://127.0.0.1/a"},{"name":"B","url":"http://127.0.0.1/cat1"}])",
                  QStringLiteral("list.json")),
              0);
    // "B" repeats cat1's stored address. The summary ends with a newline, and the status is 0
    // though an entry was skipped.
    EXPECT_EQ(m_output, QStringLiteral("1 added, 1 skipped\nentry 2: duplicate address\n"));
    EXPECT_EQ(Count(), 4);
}

TEST_F(ConsoleImportTest, BadInputExitsOneAndChangesNothing) {
    EXPECT_EQ(Run(R"([{"name":"A","url":"http://127.0.0.1/a"},)", QStringLiteral("cut.json")), 1);
    EXPECT_TRUE(m_output.startsWith(QStringLiteral("The file is not valid JSON"))) << m_output.toStdString();
    // The content is valid CSV, but the .txt name has no known format, so the file is refused
    // before it is read.
    EXPECT_EQ(Run("name,url\nA,http://127.0.0.1/a\n", QStringLiteral("list.txt")), 1);
    EXPECT_EQ(m_output, text::kImportUnknownType + QLatin1Char('\n'));
    EXPECT_EQ(Count(), 3);
}

// A database opened elsewhere makes the import exit 1 with kImportDatabaseBusy. The file still
// holds three stations after the holder closes it.
TEST_F(ConsoleImportTest, ADatabaseHeldByTheRunningPlayerIsAClearMessage) {
    StationDatabase player;
    ASSERT_EQ(player.Open(m_path), kDbSuccess); // holds the file exclusively, as the player does
    EXPECT_EQ(Run(R"([{"name":"A","url":"http://127.0.0.1/a"}])", QStringLiteral("list.json")), 1);
    EXPECT_TRUE(m_output.contains(text::kImportDatabaseBusy)) << m_output.toStdString();
    player.Close();
    EXPECT_EQ(Count(), 3);
}

} // namespace
} // namespace quarvel
