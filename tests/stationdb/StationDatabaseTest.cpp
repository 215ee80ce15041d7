/*
 * Tests StationDatabase against a catalogue built by StationFixture: opening and its failures,
 * station reads and writes, list and search queries, playlist handling and the version row. A
 * MessageRecorder collects the texts the database shows, so most tests end by checking that
 * exactly the expected messages, or none, appeared. Opening is tried as one call and as Prepare on
 * a worker thread followed by Open of the result. A separate probe program is run to check that an
 * open file is held against other processes.
 */
#include "StationFixture.h"

#include "platform/MessageRecorder.h"
#include "stationdb/StationDatabase.h"
#include "stationdb/StationDbTexts.h"

#include "tests/support/IsolatedFolders.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <ostream>
#include <thread>

// Readable values in failure messages.
inline void PrintTo(const QString &value, std::ostream *out) {
    *out << '"' << value.toStdString() << '"';
}

namespace quarvel {

// Prints an entry as {RadioID, PlaylistID} so failing comparisons of PlaylistEntries are readable.
inline void PrintTo(const CPlaylistSet &entry, std::ostream *out) {
    *out << "{" << entry.RadioID << ", " << entry.PlaylistID << "}";
}

namespace {

using testing::StationFixture;

// m_messages is declared before m_database, so the recorder is built first and destroyed last, and
// is still there for anything the database shows while it is destroyed.
class StationDatabaseTest : public ::testing::Test {
protected:
    // extraSql is handed to the fixture builder, which is how tests add triggers or rows;
    // withStations false builds the catalogue with no stations.
    void OpenFixture(const QString &extraSql = {}, bool withStations = true) {
        const QString path = StationFixture::Build(extraSql, withStations);
        ASSERT_FALSE(path.isEmpty());
        // Opening must succeed without a single message, so later message checks see only the
        // test's own texts.
        ASSERT_EQ(m_database.Open(path), kDbSuccess);
        ASSERT_TRUE(m_messages.Texts().isEmpty());
    }

    // These helpers use EXPECT rather than ASSERT because they return a value, which gtest's
    // ASSERT macros cannot do.
    PlaylistEntries Playlist() {
        PlaylistEntries entries;
        EXPECT_EQ(m_database.LoadPlaylist(entries), kDbSuccess);
        return entries;
    }

    RadioIdList ByCountry(const QString &country) {
        RadioIdList found;
        EXPECT_EQ(m_database.FindByCountry(country, found), kDbSuccess);
        return found;
    }

    MessageRecorder m_messages;
    StationDatabase m_database;
};

// Uses each case's name field as the suffix of the generated test name.
template <typename Case> std::string NameOfCase(const ::testing::TestParamInfo<Case> &param) {
    return param.param.name;
}

// --- Opening ----------------------------------------------------------------------------------

struct OpenFailure {
    // Names the case in test names and printed failures.
    const char *name;
    // Puts something at the path that is not a usable station database.
    bool (*prepare)(const QString &path);
    const char *message; // the start of the text shown; inside the damaged-file text when damaged
    bool damaged = false;
};

// Writes 4096 bytes of 'x': a page of text that is not a database.
bool WriteText(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(4096, 'x')) == 4096;
}

// The fixture catalogue, cut after `bytes`, or after the whole 4 KiB pages of its first half when
// `bytes` is 0.
bool WriteCutCatalogue(const QString &path, qint64 bytes) {
    const QString built = StationFixture::Build();
    // QFile::copy does not overwrite, so any earlier file at the path is removed first.
    QFile::remove(path);
    if (built.isEmpty() || !QFile::copy(built, path)) {
        return false;
    }
    QFile file(path);
    // With bytes 0 the cut is half the size rounded down to whole 4096-byte pages: 40960 bytes
    // gives 20480, and 12288 gives 4096.
    const qint64 cut = bytes > 0 ? bytes : file.size() / 2 / 4096 * 4096;
    // A cut of 0, or one at or past the end, would not shorten the file, so it counts as a failed
    // preparation.
    return cut > 0 && cut < file.size() && file.resize(cut);
}

// Each case puts a different bad file at the path, or none for MissingFile, and names the start of
// the one message it must produce.
const OpenFailure kOpenFailures[] = {
    {"MissingFile", [](const QString &) { return true; }, "unable to open database file"},
    {"TextFile", WriteText, "file is encrypted or is not a database", true},
    {"WrongKey", [](const QString &path) { return testing::WriteForeignDatabase(path, "not the password"); },
     "file is encrypted or is not a database", true},
    {"RightKeyButNoStationTables",
     [](const QString &path) { return testing::WriteForeignDatabase(path, "QR58TN36VK"); }, nullptr},
    {"EmptyFile", [](const QString &path) { return QFile(path).open(QIODevice::WriteOnly); },
     "shorter than any database", true},
    {"ShorterThanAPage", [](const QString &path) { return WriteCutCatalogue(path, 100); },
     "shorter than any database", true},
    {"CutInHalf", [](const QString &path) { return WriteCutCatalogue(path, 0); },
     "database disk image is malformed", true},
    {"CutAfterItsFirstPage", [](const QString &path) { return WriteCutCatalogue(path, 4096); },
     "database disk image is malformed", true},
};

// Damaged cases expect the damaged-file text with the path and the engine's text inserted; others
// expect the engine's text itself, or, when message is null, the path followed by the
// not-a-station-database text.
QString ExpectedStart(const OpenFailure &failure, const QString &path) {
    if (failure.damaged) {
        return text::kDatabaseDamaged.arg(path, QString::fromUtf8(failure.message));
    }
    return failure.message ? QString::fromUtf8(failure.message) : path + text::kNotStationDatabase;
}

QByteArray Contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void PrintTo(const OpenFailure &failure, std::ostream *out) {
    *out << failure.name;
}

class OpenFailureTest : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(OpenFailureTest, FailsWithOneClearMessageAndStaysClosed) {
    const QString path = testing::IsolatedFolders::Current().Root() + QStringLiteral("/quarvel.dat");
    // The file is read before opening so that its bytes can be compared afterwards.
    ASSERT_TRUE(GetParam().prepare(path));
    const QByteArray before = Contents(path);
    MessageRecorder messages;
    StationDatabase database;

    EXPECT_EQ(database.Open(path), kDbNotOpened);
    // A failed open shows exactly one message.
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].startsWith(ExpectedStart(GetParam(), path)))
        << qPrintable(messages.Texts()[0]);
    EXPECT_FALSE(database.IsOpen());
    // Nothing is written into a file that is not known to be a station database.
    EXPECT_EQ(Contents(path), before);

    // Later calls report the closed database instead of crashing.
    CRadioSet station;
    // On a closed database a read fails with kDbRecordsetFailed and shows the not-open text, and
    // Close still succeeds.
    EXPECT_EQ(database.GetStation(1, station), kDbRecordsetFailed);
    EXPECT_EQ(messages.Texts().last(), text::kDatabaseNotOpen);
    EXPECT_EQ(database.Close(), kDbSuccess);
}

// Prepared on a worker thread, the failure says nothing there and is shown by the Open that
// finishes it, exactly as a plain Open shows it.
TEST_P(OpenFailureTest, PreparedElsewhereFailsWithTheSameMessageWhenOpened) {
    const QString path = testing::IsolatedFolders::Current().Root() + QStringLiteral("/quarvel.dat");
    ASSERT_TRUE(GetParam().prepare(path));
    MessageRecorder messages;
    StationDatabase database;

    std::unique_ptr<StationDatabase::Prepared> prepared;
    std::thread worker([&] { prepared = StationDatabase::Prepare(path); });
    worker.join();
    EXPECT_TRUE(messages.Texts().isEmpty());

    // The same single message appears only now, from the Open that finishes the prepared work.
    EXPECT_EQ(database.Open(std::move(prepared)), kDbNotOpened);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].startsWith(ExpectedStart(GetParam(), path)))
        << qPrintable(messages.Texts()[0]);
    EXPECT_FALSE(database.IsOpen());
}

// A kept key, for this file's salt or for none, changes nothing in how a bad file fails.
TEST_P(OpenFailureTest, AKeptKeyChangesNothingInTheFailure) {
    const QString path = testing::IsolatedFolders::Current().Root() + QStringLiteral("/quarvel.dat");
    ASSERT_TRUE(GetParam().prepare(path));
    // Files with no readable salt, such as a missing or empty one, get a made-up salt, so every
    // case passes a kept key.
    QByteArray salt = DatabaseKey::ReadSalt(path);
    if (salt.isEmpty()) {
        salt = QByteArray(DatabaseKey::kSaltBytes, '\7');
    }
    const DatabaseKey kept(salt, QByteArray(DatabaseKey::kKeyBytes, '\x55'));
    MessageRecorder messages;
    StationDatabase database;

    std::unique_ptr<StationDatabase::Prepared> prepared = StationDatabase::Prepare(path, kept);
    // A file that cannot be opened offers no key to keep.
    EXPECT_TRUE(prepared->KeyToKeep().IsEmpty());
    EXPECT_EQ(database.Open(std::move(prepared)), kDbNotOpened);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].startsWith(ExpectedStart(GetParam(), path)))
        << qPrintable(messages.Texts()[0]);
    EXPECT_FALSE(database.IsOpen());
}

// ValuesIn runs the three tests above once for each kOpenFailures entry, named by NameOfCase.
INSTANTIATE_TEST_SUITE_P(Files, OpenFailureTest, ::testing::ValuesIn(kOpenFailures), NameOfCase<OpenFailure>);

TEST_F(StationDatabaseTest, PreparedOnAWorkerThreadIsUsedHereAndHoldsTheFile) {
    const QString path = StationFixture::Build({}, true);
    ASSERT_FALSE(path.isEmpty());
    std::unique_ptr<StationDatabase::Prepared> prepared;
    std::thread worker([&] { prepared = StationDatabase::Prepare(path); });
    worker.join();
    ASSERT_EQ(m_database.Open(std::move(prepared)), kDbSuccess);
    EXPECT_TRUE(m_messages.Texts().isEmpty());
    // A search shows the prepared connection is live.
    EXPECT_FALSE(ByCountry(QStringLiteral("Norway")).isEmpty());
    // Held exclusively, as after a plain Open.
    StationDatabase second;
    // A second database in the same process is refused with the engine's locked text, shown once.
    EXPECT_EQ(second.Open(path), kDbNotOpened);
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("database is locked")});
}

TEST_F(StationDatabaseTest, APreparedFileNeverOpenedIsLetGo) {
    const QString path = StationFixture::Build({}, true);
    ASSERT_FALSE(path.isEmpty());
    // A Prepared object destroyed without Open must let go of the file, or the next Open would
    // find it held.
    StationDatabase::Prepare(path).reset();
    ASSERT_EQ(m_database.Open(path), kDbSuccess);
}

// What the probe reported: the result code it printed on standard output and whatever it wrote to
// standard error.
struct Probe {
    int code;
    QString errors;
};

// Runs the probe program whose path the build defines, with the file as its only argument, so it
// opens and closes at once; after 10 seconds it is killed and -1 returned.
Probe RunProbe(const QString &path) {
    QProcess probe;
    probe.start(QStringLiteral(QUARVEL_OPEN_PROBE), {path});
    if (!probe.waitForFinished(10000)) {
        probe.kill();
        probe.waitForFinished();
        return {-1, QStringLiteral("probe did not finish")};
    }
    // The printed code is trimmed and parsed; output that is not a number parses as 0.
    return {QString::fromUtf8(probe.readAllStandardOutput()).trimmed().toInt(),
            QString::fromUtf8(probe.readAllStandardError())};
}

TEST_F(StationDatabaseTest, AnotherProcessCannotOpenTheFileUntilItIsClosed) {
    OpenFixture();
    const Probe held = RunProbe(StationFixture::Path());
    // While this process holds the file, the probe's open fails with the locked text.
    EXPECT_EQ(held.code, kDbNotOpened);
    EXPECT_TRUE(held.errors.contains(QStringLiteral("database is locked"))) << qPrintable(held.errors);

    EXPECT_EQ(m_database.Close(), kDbSuccess);
    // After Close the same probe opens the file.
    const Probe released = RunProbe(StationFixture::Path());
    EXPECT_EQ(released.code, kDbSuccess) << qPrintable(released.errors);
}

TEST_F(StationDatabaseTest, ThisProcessCannotOpenAHeldFileTwice) {
    OpenFixture();
    StationDatabase second;
    EXPECT_EQ(second.Open(StationFixture::Path()), kDbNotOpened);
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("database is locked")});
}

TEST_F(StationDatabaseTest, CloseTwiceAndReopen) {
    OpenFixture();
    EXPECT_EQ(m_database.Close(), kDbSuccess);
    // A second Close on a closed database also succeeds.
    EXPECT_EQ(m_database.Close(), kDbSuccess);
    EXPECT_EQ(m_database.Open(StationFixture::Path()), kDbSuccess);
    qint32 version = 0;
    EXPECT_EQ(m_database.GetVersion(version), kDbSuccess);
    // The reopened file still gives the fixture's version, 42.
    EXPECT_EQ(version, 42);
}

// --- Stations ---------------------------------------------------------------------------------

CRadioSet FullStation() {
    CRadioSet station;
    station.RadioID = 4711; // never written: the engine assigns the id
    station.StationName = QStringLiteral("Name ") + QString(300, QLatin1Char('n')); // longer than 255
    station.Frequency = QStringLiteral("98.7 FM");
    station.GenreOne = QStringLiteral("Jazz");
    station.GenreTwo = QStringLiteral("Blues");
    station.GenreThree = QStringLiteral("Soul");
    station.StationURL = QStringLiteral("http://example.org/");
    station.StreamURL = QStringLiteral("http://example.org/live.mp3");
    station.StreamFormat = QStringLiteral("WMP");
    station.City = QStringLiteral("Tromsø");
    station.State = QStringLiteral("Troms");
    station.Country = QStringLiteral("Added Land");
    station.Active = 1;
    station.LanguageOne = QStringLiteral("Norwegian");
    station.LanguageTwo = QStringLiteral("Sámi");
    station.Playlist = 1;
    // Both kinds of quote and a semicolon, which must be stored as plain text.
    station.Comments = QStringLiteral("a \"comment\"; with 'quotes'");
    station.Ranking = -3;
    station.Popularity = QStringLiteral("high");
    station.ReserveOne = QStringLiteral("r1");
    station.ReserveTwo = QStringLiteral("r2");
    // The largest qint32, so the column must keep the full 32-bit range.
    station.ReserveThree = 2147483647;
    return station;
}

TEST_F(StationDatabaseTest, AddedStationReadsBackWholeWithAnEngineAssignedId) {
    OpenFixture();
    const CRadioSet added = FullStation();
    ASSERT_EQ(m_database.AddStation(added), kDbSuccess);

    const RadioIdList found = ByCountry(QStringLiteral("Added Land"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0], 8); // the next id after the fixture's seven
    CRadioSet read;
    ASSERT_EQ(m_database.GetStation(found[0], read), kDbSuccess);
    CRadioSet expected = added;
    expected.RadioID = found[0];
    // Every field reads back equal, the long name included, so nothing is cut on the way in or
    // out.
    EXPECT_EQ(read, expected);
}

TEST_F(StationDatabaseTest, AddStationWorksOnAnEmptyRadioTable) {
    OpenFixture({}, false);
    // Adding into an empty Radio table must succeed and show no message.
    ASSERT_EQ(m_database.AddStation(FullStation()), kDbSuccess);
    EXPECT_EQ(ByCountry(QStringLiteral("Added Land")).size(), 1);
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

TEST_F(StationDatabaseTest, BooleansReadBackAsOne) {
    // Active 5 and Playlist -1 are both nonzero and read back as 1.
    OpenFixture(QStringLiteral("Update [Radio] Set Active = 5, Playlist = -1 Where RadioID = 1"));
    CRadioSet station;
    ASSERT_EQ(m_database.GetStation(1, station), kDbSuccess);
    EXPECT_EQ(station.Active, 1);
    EXPECT_EQ(station.Playlist, 1);
}

TEST_F(StationDatabaseTest, UpdateOverwritesTheRowAndKeepsItsId) {
    OpenFixture();
    CRadioSet changed = FullStation();
    changed.RadioID = 3;
    // The row is chosen by changed.RadioID, 3, and every other field is written over it.
    ASSERT_EQ(m_database.UpdateStation(changed), kDbSuccess);
    CRadioSet read;
    ASSERT_EQ(m_database.GetStation(3, read), kDbSuccess);
    EXPECT_EQ(read, changed);
    EXPECT_EQ(ByCountry(QStringLiteral("Added Land")), RadioIdList{3});
}

TEST_F(StationDatabaseTest, UpdateOfAVanishedStationFails) {
    OpenFixture();
    ASSERT_EQ(m_database.DeleteStation(3), kDbSuccess);
    CRadioSet gone = FullStation();
    gone.RadioID = 3;
    // Updating a deleted id fails with the recordset text, and no row is created for it.
    EXPECT_EQ(m_database.UpdateStation(gone), kDbRecordsetFailed);
    EXPECT_EQ(m_messages.Texts(), QStringList{text::kFailedToOpenRecordset});
    EXPECT_TRUE(ByCountry(QStringLiteral("Added Land")).isEmpty());
}

TEST_F(StationDatabaseTest, MissingIdsSucceedAndChangeNothing) {
    OpenFixture();
    m_database.AddPlaylistEntry({1, 1});
    CRadioSet station = FullStation();
    // A missing id leaves the station passed in untouched and still counts as success.
    EXPECT_EQ(m_database.GetStation(999, station), kDbSuccess);
    EXPECT_EQ(station, FullStation());
    EXPECT_EQ(m_database.DeleteStation(999), kDbSuccess);
    EXPECT_EQ(m_database.RemovePlaylistEntry(999), kDbSuccess);

    // Norway still lists 1, 2, 4, 6 and 7, and the playlist still holds the entry added above.
    EXPECT_EQ(ByCountry(QStringLiteral("Norway")), (RadioIdList{1, 2, 4, 6, 7}));
    EXPECT_EQ(Playlist(), (PlaylistEntries{{1, 1}}));
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

TEST_F(StationDatabaseTest, DeleteRemovesOnlyThatStation) {
    OpenFixture();
    ASSERT_EQ(m_database.DeleteStation(2), kDbSuccess);
    // Only station 2 is gone from Norway's list.
    EXPECT_EQ(ByCountry(QStringLiteral("Norway")), (RadioIdList{1, 4, 6, 7}));
}

// --- Lists and searches -----------------------------------------------------------------------

TEST_F(StationDatabaseTest, CountriesAndGenresAppendInRowOrder) {
    OpenFixture();
    // Results are appended to what the list already holds, so the seeded "kept" stays first.
    QStringList countries{QStringLiteral("kept")};
    ASSERT_EQ(m_database.GetCountries(countries), kDbSuccess);
    EXPECT_EQ(countries, (QStringList{QStringLiteral("kept"), QStringLiteral("Norway"),
                                      QStringLiteral("Sweden"), QStringLiteral("Côte d'Ivoire")}));
    QStringList genres;
    ASSERT_EQ(m_database.GetGenres(genres), kDbSuccess);
    EXPECT_EQ(genres,
              (QStringList{QStringLiteral("Rock"), QStringLiteral("Jazz"), QStringLiteral("Jazz \"Hot\"")}));
}

// One GetStates or GetCities call: its key, the values it must append after "kept", and a name for
// the test.
struct DistinctCase {
    const char *name;
    bool cities; // GetCities instead of GetStates
    const char *key;
    QStringList expected;
};

void PrintTo(const DistinctCase &distinct, std::ostream *out) {
    *out << distinct.name;
}

// Joins the fixture with a parameter, so each case opens its own catalogue.
class DistinctListTest : public StationDatabaseTest, public ::testing::WithParamInterface<DistinctCase> {};

TEST_P(DistinctListTest, NonEmptyValuesInOrderOfFirstAppearance) {
    OpenFixture();
    QStringList values{QStringLiteral("kept")};
    const QString key = QString::fromUtf8(GetParam().key);
    const DatabaseResult result =
        GetParam().cities ? m_database.GetCities(key, values) : m_database.GetStates(key, values);
    EXPECT_EQ(result, kDbSuccess);
    EXPECT_EQ(values, QStringList{QStringLiteral("kept")} + GetParam().expected);
}

// Values keep the order of first appearance and empty ones are dropped; Sweden's stations all have
// empty states, and the key "oslo" finds only that state's own city.
INSTANTIATE_TEST_SUITE_P(
    Lists, DistinctListTest,
    ::testing::Values(
        // "Oslo" and "oslo" differ in case and both stay; Vestland comes from a non-"WMP" station.
        DistinctCase{"StatesOfACountry",
                     false,
                     "Norway",
                     {QStringLiteral("Oslo"), QStringLiteral("oslo"), QStringLiteral("Vestland")}},
        DistinctCase{"StatesAllEmpty", false, "Sweden", {}},
        DistinctCase{"CitiesOfAState", true, "Oslo", {QStringLiteral("Oslo"), QStringLiteral("Fornebu")}},
        DistinctCase{"CitiesOfTheOtherCase", true, "oslo", {QStringLiteral("Oslo")}},
        DistinctCase{"UnknownState", true, "Nowhere", {}}),
    NameOfCase<DistinctCase>);

TEST_F(StationDatabaseTest, SearchesListOnlyWmpStationsInRowOrderAndAppend) {
    OpenFixture();
    RadioIdList found{99};
    ASSERT_EQ(m_database.FindByCountry(QStringLiteral("Norway"), found), kDbSuccess);
    EXPECT_EQ(found, (RadioIdList{99, 1, 2, 4, 6, 7})); // 3 is not tagged "WMP"
    RadioIdList rock;
    ASSERT_EQ(m_database.FindByGenre(QStringLiteral("Rock"), rock), kDbSuccess);
    // Rock matches only station 5.
    EXPECT_EQ(rock, RadioIdList{5});
}

TEST_F(StationDatabaseTest, QuotesInValuesAreLookedUpAsTheyStand) {
    OpenFixture();
    RadioIdList found;
    // The double quotes inside the genre are part of the value looked up.
    EXPECT_EQ(m_database.FindByGenre(QStringLiteral("Jazz \"Hot\""), found), kDbSuccess);
    EXPECT_EQ(found, RadioIdList{2});

    // Text that would change a pasted-together query only matches nothing here.
    RadioIdList injected;
    // Neither string, one with double and one with single quotes, may match a country or show an
    // error.
    EXPECT_EQ(m_database.FindByCountry(QStringLiteral("x\" Or \"1\" = \"1"), injected), kDbSuccess);
    EXPECT_EQ(m_database.FindByCountry(QStringLiteral("x' Or '1' = '1"), injected), kDbSuccess);
    EXPECT_TRUE(injected.isEmpty());
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

TEST_F(StationDatabaseTest, StateThenCityNarrowTheCountryResult) {
    OpenFixture();
    const RadioIdList country = ByCountry(QStringLiteral("Norway"));
    RadioIdList state{99};
    // Keeps those input ids whose state is Oslo, in input order, after the 99 already there: from
    // 1, 2, 4, 6, 7 it keeps 1, 6, 7.
    ASSERT_EQ(m_database.FilterByState(country, QStringLiteral("Oslo"), state), kDbSuccess);
    EXPECT_EQ(state, (RadioIdList{99, 1, 6, 7}));
    RadioIdList city;
    // The input still holds 99, which matches no station and drops out, and the city narrows 1, 6,
    // 7 to 1 and 7.
    ASSERT_EQ(m_database.FilterByCity(state, QStringLiteral("Oslo"), city), kDbSuccess);
    EXPECT_EQ(city, (RadioIdList{1, 7}));
    // Ids of stations that are gone are simply not matched.
    RadioIdList stale;
    ASSERT_EQ(m_database.FilterByState({7, 1234, 1}, QStringLiteral("Oslo"), stale), kDbSuccess);
    // Output follows input order, 7 before 1, not id order, and 1234 drops out.
    EXPECT_EQ(stale, (RadioIdList{7, 1}));
}

TEST_F(StationDatabaseTest, FilterWithEmptyInputGivesEmptyOutput) {
    OpenFixture();
    RadioIdList found;
    // Empty input gives no output and no error for either filter.
    EXPECT_EQ(m_database.FilterByState({}, QStringLiteral("Oslo"), found), kDbSuccess);
    EXPECT_EQ(m_database.FilterByCity({}, QStringLiteral("Oslo"), found), kDbSuccess);
    EXPECT_TRUE(found.isEmpty());
}

// --- Playlist ---------------------------------------------------------------------------------

TEST_F(StationDatabaseTest, RemovingADuplicatedStationRemovesOnlyItsFirstRow) {
    OpenFixture();
    // Station 1 appears twice, at playlist ids 1 and 3.
    for (const CPlaylistSet &entry : PlaylistEntries{{1, 1}, {2, 2}, {1, 3}}) {
        ASSERT_EQ(m_database.AddPlaylistEntry(entry), kDbSuccess);
    }
    // Removal by radio id deletes only the first matching row, and the others keep their numbers.
    ASSERT_EQ(m_database.RemovePlaylistEntry(1), kDbSuccess);
    EXPECT_EQ(Playlist(), (PlaylistEntries{{2, 2}, {1, 3}}));
}

// The station finder's steps for adding a station to the playlist and taking one off.
void AddToPlaylist(StationDatabase &database, qint32 radioId) {
    PlaylistEntries entries;
    // The new entry goes after the current count: with 0, 1 and 2 entries the stations get 1, 2
    // and 3.
    const qint32 count =
        database.LoadPlaylist(entries) == kDbSuccess ? static_cast<qint32>(entries.size()) : 0;
    CRadioSet station;
    // The station's row is read so that its Playlist flag can be set and the whole row written
    // back.
    database.GetStation(radioId, station);
    station.Playlist = 1;
    database.AddPlaylistEntry({radioId, count + 1});
    database.UpdateStation(station);
}

void RemoveFromPlaylist(StationDatabase &database, qint32 radioId) {
    CRadioSet station;
    database.GetStation(radioId, station);
    station.Playlist = 0;
    // After the removal the rest is loaded, renumbered from 1 and saved back, closing the gap.
    database.RemovePlaylistEntry(radioId);
    PlaylistEntries entries;
    database.LoadPlaylist(entries);
    database.SavePlaylist(RenumberPlaylist(entries));
    database.UpdateStation(station);
}

TEST_F(StationDatabaseTest, PlaylistIsRenumberedAfterARemoval) {
    OpenFixture();
    for (qint32 id : {1, 2, 4}) {
        AddToPlaylist(m_database, id);
    }
    RemoveFromPlaylist(m_database, 2);

    // Adding 1, 2, 4 numbers them 1, 2, 3; removing 2 and renumbering leaves 1 at 1 and 4 at 2.
    EXPECT_EQ(Playlist(), (PlaylistEntries{{1, 1}, {4, 2}}));
    // Station 2's flag is back to 0, while 1 and 4 keep 1.
    for (const auto &[id, onPlaylist] : {std::pair{1, 1}, {2, 0}, {4, 1}}) {
        CRadioSet station;
        ASSERT_EQ(m_database.GetStation(id, station), kDbSuccess);
        EXPECT_EQ(station.Playlist, onPlaylist) << id;
    }
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

TEST_F(StationDatabaseTest, DeletingAStationLeavesAGapUntilTheNextRenumbering) {
    OpenFixture();
    for (qint32 id : {1, 2, 4}) {
        AddToPlaylist(m_database, id);
    }
    m_database.DeleteStation(2);
    m_database.RemovePlaylistEntry(2);
    // Without renumbering, station 4 keeps number 3 and the gap at 2 remains.
    EXPECT_EQ(Playlist(), (PlaylistEntries{{1, 1}, {4, 3}}));
}

TEST_F(StationDatabaseTest, SaveReplacesThePlaylistInListOrder) {
    OpenFixture();
    ASSERT_EQ(m_database.SavePlaylist({{1, 1}, {2, 2}, {4, 3}}), kDbSuccess);
    // A save replaces the whole playlist instead of merging with it.
    ASSERT_EQ(m_database.SavePlaylist({{7, 1}, {1, 2}}), kDbSuccess);
    EXPECT_EQ(Playlist(), (PlaylistEntries{{7, 1}, {1, 2}}));
    // Saving an empty list clears the playlist.
    ASSERT_EQ(m_database.SavePlaylist({}), kDbSuccess);
    EXPECT_TRUE(Playlist().isEmpty());
}

TEST_F(StationDatabaseTest, AFailedSaveLeavesTheOldPlaylistWhole) {
    // The engine refuses one row in the middle of the new list.
    OpenFixture(QStringLiteral("Create Trigger RefuseStation999 Before Insert On [Playlist] "
                               "When NEW.RadioID = 999 Begin Select Raise(Abort, 'row refused'); End"));
    const PlaylistEntries old{{1, 1}, {2, 2}, {4, 3}};
    ASSERT_EQ(m_database.SavePlaylist(old), kDbSuccess);

    // The row for 999 is refused after the row for 6 went in, yet the old three entries load back,
    // so the replacement is undone as a whole.
    EXPECT_EQ(m_database.SavePlaylist({{6, 1}, {999, 2}, {7, 3}}), kDbRecordsetFailed);
    // Only the trigger's own text is shown.
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("row refused")});
    EXPECT_EQ(Playlist(), old);

    // The database stays usable after the failure.
    EXPECT_EQ(m_database.SavePlaylist({{6, 1}}), kDbSuccess);
    // After the failure a new save works and replaces the list.
    EXPECT_EQ(Playlist(), (PlaylistEntries{{6, 1}}));
}

TEST(RenumberPlaylistTest, KeepsOrderAndStationsAndNumbersFromOne) {
    // Only PlaylistID changes: 3, 7, 9 become 1, 2, 3, and the repeated station 5 keeps both
    // places.
    EXPECT_EQ(RenumberPlaylist({{5, 3}, {9, 7}, {5, 9}}), (PlaylistEntries{{5, 1}, {9, 2}, {5, 3}}));
    EXPECT_TRUE(RenumberPlaylist({}).isEmpty());
}

// --- Version and failures of the engine --------------------------------------------------------

TEST_F(StationDatabaseTest, VersionIsTheFirstRow) {
    // A second version row, 7, is added after the fixture's; GetVersion still returns 42 from the
    // first row.
    OpenFixture(QStringLiteral("Insert Into [DBVersion] Values (7)"));
    qint32 version = 0;
    ASSERT_EQ(m_database.GetVersion(version), kDbSuccess);
    EXPECT_EQ(version, 42);
}

TEST_F(StationDatabaseTest, EngineErrorsAreShownAndGiveRecordsetFailure) {
    // A trigger that refuses every change stands for any failure of the engine while writing.
    OpenFixture(QStringLiteral("Create Trigger NoDelete Before Delete On [Radio] "
                               "Begin Select Raise(Abort, 'deletion refused'); End"));
    // The engine's abort text becomes the one message and the result is kDbRecordsetFailed;
    // afterwards a search still finds Norway's five stations.
    EXPECT_EQ(m_database.DeleteStation(1), kDbRecordsetFailed);
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("deletion refused")});
    // The connection stays usable.
    EXPECT_EQ(ByCountry(QStringLiteral("Norway")).size(), 5);
}

} // namespace
} // namespace quarvel
