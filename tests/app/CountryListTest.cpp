/*
 * Checks CountryList, which turns stored per-country station counts into a prompt-led pair of
 * lists: display items reading "Name (count)" and bare names, both in one order. The first test
 * checks that the order follows the given locale's collation. The second checks that zero-count
 * countries are dropped and counts use the locale's digit grouping. Each result is compared whole
 * against an expected list, with the prompt always at index 0.
 */
#include "player/app/StationFinder.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

const QString kPrompt = QStringLiteral(" Select a Country here");

// Seven countries, one of them (Denmark) with zero stations, so every expected list below holds
// six names after the prompt.
QList<CountryCount> Stored() {
    // In the order the database might hand them over: by code point.
    return {{QStringLiteral("Austria"), 4},      {QStringLiteral("Czechia"), 2},
            {QStringLiteral("Zambia"), 1},       {QString::fromUtf8("Côte d'Ivoire"), 3},
            {QStringLiteral("Denmark"), 0},      {QString::fromUtf8("Åland Islands"), 1},
            {QString::fromUtf8("Österreich"), 1}};
}

TEST(CountryListTest, CountriesAreSortedAsTheUsersLanguageSortsThem) {
    struct Case {
        const char *locale;
        QStringList names;
    };
    const Case cases[] = {
        // Accents second: Côte d'Ivoire before Czechia, Åland among the A's, Österreich among the O's.
        {"en_US",
         {kPrompt, QString::fromUtf8("Åland Islands"), QStringLiteral("Austria"),
          QString::fromUtf8("Côte d'Ivoire"), QStringLiteral("Czechia"), QString::fromUtf8("Österreich"),
          QStringLiteral("Zambia")}},
        {"fr_FR",
         {kPrompt, QString::fromUtf8("Åland Islands"), QStringLiteral("Austria"),
          QString::fromUtf8("Côte d'Ivoire"), QStringLiteral("Czechia"), QString::fromUtf8("Österreich"),
          QStringLiteral("Zambia")}},
    };
    for (const Case &c : cases) {
        // Each case builds a fresh list from the same stored rows, so only the locale differs
        // between cases.
        const CountryChoices choices = CountryList(kPrompt, Stored(), QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(choices.names, c.names) << c.locale;
        ASSERT_EQ(choices.items.size(), choices.names.size()) << c.locale;
        EXPECT_EQ(choices.items.at(0), kPrompt);
        for (qsizetype i = 1; i < choices.items.size(); ++i) {
            // Only the "Name (" prefix is checked, since the count's digit format depends on the
            // locale; index 0 is skipped because the prompt carries no count.
            EXPECT_TRUE(choices.items.at(i).startsWith(choices.names.at(i) + QStringLiteral(" (")))
                << c.locale;
        }
    }
    // Swedish has Å and Ö as letters of their own, after Z.
    const QStringList swedish = CountryList(kPrompt, Stored(), QLocale(QStringLiteral("sv_SE"))).names;
    // Seven is the prompt plus the six countries with stations: Denmark's zero count keeps it out.
    ASSERT_EQ(swedish.size(), 7);
    EXPECT_EQ(swedish.at(1), QStringLiteral("Austria"));
    // With the prompt, Austria, Côte d'Ivoire and Czechia in positions 0 to 3, mid(4) holds the
    // last three, where Å and Ö must follow Z.
    EXPECT_EQ(swedish.mid(4), (QStringList{QStringLiteral("Zambia"), QString::fromUtf8("Åland Islands"),
                                           QString::fromUtf8("Österreich")}));
}

TEST(CountryListTest, OnlyCountriesWithStationsAreListedWithTheirCountsInTheUsersDigits) {
    const QList<CountryCount> stored{
        {QStringLiteral("Germany"), 1234}, {QStringLiteral("Denmark"), 0}, {QStringLiteral("Norway"), 7}};
    struct Case {
        const char *locale;
        QStringList items;
    };
    const Case cases[] = {
        {"en_US", {kPrompt, QStringLiteral("Germany (1,234)"), QStringLiteral("Norway (7)")}},
        {"de_DE", {kPrompt, QStringLiteral("Germany (1.234)"), QStringLiteral("Norway (7)")}},
    };
    for (const Case &c : cases) {
        const CountryChoices choices = CountryList(kPrompt, stored, QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(choices.items, c.items) << c.locale;
        // The names list carries no counts, so it is the same for every locale.
        EXPECT_EQ(choices.names, (QStringList{kPrompt, QStringLiteral("Germany"), QStringLiteral("Norway")}));
    }
    // An empty input still yields the prompt as the only item.
    EXPECT_EQ(CountryList(kPrompt, {}, QLocale(QStringLiteral("en_US"))).items, QStringList{kPrompt});
}

} // namespace
} // namespace quarvel
