// Matching a typed name against station names: letter case, accents, punctuation, word order,
// and what counts as nothing typed.

#include "player/app/NameQuery.h"

#include <gtest/gtest.h>

namespace quarvel {
namespace {

struct MatchCase {
    const char *typed;
    const char *name;
    bool matches;
};

class NameQueryTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(NameQueryTest, MatchesAsTheTableSays) {
    const MatchCase &c = GetParam();
    const NameQuery query(QString::fromUtf8(c.typed));
    EXPECT_EQ(query.Matches(FoldName(QString::fromUtf8(c.name))), c.matches) << c.typed << " / " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NameQueryTest,
    ::testing::Values(
        // letter case
        MatchCase{"bbc", "BBC Radio 1", true}, MatchCase{"BBC", "bbc radio 1", true},
        MatchCase{"fip", "Radio FIP", true},
        // accents, in the name or in what is typed
        MatchCase{"bouake", "Bouaké Info", true}, MatchCase{"cote", "Radio Côte d'Ivoire", true},
        MatchCase{"CÔTE", "Cote FM", true}, MatchCase{"zurich", "Radio Zürich", true},
        MatchCase{"ostfold", "Østfold Radio", true}, MatchCase{"strasse", "Straße FM", true},
        MatchCase{"αθηνα", "Αθήνα 9.84", true},
        // dots and apostrophes join a word; other marks and spaces part words
        MatchCase{"rfi", "R.F.I. Monde", true}, MatchCase{"rocknroll", "Rock'n'Roll Radio", true},
        MatchCase{"rock n roll", "Rock'n'Roll Radio", true}, MatchCase{"jazz-fm", "Jazz FM", true},
        MatchCase{"jazz fm", "Jazz-FM", true}, MatchCase{"  jazz  ", "Jazz FM", true},
        // every word, in any order
        MatchCase{"jazz radio", "Radio Jazz", true}, MatchCase{"jazz rock", "Radio Jazz", false},
        // no match
        MatchCase{"bbc", "Radio Nova", false}, MatchCase{"cote", "Coast FM", false},
        // nothing typed: nothing to look for, so nothing matches
        MatchCase{"", "Radio", false}, MatchCase{" .-' ", "Radio", false}));

TEST(NameQuery, EmptyMeansNoLetterOrDigitTyped) {
    EXPECT_TRUE(NameQuery().IsEmpty());
    EXPECT_TRUE(NameQuery(QStringLiteral("")).IsEmpty());
    EXPECT_TRUE(NameQuery(QStringLiteral(" - . ")).IsEmpty());
    EXPECT_FALSE(NameQuery(QStringLiteral("1")).IsEmpty());
}

TEST(NameQuery, FoldedNamesPartWordsByOneSpace) {
    EXPECT_EQ(FoldName(QStringLiteral("  Radio  Côte-d'Ivoire / 98.1 ")),
              QStringLiteral("radio cote divoire 981"));
}

} // namespace
} // namespace quarvel
