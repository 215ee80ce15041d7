// The alarm's settings in the [Alarm] group as a user or the dialog writes them, and the sleep
// timer's minutes as the command line gives them.

#include "platform/ProductTexts.h"
#include "player/app/AlarmSettingsStore.h"
#include "player/app/SleepTimer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

// The file QSettings uses for these organisation and application names, so a test can write the
// [Alarm] group by hand where the store will read it.
QString SettingsPath() {
    return QSettings(text::kOrganisation, text::kApplication).fileName();
}

TEST(AlarmSettingsStoreTest, WrittenSettingsReadBackAndDefaultsFillTheGaps) {
    // These default checks hold only while no alarm values have been written yet; each later check
    // depends on the writes before it.
    const AlarmSettings defaults = alarmstore::Read();
    EXPECT_EQ(defaults, AlarmSettings{});
    EXPECT_TRUE(alarmstore::ReadKeepAwake());
    EXPECT_FALSE(alarmstore::ReadLastRang().isValid());

    AlarmSettings settings;
    settings.enabled = true;
    settings.time = QTime(6, 45);
    settings.days = 0x1F;
    settings.radioId = 42;
    settings.volume = 35;
    settings.fadeInSeconds = 300;
    settings.stopAfterMinutes = 0;
    // Write and the other writers here report success as 1. A full Read must then give back every
    // field exactly as written.
    ASSERT_EQ(alarmstore::Write(settings), 1);
    EXPECT_EQ(alarmstore::Read(), settings);
    const QDateTime rang(QDate(2026, 12, 14), QTime(5, 45), QTimeZone::utc());
    ASSERT_EQ(alarmstore::WriteLastRang(rang), 1);
    EXPECT_EQ(alarmstore::ReadLastRang(), rang);
    // A later full Read shows the one flag written on its own.
    ASSERT_EQ(alarmstore::WriteEnabled(false), 1);
    EXPECT_FALSE(alarmstore::Read().enabled);
    ASSERT_EQ(alarmstore::WriteKeepAwake(false), 1);
    EXPECT_FALSE(alarmstore::ReadKeepAwake());
}

TEST(AlarmSettingsStoreTest, AHandWrittenGroupIsReadAsTheHelpPageSaysAndBounded) {
    // The settings folder may not exist yet, so it is created before the file is written directly;
    // Truncate drops any earlier content.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(SettingsPath()).path()));
    QFile file(SettingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Written as a person would type it: a time without a leading zero and days as names.
    // Out-of-range values are bounded on reading: Volume=180 reads as 100 and StopAfterMinutes=5
    // reads as 15.
    file.write("[Alarm]\nEnabled=1\nTime=7:05\nDays=Sat, Sun\nRadioID=9\nVolume=180\n"
               "FadeInSeconds=20\nStopAfterMinutes=5\n");
    file.close();
    const AlarmSettings read = alarmstore::Read();
    EXPECT_TRUE(read.enabled);
    EXPECT_EQ(read.time, QTime(7, 5));
    EXPECT_EQ(read.days, alarm::DayBit(Qt::Saturday) | alarm::DayBit(Qt::Sunday));
    EXPECT_EQ(read.radioId, 9);
    EXPECT_EQ(read.volume, 100);
    EXPECT_EQ(read.fadeInSeconds, 20);
    EXPECT_EQ(read.stopAfterMinutes, 15);
}

// ParseMinutes accepts whole numbers from 0 to 720, with surrounding spaces allowed. After any
// rejected text, minutes still reads -1, the value it held before the call.
TEST(SleepMinutesTest, WholeMinutesFromZeroTo720) {
    struct Case {
        const char *text;
        bool ok;
        int minutes;
    };
    const Case cases[] = {{"0", true, 0},     {"1", true, 1},     {" 30 ", true, 30},
                          {"720", true, 720}, {"721", false, -1}, {"-5", false, -1},
                          {"1.5", false, -1}, {"", false, -1},    {"ten", false, -1}};
    for (const Case &c : cases) {
        // Names the failing text in the test output.
        SCOPED_TRACE(c.text);
        int minutes = -1;
        EXPECT_EQ(SleepTimer::ParseMinutes(QString::fromLatin1(c.text), minutes), c.ok);
        EXPECT_EQ(minutes, c.minutes);
    }
}

} // namespace
} // namespace quarvel
