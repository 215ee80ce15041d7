/*
 * Tests DecideConsoleAnswer and OptionValue. DecideConsoleAnswer takes a program description
 * (name, usage text, whether unknown options pass, value options with their allowed words, and
 * flags), the arguments, and whether a display exists. It returns an answer kind with the argument
 * concerned. OptionValue returns the word that follows a given option. A table covers the general
 * choices, and separate tests cover import, value options and flags. The cases show help and
 * version winning, then faults in the options, with the missing display checked last.
 */
#include "platform/ConsoleOptions.h"

#include <gtest/gtest.h>

namespace quarvel {
namespace {

using Kind = ConsoleAnswer::Kind;

// passUnknown becomes the third member of ConsoleProgram. argument is the text the answer must
// carry: the refused option, or empty.
struct ConsoleCase {
    const char *name;
    bool passUnknown;
    QStringList arguments;
    bool display;
    Kind expected;
    QString argument;
};

class ConsoleOptionsTest : public testing::TestWithParam<ConsoleCase> {};

TEST_P(ConsoleOptionsTest, Decides) {
    const ConsoleCase &c = GetParam();
    const ConsoleProgram program{QStringLiteral("prog"), QStringLiteral("usage\n"), c.passUnknown};
    // The three-argument call leaves import off, as the import test shows by passing a fourth
    // argument.
    const ConsoleAnswer answer = DecideConsoleAnswer(program, c.arguments, c.display);
    EXPECT_EQ(answer.kind, c.expected);
    EXPECT_EQ(answer.argument, c.argument);
}

// Shorthand that turns a Latin-1 literal into a QString to keep the table rows short.
const auto S = [](const char *text) { return QString::fromLatin1(text); };

// In QtOptionPasses, "xcb" is not refused either, so a Qt option keeps the word after it. In
// UpdaterNoDisplay, passing unknown arguments still does not avoid the missing-display answer.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsoleOptionsTest,
    testing::Values(
        ConsoleCase{"NothingRuns", false, {}, true, Kind::Run, {}},
        // Help and version answer without a display and win over everything else.
        ConsoleCase{"HelpWithoutDisplay", false, {S("--help")}, false, Kind::Help, {}},
        ConsoleCase{"ShortHelp", false, {S("-h")}, true, Kind::Help, {}},
        ConsoleCase{"VersionWithoutDisplay", false, {S("--version")}, false, Kind::Version, {}},
        ConsoleCase{"HelpAfterUnknown", false, {S("--bogus"), S("--help")}, true, Kind::Help, {}},
        ConsoleCase{"UnknownOptionRefused", false, {S("--bogus")}, true, Kind::UnknownOption, S("--bogus")},
        // Qt's single-dash options reach Qt.
        ConsoleCase{"QtOptionPasses", false, {S("-platform"), S("xcb")}, true, Kind::Run, {}},
        // The updater's own argument passes; it decides itself what to do with the rest.
        ConsoleCase{"UpdaterVersionArgument", true, {S("-v:12")}, true, Kind::Run, {}},
        ConsoleCase{"UpdaterUnknownPasses", true, {S("--bogus")}, true, Kind::Run, {}},
        ConsoleCase{"NoDisplay", false, {}, false, Kind::NoDisplay, {}},
        ConsoleCase{"UpdaterNoDisplay", true, {S("-v:12")}, false, Kind::NoDisplay, {}}),
    [](const testing::TestParamInfo<ConsoleCase> &testInfo) { return std::string(testInfo.param.name); });

// The player's import runs from the console, without a display; another program refuses it.
TEST(ConsoleImportOptionTest, TakesItsFileWithoutADisplay) {
    const ConsoleProgram program{QStringLiteral("quarvel"), QStringLiteral("usage\n"), false};
    const QStringList arguments{QStringLiteral("--import-stations"), QStringLiteral("list.json")};
    // With the fourth argument set, the import answers without a display and carries its file
    // name. Help given after it still wins. With import off, the same option is an unknown one.
    ConsoleAnswer answer = DecideConsoleAnswer(program, arguments, false, true);
    EXPECT_EQ(answer.kind, Kind::ImportStations);
    EXPECT_EQ(answer.argument, QStringLiteral("list.json"));
    answer = DecideConsoleAnswer(program, {QStringLiteral("--import-stations")}, false, true);
    EXPECT_EQ(answer.kind, Kind::MissingValue);
    answer = DecideConsoleAnswer(program, arguments + QStringList{QStringLiteral("--help")}, false, true);
    EXPECT_EQ(answer.kind, Kind::Help);
    answer = DecideConsoleAnswer(program, arguments, true, false);
    EXPECT_EQ(answer.kind, Kind::UnknownOption);
}

// The player's --sleep takes one value, whatever it looks like, and passes it to the program.
TEST(ConsoleValueOptionTest, SleepTakesItsValueAndNeedsOne) {
    const QString sleep = QStringLiteral("--sleep");
    // The fourth member maps each value option to its allowed words, and an empty list accepts any
    // value. That is why "--x" is taken as the value of --sleep instead of being checked as an
    // option.
    const ConsoleProgram program{QStringLiteral("quarvel"), QStringLiteral("usage\n"), false, {{sleep, {}}}};
    const QStringList arguments{sleep, QStringLiteral("30")};
    EXPECT_EQ(DecideConsoleAnswer(program, arguments, true).kind, Kind::Run);
    EXPECT_EQ(OptionValue(arguments, sleep), QStringLiteral("30"));
    EXPECT_EQ(DecideConsoleAnswer(program, {sleep, QStringLiteral("--x")}, true).kind, Kind::Run);
    const ConsoleAnswer missing = DecideConsoleAnswer(program, {sleep}, true);
    EXPECT_EQ(missing.kind, Kind::MissingValue);
    // A missing value names the option that lacks it.
    EXPECT_EQ(missing.argument, sleep);
    // An unknown option after a complete option and value is still refused.
    EXPECT_EQ(DecideConsoleAnswer(program, arguments + QStringList{QStringLiteral("--bogus")}, true).kind,
              Kind::UnknownOption);
    EXPECT_TRUE(OptionValue({}, sleep).isEmpty());
    // A program without the option refuses it.
    const ConsoleProgram other{QStringLiteral("quarvel"), QStringLiteral("usage\n"), false};
    EXPECT_EQ(DecideConsoleAnswer(other, arguments, true).kind, Kind::UnknownOption);
}

// "--record on|off" goes to the running player: a known word runs the program, anything else is
// refused before a window opens.
TEST(ConsoleValueOptionTest, RecordTakesOnOrOff) {
    const ConsoleProgram program{
        QStringLiteral("quarvel"),
        QStringLiteral("usage\n"),
        false,
        {{QStringLiteral("--record"), {QStringLiteral("on"), QStringLiteral("off")}}}};
    const auto kindOf = [&](const QStringList &arguments) {
        return DecideConsoleAnswer(program, arguments, true).kind;
    };
    EXPECT_EQ(kindOf({QStringLiteral("--record"), QStringLiteral("on")}), Kind::Run);
    EXPECT_EQ(kindOf({QStringLiteral("--record"), QStringLiteral("off")}), Kind::Run);
    // With allowed words given, any other word answers BadValue rather than Run.
    EXPECT_EQ(kindOf({QStringLiteral("--record"), QStringLiteral("maybe")}), Kind::BadValue);
    EXPECT_EQ(kindOf({QStringLiteral("--record")}), Kind::MissingValue);
    EXPECT_EQ(kindOf({QStringLiteral("--record"), QStringLiteral("on"), QStringLiteral("--bogus")}),
              Kind::UnknownOption);
    // Even valid options give NoDisplay without a display, so the display is checked after the
    // options.
    EXPECT_EQ(DecideConsoleAnswer(program, {QStringLiteral("--record"), QStringLiteral("on")}, false).kind,
              Kind::NoDisplay);
    // OptionValue finds the option after a Qt option pair, and gives an empty string when the
    // option is the last word.
    EXPECT_EQ(OptionValue({QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--record"),
                           QStringLiteral("off")},
                          QStringLiteral("--record")),
              QStringLiteral("off"));
    EXPECT_EQ(OptionValue({QStringLiteral("--record")}, QStringLiteral("--record")), QString());
}

// The login start's "--autostart" takes no value: it runs the program wherever it stands, and a
// word after it is not taken for its value.
TEST(ConsoleFlagOptionTest, AutostartIsAcceptedAloneAndAmongOthers) {
    // The fifth member lists flags, which take no value.
    const ConsoleProgram program{QStringLiteral("quarvel"),
                                 QStringLiteral("usage\n"),
                                 false,
                                 {{QStringLiteral("--sleep"), {}}},
                                 {QStringLiteral("--autostart")}};
    struct Case {
        QStringList arguments;
        Kind kind;
    };
    const Case cases[] = {
        {{QStringLiteral("--autostart")}, Kind::Run},
        {{QStringLiteral("--sleep"), QStringLiteral("30"), QStringLiteral("--autostart")}, Kind::Run},
        {{QStringLiteral("--autostart"), QStringLiteral("--sleep")}, Kind::MissingValue},
        {{QStringLiteral("--autostart"), QStringLiteral("--autostarted")}, Kind::UnknownOption},
        {{QStringLiteral("--autostart=yes")}, Kind::UnknownOption},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DecideConsoleAnswer(program, c.arguments, true).kind, c.kind)
            << c.arguments.join(QLatin1Char(' ')).toStdString();
    }
    const ConsoleProgram without{QStringLiteral("quarvel"), QStringLiteral("usage\n"), false};
    // Without the flag listed, --autostart is refused like any unknown option.
    EXPECT_EQ(DecideConsoleAnswer(without, {QStringLiteral("--autostart")}, true).kind, Kind::UnknownOption);
}

} // namespace
} // namespace quarvel
