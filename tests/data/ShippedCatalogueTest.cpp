// Checks the catalogue the build delivers beside the programs: what the player copies into the
// data folder on its first start.

#include "platform/AppPaths.h"
#include "platform/MessageRecorder.h"
#include "stationdb/StationDatabase.h"
#include "stationdb/StationDbTexts.h"
#include "stationdb/StationSchema.h"

#include "tests/support/IsolatedFolders.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

// Each test starts from the shipped file copied into its isolated data folder and opened through
// StationDatabase. m_messages gathers the messages raised meanwhile, and the first test requires
// none.
class ShippedCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty path means the catalogue file is not beside the test program, and nothing after
        // this could run.
        ASSERT_FALSE(ShippedDatabasePath().isEmpty()) << "quarvel.dat was not built beside the programs";
        // The first start of the player: the shipped file is copied into the data folder.
        ASSERT_TRUE(InstallShippedDatabase());
        ASSERT_EQ(m_database.Open(DatabasePath()), kDbSuccess);
    }

    MessageRecorder m_messages;
    StationDatabase m_database;
};

// Reads one number straight from a database file through the sqlcipher C API, bypassing
// StationDatabase. It returns the first column of the first result row, or -1 if opening,
// preparing or stepping fails. sqlite3_close runs even after a failed open, because
// sqlite3_open_v2 can still hand back a handle, and closing a null handle does nothing.
int CountRows(const QString &path, const char *sql) {
    sqlite3 *db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        const QByteArray key = text::kDatabasePassword.toUtf8();
        // The key must be set before the first statement reads any page of the encrypted file.
        sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            count = sqlite3_column_int(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
}

TEST_F(ShippedCatalogueTest, EveryStationIsCompleteAndFoundByItsCountry) {
    QStringList countries;
    ASSERT_EQ(m_database.GetCountries(countries), kDbSuccess);
    QStringList genres;
    ASSERT_EQ(m_database.GetGenres(genres), kDbSuccess);
    EXPECT_EQ(countries.size(), 249); // every ISO 3166-1 country
    EXPECT_GE(genres.size(), 20);

    // Searching country by country finds every station: each one is tagged "WMP" and its country
    // is one the finder offers.
    RadioIdList all;
    // The results of all calls gather in one list. Its size can match the row count only if every
    // station is tagged "WMP" and has a country the finder offers; any other station makes the sum
    // fall short.
    for (const QString &country : std::as_const(countries)) {
        ASSERT_EQ(m_database.FindByCountry(country, all), kDbSuccess);
    }
    // Counts the rows of the shipped file itself rather than the installed copy, so the copy must
    // be complete.
    EXPECT_EQ(all.size(), CountRows(ShippedDatabasePath(), "Select count(*) From [Radio]"));
    EXPECT_GE(all.size(), 150);

    PlaylistEntries playlist;
    ASSERT_EQ(m_database.LoadPlaylist(playlist), kDbSuccess);
    QSet<qint32> onPlaylist;
    for (const CPlaylistSet &entry : std::as_const(playlist)) {
        onPlaylist.insert(entry.RadioID);
    }

    QSet<QString> usedCountries;
    QSet<QString> streams;
    for (const qint32 id : std::as_const(all)) {
        CRadioSet station;
        ASSERT_EQ(m_database.GetStation(id, station), kDbSuccess);
        SCOPED_TRACE(station.StationName.toStdString());
        EXPECT_FALSE(station.StationName.isEmpty());
        EXPECT_TRUE(genres.contains(station.GenreOne));
        for (const QString &genre : {station.GenreTwo, station.GenreThree}) {
            EXPECT_TRUE(genre.isEmpty() || genres.contains(genre)) << genre.toStdString();
        }
        EXPECT_TRUE(station.StreamURL.startsWith(QLatin1String("http")));
        EXPECT_EQ(station.StreamFormat, QStringLiteral("WMP"));
        // A station's Playlist flag must agree with whether the loaded playlist names it.
        EXPECT_EQ(station.Playlist, onPlaylist.contains(id) ? 1 : 0);
        EXPECT_FALSE(station.LanguageOne.isEmpty());
        usedCountries.insert(station.Country);
        streams.insert(station.StreamURL);
    }
    EXPECT_GE(usedCountries.size(), 30);
    // As many distinct stream addresses as stations: no address appears twice.
    EXPECT_EQ(streams.size(), all.size());

    // A new user finds six stations behind the presets, numbered 1 to 6, each a real station.
    ASSERT_EQ(playlist.size(), 6);
    for (qsizetype i = 0; i < playlist.size(); ++i) {
        // PlaylistID runs 1 to 6 in the order the entries were loaded.
        EXPECT_EQ(playlist.at(i).PlaylistID, i + 1);
        CRadioSet station;
        ASSERT_EQ(m_database.GetStation(playlist.at(i).RadioID, station), kDbSuccess);
        EXPECT_EQ(station.RadioID, playlist.at(i).RadioID);
        EXPECT_EQ(station.Playlist, 1);
    }
    EXPECT_EQ(onPlaylist.size(), 6);
    // Opening, searching and loading must pass without any recorded message.
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

TEST_F(ShippedCatalogueTest, VersionIsTheOneInTheSources) {
    // QUARVEL_CATALOGUE_SOURCES is a build-time path to the catalogue sources. The first line of
    // version.txt, trimmed, must equal the version stored in the database. toInt yields 0 for text
    // that is not a number, which the check that the version is above zero catches.
    QFile versionFile(QStringLiteral(QUARVEL_CATALOGUE_SOURCES "/version.txt"));
    ASSERT_TRUE(versionFile.open(QIODevice::ReadOnly));
    qint32 version = -1;
    ASSERT_EQ(m_database.GetVersion(version), kDbSuccess);
    EXPECT_EQ(version, versionFile.readLine().trimmed().toInt());
    EXPECT_GT(version, 0);
}

// The command-line client of the engine reads the file with the password, and only with it.
TEST(ShippedCatalogueFileTest, OpensInTheSqlcipherToolOnlyWithThePassword) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    if (tool.isEmpty()) {
        // The test is skipped, not failed, on machines without the tool on PATH.
        GTEST_SKIP() << "the sqlcipher command-line tool is not installed";
    }
    // Runs the tool on the shipped file and feeds the script on standard input. Closing the write
    // channel lets the tool reach the end of its input and exit. It waits up to 20 seconds and
    // returns standard output and error together, so error text can be matched as well.
    const auto query = [&tool](const QByteArray &script) {
        QProcess process;
        process.start(tool, {ShippedDatabasePath()});
        process.write(script);
        process.closeWriteChannel();
        process.waitForFinished(20000);
        return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed();
    };
    // Every table with its columns in binding order.
    QByteArray script = "PRAGMA key = 'QR58TN36VK';\n";
    QStringList expected;
    for (const schema::TableLayout &table : schema::kTables) {
        script += QByteArray("PRAGMA table_info([") + table.name + "]);\n";
        for (int i = 0; i < static_cast<int>(table.columns.size()) && table.columns[i]; ++i) {
            expected.append(QString::fromLatin1(table.columns[i]));
        }
    }
    QStringList columns;
    for (const QString &line : query(script).split(QLatin1Char('\n'))) {
        // Field 1 of each pipe-separated line is the column name.
        columns.append(line.section(QLatin1Char('|'), 1, 1)); // cid|name|type|notnull|default|pk
    }
    EXPECT_EQ(columns, expected);
    // The schema must hold 29 columns over all tables.
    EXPECT_EQ(expected.size(), 22 + 2 + 1 + 2 + 2);

    const QByteArray count = "Select count(*) From [Radio];\n";
    EXPECT_GE(query("PRAGMA key = 'QR58TN36VK';\n" + count).toInt(), 150);
    // A key that differs only in letter case is refused just like no key, and the tool then
    // reports the file as "not a database".
    EXPECT_TRUE(query("PRAGMA key = 'qr58tn36vk';\n" + count).contains(QLatin1String("not a database")));
    EXPECT_TRUE(query(count).contains(QLatin1String("not a database")));
}

} // namespace
} // namespace quarvel
