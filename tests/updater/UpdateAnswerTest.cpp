/*
 * Tests the updater's small helpers by calling each one directly with fixed inputs. The helpers
 * covered read update-page lines into a version and a package address, read a version number,
 * build the report text, read the version option from the command line, and compose the server
 * addresses. The parser cases feed their lines one after another into the same pair of output
 * strings, so only lines that match overwrite earlier results. The server test writes the
 * update-server setting through QSettings before it reads the base address back.
 */
#include "updater/UpdateAnswer.h"
#include "updater/CUpdateReporter.h"
#include "updater/CUpdaterApp.h"
#include "updater/UpdateServer.h"
#include "updater/VersionNumber.h"

#include "platform/ProductTexts.h"
#include "platform/SettingsTexts.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <ostream>

namespace quarvel {
namespace {

// Loopback base that the parser prefixes to a path's content, so each expected package address is
// this base plus that content.
const QString kBase = QStringLiteral("http://127.0.0.1:8123/");

// One parser case: the lines are fed in order, and the expected version and package are the
// outputs after the last line.
struct AnswerCase {
    const char *label;
    QStringList lines;
    QString version;
    QString package;
    // Lets gtest print the label, so a failing case is named by it.
    friend void PrintTo(const AnswerCase &value, std::ostream *out) { *out << value.label; }
};

class AnswerLines : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerLines, SetVersionAndPackageAddress) {
    // Both outputs start as "untouched" so a case can tell an output no line set from one set to
    // an empty string.
    QString version = QStringLiteral("untouched");
    QString package = QStringLiteral("untouched");
    // Each line is parsed into the same outputs, so a later matching line overwrites an earlier
    // one.
    for (const QString &line : GetParam().lines) {
        ParseAnswerLine(line, kBase, version, package);
    }
    EXPECT_EQ(version, GetParam().version);
    EXPECT_EQ(package, GetParam().package);
}

// Expected value of an output that no line of the case set.
const QString kU = QStringLiteral("untouched");

// Traced cases: with content before name, the value runs from after content=" to the line's last
// quote, giving 17" name="version. A name holding both words sets both outputs from content 9, the
// package becoming kBase + "9". Missing or lowercase-mismatched name, or no content attribute,
// leaves both untouched. Content=5 with no closing quote sets an empty version.
INSTANTIATE_TEST_SUITE_P(
    Parser, AnswerLines,
    ::testing::Values(
        AnswerCase{"bothLines",
                   {QStringLiteral(R"(<meta name="version" content="17">)"),
                    QStringLiteral(R"(<meta name="path" content="quarveldb/quarveldb.exe">)")},
                   QStringLiteral("17"),
                   kBase + QStringLiteral("quarveldb/quarveldb.exe")},
        AnswerCase{"withoutNameIgnored", {QStringLiteral(R"(<meta version content="17">)")}, kU, kU},
        AnswerCase{"contentBeforeNameTakesUpToLastQuote",
                   {QStringLiteral(R"(<meta content="17" name="version">)")},
                   QStringLiteral(R"(17" name="version)"),
                   kU},
        AnswerCase{"lineWithBothWordsSetsBoth",
                   {QStringLiteral(R"(<meta name="version path" content="9">)")},
                   QStringLiteral("9"),
                   kBase + QStringLiteral("9")},
        AnswerCase{"laterLineWins",
                   {QStringLiteral(R"(<meta name="version" content="3">)"),
                    QStringLiteral(R"(<meta name="version" content="4">)")},
                   QStringLiteral("4"),
                   kU},
        AnswerCase{"caseSensitive", {QStringLiteral(R"(<meta NAME="VERSION" content="5">)")}, kU, kU},
        AnswerCase{"emptyContent", {QStringLiteral(R"(<meta name="version" content="">)")}, QString(), kU},
        AnswerCase{"noContentSetsNothing", {QStringLiteral(R"(<meta name="version" value="5">)")}, kU, kU},
        AnswerCase{"noClosingQuoteAfterValue",
                   {QStringLiteral(R"(<meta name="version" content=5>)")},
                   QString(),
                   kU}),
    [](const ::testing::TestParamInfo<AnswerCase> &caseInfo) { return std::string(caseInfo.param.label); });

// The table shows the conversion's rules: leading blanks and tabs are skipped, one optional sign
// is read, and digits are read up to the first non-digit. No digits gives 0 ("abc", "", "--1").
// Values out of range stop at the qint32 limits ("99999999999" gives 2147483647).
TEST(VersionNumberTest, ReadsLikeTheDecimalConversion) {
    const std::pair<const char *, qint32> cases[] = {{"12", 12},
                                                     {"  7", 7},
                                                     {"+8", 8},
                                                     {"-3", -3},
                                                     {"abc", 0},
                                                     {"", 0},
                                                     {"15abc", 15},
                                                     {"1 2", 1},
                                                     {"\t42", 42},
                                                     {"--1", 0},
                                                     {"99999999999", 2147483647},
                                                     {"-99999999999", -2147483647 - 1}};
    // The input text is streamed on failure so the row can be found.
    for (const auto &[textValue, expected] : cases) {
        EXPECT_EQ(VersionNumber(QString::fromLatin1(textValue)), expected) << textValue;
    }
}

// The text is id, "/QVDB:", the two numbers joined by "-", then the system name in brackets. An
// empty id leaves the text starting with the slash. The SystemName check expects the tests to run
// on Linux.
TEST(UpdateReporterTest, ReportTextIsTheUserAgentShape) {
    EXPECT_EQ(CUpdateReporter::ReportText(QStringLiteral("U"), 7, 9, QStringLiteral("Win98")),
              QStringLiteral("U/QVDB:7-9 [Win98]"));
    EXPECT_EQ(CUpdateReporter::ReportText(QString(), 0, 12, QStringLiteral("Linux")),
              QStringLiteral("/QVDB:0-12 [Linux]"));
    EXPECT_EQ(CUpdateReporter::SystemName(), QStringLiteral("Linux"));
}

// The first argument must start with -v: in either case. The rest of it, plus any further
// arguments joined by single spaces, is the version ("-v:1", "x" gives "1 x"). No arguments, no
// prefix, another letter or a leading space is rejected.
TEST(UpdaterCommandLineTest, VersionPrefixInAnyCase) {
    const std::tuple<QStringList, bool, QString> cases[] = {
        {{QStringLiteral("-v:12")}, true, QStringLiteral("12")},
        {{QStringLiteral("-V:12")}, true, QStringLiteral("12")},
        {{QStringLiteral("-v:")}, true, QString()},
        {{QStringLiteral("-v:abc")}, true, QStringLiteral("abc")},
        {{QStringLiteral("-v:1"), QStringLiteral("x")}, true, QStringLiteral("1 x")},
        {{}, false, QString()},
        {{QStringLiteral("12")}, false, QString()},
        {{QStringLiteral("-x:12")}, false, QString()},
        {{QStringLiteral(" -v:12")}, false, QString()}};
    for (const auto &[arguments, accepted, version] : cases) {
        // A fresh string per row shows that a rejected row leaves it empty.
        QString parsed;
        EXPECT_EQ(CUpdaterApp::ParseCommandLine(arguments, parsed), accepted)
            << arguments.join(u' ').toStdString();
        EXPECT_EQ(parsed, version);
    }
}

// Without the setting, the compiled base must be an http address ending in a slash.
TEST(UpdateServerTest, SettingOverridesTheCompiledBase) {
    EXPECT_TRUE(UpdateBaseAddress().startsWith(QStringLiteral("http")));
    EXPECT_TRUE(UpdateBaseAddress().endsWith(QLatin1Char('/')));
    {
        QSettings settings(text::kOrganisation, text::kApplication);
        settings.setValue(text::kUpdateServerSetting, QStringLiteral("https://mirror.test:8443/db"));
    }
    const QString base = UpdateBaseAddress();
    // The stored address gains a trailing slash.
    EXPECT_EQ(base, QStringLiteral("https://mirror.test:8443/db/"));
    // The check address is the base with the update page's relative path appended.
    EXPECT_EQ(CheckAddress(base), QStringLiteral("https://mirror.test:8443/db/quarveldb/update.html"));
    // The report address keeps only scheme, host and port of the base, so "/db" is dropped.
    EXPECT_EQ(ReportAddress(base).toString(),
              QStringLiteral("https://mirror.test:8443/quarveldb/quarvelsync.shtml"));
}

} // namespace
} // namespace quarvel
