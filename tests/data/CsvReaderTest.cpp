/*
 * Tests ParseCsv on small texts. Each well-formed case gives the rows it expects, with the header
 * first, and these are compared as one list. Each broken case gives the exact error text, which
 * names a line counted over the whole text, comment and blank lines included.
 */
#include "data/tool/CsvReader.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quarvel::catalogue {
namespace {

struct ParseCase {
    const char *name;
    const char *text;
    // The first entry is the header, and the rest are data rows in file order.
    QList<QStringList> rows; // header first
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const ParseCase &parse, std::ostream *out) {
    *out << parse.name;
}

class CsvParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CsvParseTest, ReadsRowsAsWritten) {
    CsvTable table;
    QString error;
    ASSERT_TRUE(ParseCsv(QString::fromUtf8(GetParam().text), table, error)) << qPrintable(error);
    // Joins the header and each row's fields into one list so a single comparison covers column
    // names, row count and field values.
    QList<QStringList> rows{table.header};
    for (const CsvRow &row : std::as_const(table.rows)) {
        rows.append(row.fields);
    }
    EXPECT_EQ(rows, GetParam().rows);
}

const QStringList kAB{QStringLiteral("A"), QStringLiteral("B")};

// The cases show that "#" starts a comment only at the beginning of a line, and that a comment
// line may hold commas without being split. A doubled quote inside quotes gives one quote, and a
// quoted field may span a line break.
INSTANTIATE_TEST_SUITE_P(
    Texts, CsvParseTest,
    ::testing::Values(
        ParseCase{"Plain", "A,B\n1,2\n", {kAB, {QStringLiteral("1"), QStringLiteral("2")}}},
        ParseCase{"NoFinalLineEnd", "A,B\n1,2", {kAB, {QStringLiteral("1"), QStringLiteral("2")}}},
        ParseCase{"CrLf", "A,B\r\n1,2\r\n", {kAB, {QStringLiteral("1"), QStringLiteral("2")}}},
        ParseCase{"EmptyFields", "A,B\n,\n", {kAB, {QString(), QString()}}},
        ParseCase{"QuotedCommaQuoteAndLineBreak",
                  "A,B\n\"x, y\",\"say \"\"hi\"\"\nthere\"\n",
                  {kAB, {QStringLiteral("x, y"), QStringLiteral("say \"hi\"\nthere")}}},
        ParseCase{"CommentsAndBlankLines",
                  "# heading\nA,B\n\n# note, with comma\n1,2\n\n",
                  {kAB, {QStringLiteral("1"), QStringLiteral("2")}}},
        ParseCase{"HashInsideAField", "A,B\n1,#2\n", {kAB, {QStringLiteral("1"), QStringLiteral("#2")}}},
        ParseCase{"Unicode",
                  "A,B\nÎle-de-France,Ö1\n",
                  {kAB, {QStringLiteral("Île-de-France"), QStringLiteral("Ö1")}}}),
    [](const ::testing::TestParamInfo<ParseCase> &param) { return std::string(param.param.name); });

struct BrokenCase {
    const char *name;
    const char *text;
    const char *error;
};

void PrintTo(const BrokenCase &broken, std::ostream *out) {
    *out << broken.name;
}

class CsvBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(CsvBrokenTest, NamesTheFaultAndItsLine) {
    CsvTable table;
    QString error;
    EXPECT_FALSE(ParseCsv(QString::fromUtf8(GetParam().text), table, error));
    EXPECT_EQ(error, QString::fromUtf8(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CsvBrokenTest,
    ::testing::Values(BrokenCase{"UnclosedQuote", "A,B\n1,\"2\n3\n", "line 2: quoted field is not closed"},
                      BrokenCase{"TooFewFields", "A,B\n# c\n1\n", "line 3: 1 fields where the header has 2"},
                      BrokenCase{"TextAfterQuote", "A,B\n\"1\"x,2\n", "line 2: text after a closing quote"},
                      BrokenCase{"StrayQuote", "A,B\n1\"x,2\n", "line 2: quote inside an unquoted field"},
                      BrokenCase{"Empty", "# only a comment\n", "no header row"}),
    [](const ::testing::TestParamInfo<BrokenCase> &param) { return std::string(param.param.name); });

} // namespace
} // namespace quarvel::catalogue
