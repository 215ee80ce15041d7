/*
 * Checks the settings store against the real INI file it writes. A table of integer settings, each
 * with its stored key, read and write callables and default, drives three parameterized checks: a
 * missing value, a write that reaches the disk and reads back, and an unreadable value. Single
 * tests cover where the file lives, rectangles that need all four values, how value names with
 * blanks are written, the top-level installation id, writes that cannot reach the disk, and the
 * autostart desktop entry. Each test relies on starting without a stored value.
 */
#include "platform/CSettingsStore.h"
#include "platform/ProductTexts.h"
#include "platform/SettingsTexts.h"

#include "tests/support/IsolatedFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>

namespace quarvel {
namespace {

// One row of the table; read and write are std::function so member functions of the store and free
// functions share one shape, each returning 1 on success and 0 on failure.
struct DwordSetting {
    const char *name;
    QString storedKey; // as it appears to QSettings: group/value
    // On success the read stores into the int reference; on failure the tests require it to be
    // left as it was.
    std::function<int(const CSettingsStore &, int &)> read;
    std::function<int(const CSettingsStore &, int)> write;
    int defaultValue;
};

// Joins group and name with '/', the QSettings path form for a value inside an INI group: Key(g,
// n) gives "g/n".
QString Key(const QString &group, const QString &name) {
    return group + QLatin1Char('/') + name;
}

// Rows whose key has no group are free functions wrapped in lambdas that ignore the store, so they
// live at the top level of the file. PLBinded and PLBottomBinded use a literal 0 as the default.
std::vector<DwordSetting> DwordSettings() {
    using S = CSettingsStore;
    return {
        {"TrayIcon", Key(text::kOptionsGroup, text::kTrayIcon), &S::ReadTrayIcon, &S::WriteTrayIcon,
         SettingDefaults::kTrayIcon},
        {"ShowQuarvel", Key(text::kOptionsGroup, text::kShowQuarvel), &S::ReadShowQuarvel,
         &S::WriteShowQuarvel, SettingDefaults::kShowQuarvel},
        {"AlwaysOnTop", Key(text::kOptionsGroup, text::kAlwaysOnTop), &S::ReadAlwaysOnTop,
         &S::WriteAlwaysOnTop, SettingDefaults::kAlwaysOnTop},
        {"NoTrayHostSaid", Key(text::kOptionsGroup, text::kNoTrayHostSaid), &S::ReadNoTrayHostSaid,
         &S::WriteNoTrayHostSaid, SettingDefaults::kNoTrayHostSaid},
        {"TrayHostWait", Key(text::kOptionsGroup, text::kTrayHostWait), &S::ReadTrayHostWaitMs,
         &S::WriteTrayHostWaitMs, SettingDefaults::kTrayHostWaitMs},
        {"CurrentPlaylistId", Key(text::kPlaylistGroup, text::kCurrentPlaylistId), &S::ReadCurrentPlaylistId,
         &S::WriteCurrentPlaylistId, SettingDefaults::kCurrentPlaylistId},
        {"IsMini", Key(text::kWindowsGroup, text::kIsMini), &S::ReadIsMini, &S::WriteIsMini,
         SettingDefaults::kIsMini},
        {"PLBinded", Key(text::kWindowsGroup, text::kPLBinded), &S::ReadPLBinded, &S::WritePLBinded, 0},
        {"PLBottomBinded", Key(text::kWindowsGroup, text::kPLBottomBinded), &S::ReadPLBottomBinded,
         &S::WritePLBottomBinded, 0},
        {"PLVisible", Key(text::kWindowsGroup, text::kPLVisible), &S::ReadPLVisible, &S::WritePLVisible,
         SettingDefaults::kPLVisible},
        {"Volume", Key(text::kMiscellaneousGroup, text::kVolume), &S::ReadVolume, &S::WriteVolume,
         SettingDefaults::kVolume},
        {"UseTime", text::kUseTime, [](const S &, int &v) { return ReadUseTime(v); },
         [](const S &, int v) { return WriteUseTime(v); }, SettingDefaults::kUseTime},
        {"Covert", text::kCovert, [](const S &, int &v) { return ReadCovert(v); },
         [](const S &, int v) { return WriteCovert(v); }, SettingDefaults::kCovert},
        {"Report", text::kReport, [](const S &, int &v) { return ReadReport(v); },
         [](const S &, int v) { return WriteReport(v); }, SettingDefaults::kReport},
    };
}

// Each table row becomes its own instance of every TEST_P below, named after the row by the
// generator at the end of the instantiation.
class DwordSettingTest : public ::testing::TestWithParam<DwordSetting> {};

// Starting from the default and expecting it unchanged proves a failed read writes nothing into
// the caller's variable.
TEST_P(DwordSettingTest, MissingValueFailsAndLeavesTheCallersDefault) {
    const DwordSetting &setting = GetParam();
    const CSettingsStore store;
    int value = setting.defaultValue;
    EXPECT_EQ(setting.read(store, value), 0);
    EXPECT_EQ(value, setting.defaultValue);
}

TEST_P(DwordSettingTest, WriteIsOnDiskUnderItsGroupAndReadsBack) {
    const DwordSetting &setting = GetParam();
    const CSettingsStore store;
    // A write returns 1 only after it has been synced.
    ASSERT_EQ(setting.write(store, 7), 1);

    // Read the file itself, not the store's cache, to prove the write was synced.
    const QSettings onDisk(SettingsFilePath(), QSettings::IniFormat);
    EXPECT_EQ(onDisk.value(setting.storedKey).toInt(), 7);

    // Starting at -1 makes sure the 7 really comes from the read.
    int value = -1;
    EXPECT_EQ(setting.read(store, value), 1);
    EXPECT_EQ(value, 7);
}

// The value is stored as text through an independent QSettings with the organisation and
// application names. The block ends before the read so its destructor syncs the file. A read must
// report failure rather than yield toInt's 0.
TEST_P(DwordSettingTest, UnreadableValueFailsTheRead) {
    const DwordSetting &setting = GetParam();
    {
        QSettings settings(text::kOrganisation, text::kApplication);
        settings.setValue(setting.storedKey, QStringLiteral("not a number"));
    }
    int value = 42;
    EXPECT_EQ(setting.read(CSettingsStore{}, value), 0);
    EXPECT_EQ(value, 42);
}

// The generator names each instance after the row's name field.
INSTANTIATE_TEST_SUITE_P(AllDwords, DwordSettingTest, ::testing::ValuesIn(DwordSettings()),
                         [](const auto &param) { return std::string(param.param.name); });

// The file is Quarvel.conf in the organisation's folder under the isolated config home the test
// support provides.
TEST(SettingsStoreTest, SettingsFileIsTheOrganisationsQuarvelConf) {
    EXPECT_EQ(SettingsFilePath(), testing::IsolatedFolders::Current().ConfigHome() +
                                      QStringLiteral("/Tolvane Global/Quarvel.conf"));
}

// After a round trip of both rectangles, one of the player's four values is removed, and the read
// must then fail as a whole.
TEST(SettingsStoreTest, RectanglesRoundTripAndFailUnlessAllFourAreThere) {
    const CSettingsStore store;
    const ScreenRect player{12, 34, 356, 150};
    const ScreenRect playlist{12, 147, 356, 399};
    ASSERT_EQ(store.WritePlayerRect(player), 1);
    ASSERT_EQ(store.WritePlaylistRect(playlist), 1);
    ScreenRect read;
    EXPECT_EQ(store.ReadPlayerRect(read), 1);
    EXPECT_EQ(read, player);
    EXPECT_EQ(store.ReadPlaylistRect(read), 1);
    EXPECT_EQ(read, playlist);

    {
        QSettings settings(text::kOrganisation, text::kApplication);
        settings.remove(Key(text::kWindowsGroup, text::kPlayerRight));
    }
    // The left and top values are still stored, so an unchanged result shows a partial read writes
    // none of the values it found.
    ScreenRect untouched{SettingDefaults::kPlayerLeft, SettingDefaults::kPlayerTop, 0, 0};
    const ScreenRect before = untouched;
    EXPECT_EQ(store.ReadPlayerRect(untouched), 0);
    EXPECT_EQ(untouched, before);
}

// QSettings' INI format percent-encodes blanks in key names, so a name written with a blank
// appears on disk as "Player%20Left". The test pins that text so the file stays readable by the
// same names.
TEST(SettingsStoreTest, ValueNamesWithBlanksAreStoredAsWritten) {
    ASSERT_EQ(CSettingsStore{}.WritePlayerRect({1, 2, 3, 4}), 1);
    QFile file(SettingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    EXPECT_TRUE(contents.contains("[Windows]"));
    EXPECT_TRUE(contents.contains("Player%20Left=1"));
}

// The installation id is read into an out string that is emptied before the lookup, so a failed
// read leaves "" and not a stale value.
TEST(SettingsStoreTest, InstallationIdIsTopLevelAndReadEmptiesFirst) {
    const CSettingsStore store;
    QString id = QStringLiteral("stale");
    EXPECT_EQ(store.ReadQuarvelUid(id), 0);
    EXPECT_TRUE(id.isEmpty());

    const QString written = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    ASSERT_EQ(store.WriteQuarvelUid(written), 1);
    EXPECT_EQ(store.ReadQuarvelUid(id), 1);
    EXPECT_EQ(id, written);
    const QSettings onDisk(SettingsFilePath(), QSettings::IniFormat);
    // Reading the bare key name, with no group, proves the id is stored at the top level.
    EXPECT_EQ(onDisk.value(text::kQuarvelUid).toString(), written);
}

// The first write creates the file; it is then made owner-read-only. A process whose rights ignore
// permissions can still write it, so the test skips there.
TEST(SettingsStoreTest, WriteToReadOnlyFileFails) {
    const CSettingsStore store;
    ASSERT_EQ(store.WriteVolume(40), 1);
    ASSERT_TRUE(QFile::setPermissions(SettingsFilePath(), QFileDevice::ReadOwner));
    if (QFileInfo(SettingsFilePath()).isWritable()) {
        GTEST_SKIP() << "running with rights that ignore file permissions (see the next test)";
    }
    EXPECT_EQ(store.WriteVolume(60), 0);
}

// mkpath puts a directory at the file's own path. Grouped, top-level free-function and string
// writes must all report failure.
TEST(SettingsStoreTest, WriteThatCannotReachTheDiskFails) {
    // Even root cannot write a file where a folder stands.
    ASSERT_TRUE(QDir().mkpath(SettingsFilePath()));
    EXPECT_EQ(CSettingsStore{}.WriteVolume(60), 0);
    EXPECT_EQ(WriteUseTime(3), 0);
    EXPECT_EQ(CSettingsStore{}.WriteQuarvelUid(QStringLiteral("x")), 0);
}

// The autostart entry is a .desktop file. Its Exec line double-quotes the program and
// backslash-escapes embedded quotes and '$'. ReadRunAtLogon unquotes it back to the bare program
// and ignores trailing arguments. A missing entry empties the out string first.
TEST(SettingsStoreTest, RunAtLogonEntryIsWrittenReadAndDeleted) {
    const CSettingsStore store;
    QString path = QStringLiteral("stale");
    EXPECT_EQ(store.ReadRunAtLogon(path), 0);
    EXPECT_TRUE(path.isEmpty());

    const QString program = QStringLiteral("/opt/My \"Radio\" $Apps/quarvel");
    ASSERT_EQ(store.WriteRunAtLogon(program), 1);
    const QString entryPath =
        testing::IsolatedFolders::Current().ConfigHome() + QStringLiteral("/autostart/quarvel.desktop");
    EXPECT_EQ(AutostartFilePath(), entryPath);
    QFile entry(entryPath);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray contents = entry.readAll();
    EXPECT_TRUE(contents.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(contents.contains("Exec=\"/opt/My \\\"Radio\\\" \\$Apps/quarvel\"\n"));

    EXPECT_EQ(store.ReadRunAtLogon(path), 1);
    EXPECT_EQ(path, program);

    // The login start's own option follows the program; the read still gives the program.
    ASSERT_EQ(store.WriteRunAtLogon(program, {QStringLiteral("--autostart")}), 1);
    entry.close(); // the entry was replaced, not rewritten in place
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains("Exec=\"/opt/My \\\"Radio\\\" \\$Apps/quarvel\" --autostart\n"));
    EXPECT_EQ(store.ReadRunAtLogon(path), 1);
    EXPECT_EQ(path, program);

    EXPECT_EQ(store.DeleteRunAtLogon(), 1);
    EXPECT_EQ(store.ReadRunAtLogon(path), 0);
    // Deleting an entry that is already gone returns 0.
    EXPECT_EQ(store.DeleteRunAtLogon(), 0);
}

} // namespace
} // namespace quarvel
