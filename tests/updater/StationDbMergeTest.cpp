// The merge and a whole update on real station database files.

#include "updater/CStationDbFile.h"
#include "updater/CUpdateDlg.h"
#include "updater/DatabaseMerge.h"

#include "ArchiveFiles.h"
#include "FailingMergeDatabase.h"
#include "LocalUpdateServer.h"
#include "MergeCases.h"
#include "platform/CSettingsStore.h"
#include "platform/MessageRecorder.h"
#include "stationdb/CatalogueWriter.h"
#include "stationdb/StationDatabase.h"
#include "stationdb/StationDbTexts.h"
#include "stationdb/UserStation.h"
#include "tests/support/IsolatedFolders.h"
#include "updater/UpdaterTexts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>

#include <algorithm>

#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <ostream>

namespace quarvel {
namespace {

QString Path(const char *name) {
    // Joins a name onto the isolated folder of the current test, so every test works on fresh
    // files.
    return testing::IsolatedFolders::Current().Root() + QLatin1Char('/') + QString::fromLatin1(name);
}

// A station database file with these stations, playlist and version; the stations on the
// playlist have their Playlist column set.
bool WriteCatalogue(const QString &path, const QList<testing::CaseStation> &stations,
                    const QList<MergeEntry> &playlist, qint32 version = 1) {
    CatalogueWriter writer;
    // Any writer step that fails makes the whole call false, and the test asserts on it. The
    // version defaults to 1; tests pass 2 or more for the new file.
    if (!writer.Create(path) || !writer.AddVersion(version)) {
        return false;
    }
    for (const testing::CaseStation &listed : stations) {
        CRadioSet station;
        station.RadioID = listed.radioId;
        station.StationName = listed.Name();
        station.GenreOne = listed.genreOne;
        station.StreamFormat = QStringLiteral("WMP");
        station.StreamURL = listed.Address();
        // The column is set when any playlist entry names this RadioID. For example, entries
        // {30,1},{10,2} flag 10 and 30 but not 20.
        station.Playlist =
            std::any_of(playlist.begin(), playlist.end(),
                        [&listed](const MergeEntry &entry) { return entry.radioId == listed.radioId; })
                ? 1
                : 0;
        if (listed.user) {
            // Marked before AddStation, so the mark is written with the row.
            MarkUserStation(station);
        }
        if (!writer.AddStation(station)) {
            return false;
        }
    }
    // Entries are written even when no station carries their RadioID, which lets
    // entryWithoutAStationInTheOldFileIsDropped build an old file with such an entry.
    for (const MergeEntry &entry : playlist) {
        if (!writer.AddPlaylistEntry({entry.radioId, entry.playlistId})) {
            return false;
        }
    }
    return writer.Finish();
}

QList<MergeEntry> ReadPlaylist(const QString &path) {
    QList<MergeEntry> entries;
    StationDatabase database;
    PlaylistEntries rows;
    // On an open or load failure the list comes back empty, which a comparison then reports as a
    // mismatch.
    if (database.Open(path) == kDbSuccess && database.LoadPlaylist(rows) == kDbSuccess) {
        for (const CPlaylistSet &row : rows) {
            entries.append({row.RadioID, row.PlaylistID});
        }
    }
    // Closed on every path, so the file is not left open for the next step of the test.
    database.Close();
    return entries;
}

qint32 ReadVersion(const QString &path) {
    // Stays -1 when the file cannot be opened, which no written version equals.
    qint32 version = -1;
    StationDatabase database;
    if (database.Open(path) == kDbSuccess) {
        database.GetVersion(version);
    }
    database.Close();
    return version;
}

QByteArray Bytes(const QString &path) {
    QFile file(path);
    // Empty on failure; used to check that quarvel.dat keeps every byte across a merge.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The merged file as the table compares it.
testing::MergedFile ReadMerged(const QString &path) {
    testing::MergedFile merged;
    StationDatabase database;
    QList<StationIdentity> stations;
    PlaylistEntries playlist;
    // On failure the gtest failure is recorded and an empty MergedFile is returned, so the
    // caller's expectations also report what is missing.
    if (database.Open(path) != kDbSuccess || database.LoadIdentities(stations) != kDbSuccess ||
        database.LoadPlaylist(playlist) != kDbSuccess) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return merged;
    }
    // Indexed by RadioID so that playlist rows can be turned back into name and address further
    // down.
    QHash<qint32, StationIdentity> byId;
    for (StationIdentity &station : stations) {
        byId.insert(station.RadioID, station);
        CRadioSet row;
        database.GetStation(station.RadioID, row);
        if (row.Playlist != 0) {
            merged.flagged.append(station.RadioID);
        }
        // Stations are split by their User flag: user stations keep only name and address with
        // place 0, and the rest go into the catalogue unchanged.
        if (station.User) {
            merged.userStations.append({station.StationName, station.StreamURL, 0});
        } else {
            merged.catalogue.append(station);
        }
    }
    // Sorted to match the sorted, deduplicated playlist ids that ExpectMerged builds.
    std::sort(merged.flagged.begin(), merged.flagged.end());
    for (const CPlaylistSet &entry : playlist) {
        // A playlist row with no matching station gets a default StationIdentity, so it shows up
        // as a station with an empty name and address and fails the comparison.
        const StationIdentity station = byId.value(entry.RadioID);
        merged.playlist.append({station.StationName, station.StreamURL, entry.PlaylistID});
        merged.playlistIds.append(entry.RadioID);
    }
    return merged;
}

class StationDbMergeTable : public ::testing::TestWithParam<testing::MergeCase> {};

TEST_P(StationDbMergeTable, NewFileHoldsTheUserStationsAndTheirPlaylist) {
    const testing::MergeCase &param = GetParam();
    ASSERT_TRUE(WriteCatalogue(Path("quarvel.dat"), param.oldStations, param.oldPlaylist));
    // The new file is written as version 2 and the old one as version 1, so the version check
    // after the merge tells which file's version survived.
    ASSERT_TRUE(WriteCatalogue(Path("newquarvel.dat"), param.newStations, param.newDeliveredPlaylist, 2));
    // A snapshot of the old file, so the test can show that the merge only reads it.
    const QByteArray old = Bytes(Path("quarvel.dat"));
    MessageRecorder recorder;
    QList<int> progress;

    EXPECT_EQ(DatabaseMerge::Merge(&CStationDbFile::Create, Path("quarvel.dat"), Path("newquarvel.dat"),
                                   [&progress](int position) { progress << position; }),
              1);
    ExpectMerged(param, ReadMerged(Path("newquarvel.dat")));
    EXPECT_EQ(Bytes(Path("quarvel.dat")), old);
    EXPECT_EQ(ReadVersion(Path("newquarvel.dat")), 2);
    // On success exactly one progress report arrives, at 94.
    EXPECT_EQ(progress, QList<int>{94});
    // The recorder collects messages shown during its lifetime; a successful merge must show none.
    EXPECT_TRUE(recorder.Shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, StationDbMergeTable, ::testing::ValuesIn(testing::MergeCases()),
                         [](const ::testing::TestParamInfo<testing::MergeCase> &caseInfo) {
                             return std::string(caseInfo.param.label);
                         });

TEST(StationDbMergeTest, AUserStationIsCarriedWithEveryColumnAndItsMark) {
    CRadioSet mine;
    // The quotes in the name and the non-ASCII city test that text columns survive the copy
    // unchanged.
    mine.StationName = QStringLiteral("Kilo \"Night\" Radio");
    mine.Frequency = QStringLiteral("101.7");
    mine.GenreOne = QStringLiteral("Jazz");
    mine.GenreTwo = QStringLiteral("Blues");
    mine.GenreThree = QStringLiteral(" None Defined");
    mine.StationURL = QStringLiteral("http://127.0.0.1:9/home");
    mine.StreamURL = QStringLiteral("http://127.0.0.1:9/kilo");
    mine.StreamFormat = QStringLiteral("WMP");
    mine.City = QStringLiteral("Tromsø");
    mine.State = QStringLiteral("Troms");
    mine.Country = QStringLiteral("Norway");
    mine.Active = 1;
    mine.LanguageOne = QStringLiteral("Norwegian");
    mine.LanguageTwo = QStringLiteral("Sami");
    mine.Playlist = 1;
    mine.Comments = QStringLiteral("mine");
    mine.Ranking = 7;
    mine.Popularity = QStringLiteral("high");
    mine.ReserveOne = QStringLiteral("r1");
    mine.ReserveTwo = QStringLiteral("r2");
    MarkUserStation(mine);
    ASSERT_TRUE(WriteCatalogue(Path("quarvel.dat"), testing::OldCatalogue(), {}));
    {
        StationDatabase old;
        ASSERT_EQ(old.Open(Path("quarvel.dat")), kDbSuccess);
        qint32 radioId = 0;
        // AddStation chooses the RadioID and returns it through radioId, which the playlist entry
        // then uses.
        ASSERT_EQ(old.AddStation(mine, radioId), kDbSuccess);
        ASSERT_EQ(old.SavePlaylist({{radioId, 1}}), kDbSuccess);
    }
    // The new file holds ids 100 and 200 only, so a carried station must get an id of its own
    // above them.
    ASSERT_TRUE(WriteCatalogue(Path("newquarvel.dat"), {testing::Listed(100), testing::Listed(200)}, {}, 2));
    MessageRecorder recorder;

    ASSERT_EQ(DatabaseMerge::Merge(&CStationDbFile::Create, Path("quarvel.dat"), Path("newquarvel.dat"), {}),
              1);

    StationDatabase merged;
    ASSERT_EQ(merged.Open(Path("newquarvel.dat")), kDbSuccess);
    PlaylistEntries playlist;
    ASSERT_EQ(merged.LoadPlaylist(playlist), kDbSuccess);
    ASSERT_EQ(playlist.size(), 1);
    EXPECT_EQ(playlist[0].PlaylistID, 1);
    EXPECT_GT(playlist[0].RadioID, 200); // a number of the new file's own
    CRadioSet carried;
    ASSERT_EQ(merged.GetStation(playlist[0].RadioID, carried), kDbSuccess);
    CRadioSet expected = mine;
    // Only the id may differ: every other column, including the user mark, must match what was
    // written.
    expected.RadioID = playlist[0].RadioID;
    EXPECT_EQ(carried, expected);
    EXPECT_TRUE(recorder.Shown().isEmpty());
}

// A failure at step k of the merge on real files, for every k: the merge fails with a message,
// quarvel.dat keeps every byte, and the new file's content is rolled back to what was delivered
// (unless the one failing step was the final close, after the commit).
TEST(StationDbMergeTest, AFailureAtAnyStepLeavesTheOldFileWhole) {
    // Entry 7 has a user station on the playlist and a new catalogue that reuses its RadioID,
    // which gives the merge many steps to fail at.
    const testing::MergeCase sample = testing::MergeCases().at(7);
    const auto prepare = [&sample] {
        return WriteCatalogue(Path("quarvel.dat"), sample.oldStations, sample.oldPlaylist) &&
               WriteCatalogue(Path("newquarvel.dat"), sample.newStations, sample.newDeliveredPlaylist, 2);
    };
    auto steps = std::make_shared<testing::MergeSteps>();
    ASSERT_TRUE(prepare());
    const testing::MergedFile delivered = ReadMerged(Path("newquarvel.dat"));
    // A first run with no failure armed counts the merge's steps into steps->count. That count
    // sets the loop bound, and the run must succeed.
    ASSERT_EQ(DatabaseMerge::Merge(testing::FailingMergeDatabase::Factory(&CStationDbFile::Create, steps),
                                   Path("quarvel.dat"), Path("newquarvel.dat"), {}),
              1);
    const int total = steps->count;
    // At least 12 steps, so the loop cannot pass with almost nothing tested.
    ASSERT_GE(total, 12);

    // Each step is tried twice: first failing only that step, then failing that step and every
    // later one, which also exercises cleanup that itself fails.
    for (const bool failLater : {false, true}) {
        for (int k = 1; k <= total; ++k) {
            SCOPED_TRACE(::testing::Message() << "step " << k << (failLater ? " and later" : ""));
            // Both files are rewritten before each try, so no attempt starts from the leftovers of
            // the one before.
            ASSERT_TRUE(prepare());
            const QByteArray old = Bytes(Path("quarvel.dat"));
            *steps = {k, failLater, 0};
            MessageRecorder recorder;

            EXPECT_EQ(
                DatabaseMerge::Merge(testing::FailingMergeDatabase::Factory(&CStationDbFile::Create, steps),
                                     Path("quarvel.dat"), Path("newquarvel.dat"), {}),
                0);
            // Every failure, at any step, must show at least one message.
            EXPECT_FALSE(recorder.Shown().isEmpty());
            EXPECT_EQ(Bytes(Path("quarvel.dat")), old);
            // Below the last step the new file must read back exactly as it was delivered, field
            // by field.
            if (k < total) {
                const testing::MergedFile after = ReadMerged(Path("newquarvel.dat"));
                EXPECT_EQ(after.playlist, delivered.playlist);
                EXPECT_EQ(after.userStations, delivered.userStations);
                EXPECT_EQ(after.catalogue, delivered.catalogue);
                EXPECT_EQ(after.flagged, delivered.flagged);
            } else {
                ExpectMerged(sample, ReadMerged(Path("newquarvel.dat")));
            }
        }
    }
}

// Another program holding quarvel.dat: the sqlcipher shell with the file opened exclusively.
class HeldDatabase {
public:
    // Starts the sqlcipher shell on the file. If it does not start within 5 seconds, the output
    // stays empty and IsHolding is false.
    explicit HeldDatabase(const QString &path) {
        m_shell.start(QStringLiteral("sqlcipher"), {path});
        if (!m_shell.waitForStarted(5000)) {
            return;
        }
        // In exclusive locking mode SQLite keeps a lock once it has taken it, so BEGIN EXCLUSIVE
        // and COMMIT leave the file locked until the shell exits. The SELECT then prints "held" to
        // confirm the key worked and the lock is in place.
        m_shell.write(
            QStringLiteral("PRAGMA key = '%1';\nPRAGMA locking_mode = EXCLUSIVE;\nBEGIN EXCLUSIVE;\n"
                           "COMMIT;\nSELECT 'held', count(*) FROM Playlist;\n")
                .arg(text::kDatabasePassword)
                .toUtf8());
        QDeadlineTimer deadline(10000);
        // Reads in 200 ms slices for up to 10 seconds, and stops early if the shell exits.
        while (!m_output.contains("held") && !deadline.hasExpired() && m_shell.state() == QProcess::Running) {
            m_shell.waitForReadyRead(200);
            m_output += m_shell.readAllStandardOutput();
        }
    }
    ~HeldDatabase() {
        // Closing stdin ends the shell and releases the lock; a shell that does not exit within 3
        // seconds is killed.
        m_shell.closeWriteChannel();
        if (!m_shell.waitForFinished(3000)) {
            m_shell.kill();
            m_shell.waitForFinished(3000);
        }
    }
    bool IsHolding() const { return m_output.contains("held"); }

private:
    QProcess m_shell;
    QByteArray m_output;
};

TEST(StationDbMergeTest, ADatabaseHeldByAnotherProcessFailsWithTheEngineMessage) {
    ASSERT_TRUE(WriteCatalogue(Path("quarvel.dat"), testing::OldCatalogue(), {{10, 1}}));
    ASSERT_TRUE(WriteCatalogue(Path("newquarvel.dat"), testing::NewCatalogue(), {{20, 1}}, 2));
    QFile old(Path("quarvel.dat"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();
    MessageRecorder recorder;
    {
        HeldDatabase holder(Path("quarvel.dat"));
        ASSERT_TRUE(holder.IsHolding());
        // The merge runs while the lock is held, and the holder is destroyed before the checks
        // below.
        EXPECT_EQ(
            DatabaseMerge::Merge(&CStationDbFile::Create, Path("quarvel.dat"), Path("newquarvel.dat"), {}),
            0);
    }
    // Exactly one message, with text from the database engine; it must not be empty.
    ASSERT_EQ(recorder.Shown().size(), 1);
    EXPECT_FALSE(recorder.Shown()[0].text.isEmpty());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before);
    // The new file's playlist keeps its delivered entry {20,1}, so nothing was merged into it.
    EXPECT_EQ(ReadPlaylist(Path("newquarvel.dat")), (QList<MergeEntry>{{20, 1}}));
}

// Polls done while running the event loop in 20 ms slices, so queued events on this thread can be
// handled between checks. Returns false after timeoutMs, which is 20 seconds by default.
bool WaitFor(const std::function<bool()> &done, int timeoutMs = 20000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class StationDbUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The proxy variables are cleared in both letter cases, so an environment proxy cannot sit
        // between the updater and the local server.
        for (const char *name :
             {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
            qunsetenv(name);
        }
        m_site = Path("site");
        m_temp = Path("tmp") + QLatin1Char('/');
        m_data = testing::IsolatedFolders::Current().DataFolder();
        ASSERT_TRUE(QDir().mkpath(m_site + QStringLiteral("/quarveldb")));
        ASSERT_TRUE(QDir().mkpath(m_temp));
        ASSERT_TRUE(CSettingsStore().WriteQuarvelUid(QStringLiteral("1d3f")));
        // The installed file is version 3, with catalogue station 10 and user station 500 on
        // places 1 and 2.
        ASSERT_TRUE(WriteCatalogue(
            DatabasePath(), {testing::Listed(10), testing::Mine(500, "Mine", "http://127.0.0.1:9/mine")},
            {{10, 1}, {500, 2}}, 3));
        // built.dat is the version 4 catalogue. It is zipped as newquarvel.dat into quarveldb.exe,
        // and the page then names version 4 and that path.
        ASSERT_TRUE(WriteCatalogue(Path("built.dat"), testing::NewCatalogue(), {}, 4));
        QFile built(Path("built.dat"));
        ASSERT_TRUE(built.open(QIODevice::ReadOnly));
        ASSERT_TRUE(testing::WriteArchive(m_site + QStringLiteral("/quarveldb/quarveldb.exe"),
                                          testing::ArchiveKind::Zip,
                                          {{"newquarvel.dat", built.readAll(), {}}}));
        ASSERT_TRUE(testing::WriteUpdatePage(
            m_site,
            testing::UpdatePageLines(QStringLiteral("4"), QStringLiteral("quarveldb/quarveldb.exe"))));
    }

    QString DatabasePath() const { return m_data + QStringLiteral("/quarvel.dat"); }

    std::unique_ptr<CUpdateDlg> MakeDialog(const testing::LocalUpdateServer &server) const {
        UpdateEnvironment environment;
        // The local version 3 is below the page's 4, so the dialog goes on to download and merge.
        environment.localVersion = QStringLiteral("3");
        environment.baseAddress = server.BaseAddress();
        environment.databasePath = DatabasePath();
        environment.packageFolder = m_data;
        environment.mergeDatabase = &CStationDbFile::Create;
        // A short wait keeps the test fast.
        environment.waitMs = 50;
        return std::make_unique<CUpdateDlg>(std::move(environment));
    }

    QString m_site, m_temp, m_data;
};

TEST_F(StationDbUpdateTest, ANewerCatalogueReplacesTheFileWithThePlaylistCarriedOver) {
    testing::LocalUpdateServer server(m_site);
    ASSERT_TRUE(server.IsRunning());
    auto dialog = MakeDialog(server);
    MessageRecorder recorder;
    dialog->OnStartUpdate();
    // The dialog works while the event loop runs, so the test waits on IsBusy rather than on a
    // return value.
    ASSERT_TRUE(WaitFor([&] { return !dialog->IsBusy(); }));

    EXPECT_EQ(dialog->StatusText(), text::kStatusUpdateCompleted);
    EXPECT_TRUE(recorder.Shown().isEmpty());
    EXPECT_EQ(ReadVersion(DatabasePath()), 4);
    EXPECT_EQ(ReadMerged(DatabasePath()).playlist,
              (QList<testing::MergedStation>{testing::At(10, 1),
                                             testing::At("Mine", "http://127.0.0.1:9/mine", 2)}));
    // After the update the data folder holds only quarvel.dat: no newquarvel.dat or package is
    // left behind.
    EXPECT_EQ(QDir(m_data).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("quarvel.dat")});
    EXPECT_EQ(QDir(m_temp).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST_F(StationDbUpdateTest, APlayerStillHoldingTheFileFailsTheMergeAndLeavesItWhole) {
    QFile old(DatabasePath());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();
    testing::LocalUpdateServer server(m_site);
    auto dialog = MakeDialog(server);
    MessageRecorder recorder;
    {
        // The player holds the lock for the whole update, including the merge, and releases it
        // only when it leaves this scope.
        HeldDatabase player(DatabasePath());
        ASSERT_TRUE(player.IsHolding());
        dialog->OnStartUpdate();
        ASSERT_TRUE(WaitFor([&] { return !dialog->IsBusy(); }));
    }
    EXPECT_EQ(dialog->StatusText(), text::kMergeError);
    EXPECT_EQ(recorder.Shown().size(), 1); // the engine's message, before the status text
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before);
    // Version 3 confirms the old file was neither replaced nor changed.
    EXPECT_EQ(ReadVersion(DatabasePath()), 3);
}

// A downloaded database that is not one of ours is refused before the merge, with the extract
// error, and the old file stays as it was.
struct ForeignCase {
    const char *label;
    // Each statement changes the schema of an otherwise valid catalogue.
    const char *sql; // run on the new catalogue; null: the file is replaced by plain text
    friend void PrintTo(const ForeignCase &value, std::ostream *out) { *out << value.label; }
};

class ForeignDatabases : public StationDbUpdateTest, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignDatabases, AreRefusedBeforeTheMerge) {
    const QString built = Path("built.dat");
    // Without SQL, built.dat is overwritten with text, so the zip holds a file that is not a
    // database at all.
    if (GetParam().sql == nullptr) {
        QFile file(built);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<html><body>not a database</body></html>\n");
    } else {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(built).constData(), &db), SQLITE_OK);
        const QByteArray key = text::kDatabasePassword.toUtf8();
        // Keyed with the program's own password so the changed file still opens; only its schema
        // sets it apart.
        sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
        char *error = nullptr;
        const int result = sqlite3_exec(db, GetParam().sql, nullptr, nullptr, &error);
        // The SQL itself must apply, or the case would test the wrong thing.
        EXPECT_EQ(result, SQLITE_OK) << (error != nullptr ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    QFile file(built);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The archive is rebuilt from the altered file after setup, and the server started below
    // serves it.
    ASSERT_TRUE(testing::WriteArchive(m_site + QStringLiteral("/quarveldb/quarveldb.exe"),
                                      testing::ArchiveKind::Zip, {{"newquarvel.dat", file.readAll(), {}}}));
    testing::LocalUpdateServer server(m_site);
    auto dialog = MakeDialog(server);
    MessageRecorder recorder;
    dialog->OnStartUpdate();
    ASSERT_TRUE(WaitFor([&] { return !dialog->IsBusy(); }));

    // A foreign file ends in the extract error, not the merge error, so it is rejected before any
    // merge.
    EXPECT_EQ(dialog->StatusText(), text::kExtractError);
    EXPECT_EQ(ReadVersion(DatabasePath()), 3);
    EXPECT_EQ(ReadPlaylist(DatabasePath()), (QList<MergeEntry>{{10, 1}, {500, 2}}));
    // AllEntries also lists folders, so no leftover file or folder may remain beside quarvel.dat.
    EXPECT_EQ(QDir(m_data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("quarvel.dat")});
}

INSTANTIATE_TEST_SUITE_P(
    Files, ForeignDatabases,
    ::testing::Values(
        ForeignCase{"notADatabase", nullptr},
        ForeignCase{"view", "CREATE VIEW Stations AS SELECT * FROM Radio"},
        ForeignCase{"trigger", "CREATE TRIGGER Wipe AFTER INSERT ON Playlist BEGIN DELETE FROM Radio; END"},
        ForeignCase{"extraTable", "CREATE TABLE Extra (Anything Text)"},
        ForeignCase{"extraColumn", "ALTER TABLE Genre ADD COLUMN Extra Text"},
        ForeignCase{"missingTable", "DROP TABLE Country"}),
    [](const ::testing::TestParamInfo<ForeignCase> &caseInfo) { return std::string(caseInfo.param.label); });

} // namespace
} // namespace quarvel
