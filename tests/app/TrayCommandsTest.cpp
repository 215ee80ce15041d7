// The tray: the note the first hide into it gives, "Show Quarvel", the icon's tool tip and the
// login start's entry, through the command centre with fakes (DesktopCommandsTest.h).

#include "DesktopCommandsTest.h"

#include "platform/CSettingsStore.h"
#include "player/app/MenuEntries.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

using testing::DesktopCommandsTest;
using testing::FakeStream;

// Hiding into the tray gives one notification, not a box, and a later run on the same database
// does not give it again.
TEST_F(DesktopCommandsTest, TheFirstHideIntoTheTrayIsSaidOncePerInstallation) {
    m_centre->SetUpTray();
    ASSERT_NE(m_tray, nullptr);
    // With a tray present, the exit command only hides the main window and gives the note.
    m_centre->OnMenuCommand(menu::kExit, 0);
    ASSERT_FALSE(m_main.shown);
    EXPECT_EQ(m_tray->notes,
              QStringList{QStringLiteral(
                  "Quarvel keeps playing|Quarvel is still running in the tray. Click its icon to "
                  "show the window; choose Exit in the icon's menu to end it.")});
    EXPECT_TRUE(m_messages.Shown().isEmpty()); // a tray notification, never a box in the way

    m_centre->OnMenuCommand(menu::kShowQuarvel, 1);
    EXPECT_TRUE(m_main.shown);
    // A second hide in the same run adds no note.
    m_centre->ExitPlayer(0);
    EXPECT_FALSE(m_main.shown);
    EXPECT_EQ(m_tray->notes.size(), 1);

    // The next run of the same installation says nothing either.
    m_centre->AttachMainWindow(nullptr);
    m_main.shown = true;
    m_tray = nullptr;
    // The new centre shares the launcher and the database path, so it reads what the first one
    // stored about the note.
    CKestoCommandCentre again(std::make_unique<FakeStream>(), m_launcher, DatabasePath());
    again.AttachMainWindow(&m_main);
    again.SetParts(Parts());
    again.SetUpTray();
    ASSERT_NE(m_tray, nullptr);
    again.ExitPlayer(0);
    EXPECT_FALSE(m_main.shown);
    EXPECT_TRUE(m_tray->notes.isEmpty());
    again.AttachMainWindow(nullptr);
}

TEST_F(DesktopCommandsTest, WithoutATrayIconClosingEndsThePlayerAndNothingIsSaidOrStored) {
    // With no tray host, closing quits instead of hiding.
    m_hostPresent = false;
    m_centre->SetUpTray();
    m_centre->ExitPlayer(0);
    EXPECT_EQ(m_quits, 1);
    int said = -1;
    // The note flag was never written, so the read yields 0.
    EXPECT_EQ(m_centre->Settings().ReadTrayNoteSaid(said), 0);
}

TEST_F(DesktopCommandsTest, TheTrayToolTipNamesWhatPlaysAndWhenTheSleepTimerStops) {
    m_centre->SetUpTray();
    ASSERT_NE(m_tray, nullptr);
    EXPECT_EQ(m_tray->toolTip, QStringLiteral("Quarvel"));

    m_centre->SetSelectedPosition(1);
    qint32 station = 0;
    ASSERT_EQ(m_centre->Play(station, &m_main), kCommandOk);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_tray->toolTip, QStringLiteral("Quarvel")); // still connecting
    int playing = kStatePlaying;
    m_centre->OnPlayerStatus(&playing);
    QCoreApplication::processEvents();
    // Once playing, the tip adds the station's name: Station11 for selected position 1 in the
    // fixture.
    EXPECT_EQ(m_tray->toolTip, QStringLiteral("Quarvel\nStation11"));
    m_centre->OnStreamTitle(QStringLiteral("Nina Simone - Feeling Good"));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_tray->toolTip, QStringLiteral("Quarvel\nStation11: Nina Simone - Feeling Good"));

    // The stop time is taken before and after the call, since the minute may turn in between;
    // either value is accepted.
    const QString before = QDateTime::currentDateTime().addSecs(30 * 60).toString(QStringLiteral("HH:mm"));
    m_centre->SetSleepTimer(30);
    const QString after = QDateTime::currentDateTime().addSecs(30 * 60).toString(QStringLiteral("HH:mm"));
    const QString playingLine =
        QStringLiteral("Quarvel\nStation11: Nina Simone - Feeling Good\nQuarvel stops at ");
    EXPECT_TRUE(m_tray->toolTip == playingLine + before || m_tray->toolTip == playingLine + after)
        << m_tray->toolTip.toStdString();

    m_centre->SetSleepTimer(0);
    EXPECT_EQ(m_tray->toolTip, QStringLiteral("Quarvel\nStation11: Nina Simone - Feeling Good"));
    m_centre->Stop();
    int ended = kStateEnded; // as the stream player reports the stop
    m_centre->OnPlayerStatus(&ended);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_tray->toolTip, QStringLiteral("Quarvel"));
}

TEST_F(DesktopCommandsTest, StartAtLoginWritesTheAutostartEntryWithItsOption) {
    m_centre->SetUpTray();
    AnswerOptions({0, 1, 0, 0});
    m_centre->RunOptions();
    QFile entry(AutostartFilePath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // The entry holds the quoted program path followed by the --autostart option.
    EXPECT_TRUE(entry.readAll().contains("\" --autostart\n"));
    QString program;
    // The settings store reports 1, and the stored program path matches the running executable.
    ASSERT_EQ(m_centre->Settings().ReadRunAtLogon(program), 1);
    EXPECT_EQ(program, QCoreApplication::applicationFilePath());
}


} // namespace
} // namespace quarvel
