/*
 * Tests the reading of the stations CSV into CatalogueSources, and the generator of synthetic
 * catalogues. Each reading test writes the header plus its rows to stations.csv in the test's
 * isolated folder. It fills the country and genre lists that rows are checked against, then calls
 * ReadStations. On bad input ReadStations is expected to return false and add one message per
 * fault to errors. The synthetic test builds 20000 stations over 200 countries and checks their
 * spread, their uniqueness and that a fixed seed repeats the catalogue.
 */
#include "data/tool/CatalogueSources.h"
#include "data/tool/SyntheticCatalogue.h"

#include "tests/support/IsolatedFolders.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

namespace quarvel::catalogue {
namespace {

// Twelve columns in a fixed order, so every row written after this header must give twelve fields,
// empty ones included.
const char *const kHeader =
    "Station Name,Frequency,GenreOne,GenreTwo,GenreThree,StationURL,StreamURL,City,State,"
    "Country,LanguageOne,LanguageTwo\n";

// Returns the path of a file holding the header followed by rows. A failed open is recorded as a
// test failure but does not stop the test. The QFile closes, and so flushes, when it leaves scope,
// before the caller hands the path to ReadStations.
QString WriteStations(const QByteArray &rows) {
    const QString path = testing::IsolatedFolders::Current().Root() + QStringLiteral("/stations.csv");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(kHeader) + rows);
    return path;
}

// Only stations whose countries and genres appear in these two lists are accepted. The stations
// list starts empty, so size checks count only the rows that were read.
CatalogueSources Lists() {
    CatalogueSources sources;
    sources.countries = {QStringLiteral("Norway"), QStringLiteral("Sweden")};
    sources.genres = {QStringLiteral("Jazz"), QStringLiteral("Rock")};
    return sources;
}

TEST(CatalogueSourcesTest, ReadsAStationAndTagsItPlayable) {
    CatalogueSources sources = Lists();
    QStringList errors;
    // The quoted first field keeps its comma and the row still has twelve fields. GenreThree is
    // left empty, so an empty optional field must not count as a fault. On failure the collected
    // errors are printed.
    ASSERT_TRUE(ReadStations(WriteStations("\"Jazz, Live\",99.1 FM,Jazz,Rock,,https://a.example/,"
                                           "http://a.example/live,Oslo,Oslo,Norway,Norwegian,English\n"),
                             sources, errors))
        << qPrintable(errors.join(QLatin1Char('\n')));
    ASSERT_EQ(sources.stations.size(), 1);
    const CRadioSet &station = sources.stations[0];
    EXPECT_EQ(station.StationName, QStringLiteral("Jazz, Live"));
    EXPECT_EQ(station.Frequency, QStringLiteral("99.1 FM"));
    EXPECT_EQ(station.GenreTwo, QStringLiteral("Rock"));
    EXPECT_EQ(station.StreamURL, QStringLiteral("http://a.example/live"));
    EXPECT_EQ(station.State, QStringLiteral("Oslo"));
    EXPECT_EQ(station.LanguageTwo, QStringLiteral("English"));
    // These three values are not columns in the CSV, so ReadStations must fill them in: format
    // "WMP", active, and not on the playlist.
    EXPECT_EQ(station.StreamFormat, QStringLiteral("WMP"));
    EXPECT_EQ(station.Active, 1);
    EXPECT_EQ(station.Playlist, 0);
}

TEST(CatalogueSourcesTest, ListsEveryFaultWithItsLine) {
    CatalogueSources sources = Lists();
    QStringList errors;
    EXPECT_FALSE(ReadStations(WriteStations(",,Jazz,,,,http://a.example/1,,,Norway,,\n"   // line 2
                                            "B,,Blues,,,,http://a.example/2,,,Norway,,\n" // line 3
                                            "C,,Jazz,,,,http://a.example/3,,,Narnia,,\n"  // line 4
                                            "D,,Jazz,,,,mms://a.example/4,,,Sweden,,\n"   // line 5
                                            "E,,Jazz,,,,http://a.example/3,,,Sweden,,\n"  // line 6
                                            "F,,,,,,,,,,,\n"),                            // line 7
                              sources, errors));
    // Row 7 expects three messages, so a row reports every fault it has, not only the first.
    // Matching uses contains because each message carries a prefix before ":line:", and the order
    // of messages is not checked.
    for (const char *expected : {":2: Station Name is empty", ":3: genre \"Blues\" is not in the genre list",
                                 ":4: country \"Narnia\" is not in the country list",
                                 ":5: not an http(s) address: mms://a.example/4",
                                 ":6: stream address listed twice: http://a.example/3",
                                 ":7: GenreOne is empty", ":7: StreamURL is empty", ":7: Country is empty"}) {
        EXPECT_TRUE(
            std::any_of(errors.cbegin(), errors.cend(),
                        [expected](const QString &error) { return error.contains(QLatin1String(expected)); }))
            << expected << "\n"
            << qPrintable(errors.join(QLatin1Char('\n')));
    }
}

// A header that lacks a required column is reported once for the whole file, as the path followed
// by the column name, with no line number.
TEST(CatalogueSourcesTest, MissingColumnIsReported) {
    const QString path = testing::IsolatedFolders::Current().Root() + QStringLiteral("/stations.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Closing flushes the bytes before ReadStations opens the same path.
    file.write("Station Name,GenreOne\nA,Jazz\n");
    file.close();
    CatalogueSources sources = Lists();
    QStringList errors;
    EXPECT_FALSE(ReadStations(path, sources, errors));
    EXPECT_TRUE(errors.contains(path + QStringLiteral(": no column StreamURL")));
}

TEST(SyntheticCatalogueTest, HasTheSpreadOfARealCatalogue) {
    QStringList countries;
    for (int i = 0; i < 200; ++i) {
        countries.append(QStringLiteral("Country %1").arg(i));
    }
    const QStringList genres{QStringLiteral("Jazz"), QStringLiteral("Rock"), QStringLiteral("News")};
    // Seed 7 is passed again on the last line of the test, where the same seed is expected to give
    // an equal list.
    const QList<CRadioSet> stations = MakeSyntheticStations(20000, countries, genres, 7);
    ASSERT_EQ(stations.size(), 20000);

    QHash<QString, int> perCountry;
    QSet<QString> states;
    QSet<QString> cities;
    QSet<QString> streams;
    int withoutState = 0;
    int notPlayable = 0;
    for (const CRadioSet &station : stations) {
        ++perCountry[station.Country];
        // Counts stations with an empty State, which is later held between 1000 and 3000, that is
        // 5% to 15% of 20000.
        withoutState += station.State.isEmpty() ? 1 : 0;
        notPlayable += station.StreamFormat == QLatin1String("WMP") ? 0 : 1;
        states.insert(station.State);
        cities.insert(station.City);
        streams.insert(station.StreamURL);
        EXPECT_TRUE(genres.contains(station.GenreOne));
        // A station either has both a state and a city or has neither.
        EXPECT_EQ(station.State.isEmpty(), station.City.isEmpty());
    }
    EXPECT_EQ(perCountry.size(), 200);
    // With 200 countries an even spread would give 100 per country. The largest country must hold
    // between 1500 and 2500, around 10% of 20000.
    const int largest = *std::max_element(perCountry.cbegin(), perCountry.cend());
    EXPECT_GT(largest, 1500); // about a tenth
    EXPECT_LT(largest, 2500);
    EXPECT_GT(withoutState, 1000);
    EXPECT_LT(withoutState, 3000);
    // Some stations, but fewer than 1000, are not tagged "WMP".
    EXPECT_GT(notPlayable, 0);
    EXPECT_LT(notPlayable, 1000);
    // The empty State is one entry of the set too. Even so, the distinct states must outnumber the
    // 200 countries, and the cities must outnumber the states.
    EXPECT_GT(states.size(), perCountry.size()); // large countries have many states
    EXPECT_GT(cities.size(), states.size());
    // Every one of the 20000 stream addresses is distinct.
    EXPECT_EQ(streams.size(), 20000);
    // Rows are shuffled: the first hundred come from many countries.
    QSet<QString> firstCountries;
    for (int i = 0; i < 100; ++i) {
        firstCountries.insert(stations[i].Country);
    }
    // More than 10 countries among the first 100 rows means the generator does not emit stations
    // grouped by country.
    EXPECT_GT(firstCountries.size(), 10);

    // The same seed gives the same catalogue.
    EXPECT_EQ(MakeSyntheticStations(20000, countries, genres, 7), stations);
}

} // namespace
} // namespace quarvel::catalogue
