/*
 * Checks the startup steps that work on the persistent settings. These are creating or keeping the
 * installation id, counting starts up to a cap, giving an old autostart entry the --autostart
 * option, and defaulting the tray-icon option. Each test reads the outcome back through
 * CSettingsStore or QSettings. The expectations, such as a counter of 1 after the first raise,
 * need settings with none of these keys set when a test begins. Unwritable settings are produced
 * by making a directory where SettingsFilePath() points.
 */
#include "player/app/StartupSteps.h"
#include "platform/CSettingsStore.h"
#include "platform/MessageRecorder.h"
#include "platform/Messages.h"
#include "platform/ProductTexts.h"
#include "platform/SettingsGuard.h"
#include "platform/SettingsTexts.h"
#include "player/app/AppTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

// An id counts as well formed only as lowercase hex in 8-4-4-4-12 groups, which is 36 characters
// with the dashes; that length is all the unwritable-settings test checks.
TEST(StartupStepsTest, InstallationIdIsCreatedWhenMissingOrEmptyAndKeptOtherwise) {
    const CSettingsStore settings;
    const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));

    const QString created = LoadInstallationId(settings);
    EXPECT_TRUE(uuid.match(created).hasMatch()) << created.toStdString();
    QString stored;
    // The first load must also store its id, so reading it straight back returns the same string,
    // and the next load keeps it rather than making another.
    ASSERT_EQ(settings.ReadQuarvelUid(stored), 1);
    EXPECT_EQ(stored, created);
    EXPECT_EQ(LoadInstallationId(settings), created);

    // An empty stored id counts as missing: the load must create a new, different one rather than
    // return the empty string.
    ASSERT_EQ(settings.WriteQuarvelUid(QString()), 1);
    const QString replaced = LoadInstallationId(settings);
    EXPECT_TRUE(uuid.match(replaced).hasMatch());
    EXPECT_NE(replaced, created);
}

TEST(StartupStepsTest, InstallationIdThatCannotBeStoredIsStillUsed) {
    // A directory at the settings file's path makes the write fail, so the id cannot be kept; the
    // load must still return one of full length.
    ASSERT_TRUE(QDir().mkpath(SettingsFilePath()));
    EXPECT_EQ(LoadInstallationId(CSettingsStore{}).size(), 36);
}

// Twelve starts from an unset counter: each raise adds one until 11, after which it stays at 11,
// so the last two reads are both 11.
TEST(StartupStepsTest, StartCounterRisesToElevenAndStays) {
    QList<int> seen;
    for (int start = 0; start < 12; ++start) {
        RaiseStartCounter();
        int useTime = -1;
        ASSERT_EQ(ReadUseTime(useTime), 1);
        seen.append(useTime);
    }
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11}));
}

TEST(StartupStepsTest, UnreadableStartCounterCountsAsZero) {
    // A stored value that is not a number is read as zero, so one raise leaves 1.
    QSettings(text::kOrganisation, text::kApplication).setValue(text::kUseTime, QStringLiteral("lots"));
    RaiseStartCounter();
    int useTime = -1;
    ASSERT_EQ(ReadUseTime(useTime), 1);
    EXPECT_EQ(useTime, 1);
}

// One autostart case: the Exec line written into the desktop file, and the program and arguments
// ReadRunAtLogon must return after MarkAutostartEntry.
struct AutostartCase {
    const char *name;
    QString exec; // empty: no entry
    QString expectedProgram;
    QStringList expectedArguments;
};

class AutostartEntryTest : public ::testing::TestWithParam<AutostartCase> {};

TEST_P(AutostartEntryTest, OldEntriesGainTheOptionAndKeepTheirProgram) {
    const AutostartCase &c = GetParam();
    const CSettingsStore settings;
    if (!c.exec.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(AutostartFilePath()).absolutePath()));
        QFile entry(AutostartFilePath());
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nExec=" + c.exec.toUtf8() + "\nIcon=quarvel\n");
    }
    MarkAutostartEntry(settings);
    QString program;
    QStringList arguments;
    // ReadRunAtLogon gives 0 when no entry exists and 1 when one was read; with no entry the
    // program and arguments stay empty.
    EXPECT_EQ(settings.ReadRunAtLogon(program, arguments), c.exec.isEmpty() ? 0 : 1);
    EXPECT_EQ(program, c.expectedProgram);
    EXPECT_EQ(arguments, c.expectedArguments);
}

// Old entries gain --autostart after their own arguments. A quoted path with a space comes back
// unquoted as one program. An entry that already has the option does not get a second one.
INSTANTIATE_TEST_SUITE_P(Cases, AutostartEntryTest,
                         ::testing::Values(AutostartCase{"None", {}, {}, {}},
                                           AutostartCase{"Old",
                                                         QStringLiteral("/usr/bin/quarvel"),
                                                         QStringLiteral("/usr/bin/quarvel"),
                                                         {QStringLiteral("--autostart")}},
                                           AutostartCase{"OldQuoted",
                                                         QStringLiteral(R"("/opt/my radio/quarvel")"),
                                                         QStringLiteral("/opt/my radio/quarvel"),
                                                         {QStringLiteral("--autostart")}},
                                           AutostartCase{"Current",
                                                         QStringLiteral(R"("/usr/bin/quarvel" --autostart)"),
                                                         QStringLiteral("/usr/bin/quarvel"),
                                                         {QStringLiteral("--autostart")}},
                                           AutostartCase{"OtherWords",
                                                         QStringLiteral("quarvel --sleep 30"),
                                                         QStringLiteral("quarvel"),
                                                         {QStringLiteral("--sleep"), QStringLiteral("30"),
                                                          QStringLiteral("--autostart")}}),
                         [](const auto &param) { return std::string(param.param.name); });

// One tray-icon start: the stored option (0 shown, 1 disabled), whether the settings file can be
// written, and the value and messages LoadTraySetting must produce.
struct TrayCase {
    const char *name;
    QVariant stored; // invalid: missing
    bool settingsWritable;
    bool failuresHeard; // the app's "settings not saved" listener is in place
    int expectedValue;
    QStringList expectedMessages;
};

class TraySettingTest : public ::testing::TestWithParam<TrayCase> {};

TEST_P(TraySettingTest, MissingValueIsWrittenBackAsShown) {
    const TrayCase &c = GetParam();
    if (c.stored.isValid()) {
        QSettings(text::kOrganisation, text::kApplication)
            .setValue(text::kOptionsGroup + QStringLiteral("/") + text::kTrayIcon, c.stored);
    }
    if (!c.settingsWritable) {
        ASSERT_TRUE(QDir().mkpath(SettingsFilePath()));
    }
    MessageRecorder recorder;
    if (c.failuresHeard) {
        // Stands in for the app's own handler; once it is set, LoadTraySetting leaves the failure
        // to it instead of showing kRegistryWriteFailed as well.
        SetSettingsWriteFailureHandler([] { Messages::Note(QStringLiteral("settings not saved")); });
    }
    const CSettingsStore settings;
    EXPECT_EQ(LoadTraySetting(settings), c.expectedValue);
    EXPECT_EQ(recorder.Texts(), c.expectedMessages);
    // Only writable settings can be read back; there even a missing value must now be stored as 0,
    // the shown state.
    if (c.settingsWritable) {
        int stored = -1;
        EXPECT_EQ(settings.ReadTrayIcon(stored), 1);
        EXPECT_EQ(stored, c.expectedValue);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TraySettingTest,
    ::testing::Values(
        TrayCase{"Missing", QVariant(), true, false, 0, {}},
        TrayCase{"Disabled", QVariant(1), true, false, 1, {}},
        TrayCase{"Shown", QVariant(0), true, false, 0, {}},
        TrayCase{"MissingAndUnwritable", QVariant(), false, false, 0, {text::kRegistryWriteFailed}},
        // The read-only settings note already said it: one message, not two.
        TrayCase{
            "UnwritableAndAlreadySaid", QVariant(), false, true, 0, {QStringLiteral("settings not saved")}}),
    [](const auto &param) { return std::string(param.param.name); });

} // namespace
} // namespace quarvel
