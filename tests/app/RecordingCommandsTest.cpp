// Record as the command centre carries it out: the menu entry's state, where recordings go, the
// stream player's word on what it records, and --record on arriving while nothing plays.

#include "CommandCentreFakes.h"

#include "platform/CSettingsStore.h"
#include "platform/MessageRecorder.h"
#include "player/app/CKestoCommandCentre.h"
#include "player/app/MenuEntries.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace quarvel {
namespace {

using testing::FakeLauncher;
using testing::FakeMainView;
using testing::FakeStream;

// Scans the entries PrepareMenu builds for the given inputs and returns the Record one; if there
// is none it fails the test and returns a default entry, so the caller's checks still run.
MenuEntry RecordEntry(const MenuInputs &inputs) {
    for (const MenuEntry &entry : PrepareMenu(inputs)) {
        if (entry.id == menu::kRecord) {
            return entry;
        }
    }
    ADD_FAILURE() << "no Record entry";
    return {};
}

TEST(RecordMenuEntry, EnabledWhileAStationPlaysOrARecordingRuns) {
    struct Case {
        int playState;
        bool recording;
        bool enabled;
    };
    // The entry is enabled only while playing or while a recording runs, so Reconnecting with a
    // recording stays enabled while Tuning, Idle or Reconnecting without one do not; checked
    // always follows recording.
    for (const Case c : {Case{kStatePlaying, false, true}, Case{kStateTuning, false, false},
                         Case{kStateIdle, false, false}, Case{kStateReconnecting, false, false},
                         Case{kStateReconnecting, true, true}, Case{kStatePlaying, true, true}}) {
        MenuInputs inputs;
        inputs.playState = c.playState;
        inputs.recording = c.recording;
        const MenuEntry entry = RecordEntry(inputs);
        EXPECT_EQ(entry.enabled, c.enabled) << c.playState << " " << c.recording;
        EXPECT_EQ(entry.checked, c.recording);
        EXPECT_TRUE(entry.checkable);
        EXPECT_EQ(entry.text, QStringLiteral("Record"));
    }
}

class RecordingCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The centre takes ownership of the stream, so the raw pointer is taken first, to read the
        // fake's call log later.
        auto stream = std::make_unique<FakeStream>();
        m_stream = stream.get();
        m_centre = std::make_unique<CKestoCommandCentre>(std::move(stream), m_launcher,
                                                         testing::BuildOneStationDatabase(12));
        // The database must open before anything can play; the main view is attached so commands
        // have a window.
        ASSERT_EQ(m_centre->OpenDatabase(), kDbSuccess);
        m_centre->AttachMainWindow(&m_main);
    }
    void TearDown() override { m_centre->AttachMainWindow(nullptr); }

    // Plays position 1, then reports the Playing state as the stream player would, and runs
    // pending events so that anything queued on that state has happened before the test checks
    // calls.
    void PlayFirstStation() {
        m_centre->SetSelectedPosition(1);
        qint32 station = 0;
        ASSERT_EQ(m_centre->Play(station, &m_main), kCommandOk);
        int playing = kStatePlaying;
        m_centre->OnPlayerStatus(&playing);
        QCoreApplication::processEvents();
    }
    // Only the fake stream's calls that start with "Record " count.
    QStringList RecordCalls() const { return m_stream->calls.filter(QStringLiteral("Record ")); }

    MessageRecorder m_messages;
    FakeLauncher m_launcher;
    FakeMainView m_main;
    FakeStream *m_stream = nullptr; // owned by the command centre
    std::unique_ptr<CKestoCommandCentre> m_centre;
};

TEST_F(RecordingCommandsTest, TheMenuEntryRecordsThePlayingStationIntoTheMusicFolder) {
    PlayFirstStation();
    m_centre->OnMenuCommand(menu::kRecord, 0);
    ASSERT_EQ(RecordCalls().size(), 1);
    // A record call names "on", the folder and the station's name.
    EXPECT_EQ(RecordCalls().front(),
              QStringLiteral("Record on %1 Station11").arg(CKestoCommandCentre::DefaultRecordingFolder()));
    EXPECT_TRUE(CKestoCommandCentre::DefaultRecordingFolder().endsWith(QStringLiteral("/Quarvel")));

    // The entry is checked once the player says it records, and the window hears of it.
    QSignalSpy changed(m_centre.get(), &CKestoCommandCentre::RecordingChanged);
    // The menu shows recording only after the stream player confirms it through OnRecording, not
    // when the call is sent.
    m_centre->OnRecording(true, {});
    QCoreApplication::processEvents();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.front().front().toBool());
    EXPECT_TRUE(m_centre->MenuState().recording);

    m_centre->OnMenuCommand(menu::kRecord, 0);
    EXPECT_TRUE(RecordCalls().back().startsWith(QStringLiteral("Record off")));
}

TEST_F(RecordingCommandsTest, TheChosenFolderIsUsed) {
    // The folder is written to the settings before anything plays, and LoadOptions reads it back.
    CSettingsStore().WriteRecordingFolder(QStringLiteral("/tmp/my recordings"));
    EXPECT_EQ(m_centre->LoadOptions().recordingFolder, QStringLiteral("/tmp/my recordings"));
    PlayFirstStation();
    m_centre->SetRecording(true);
    EXPECT_EQ(RecordCalls(), QStringList{QStringLiteral("Record on /tmp/my recordings Station11")});
}

TEST_F(RecordingCommandsTest, ARecordingEndedByTheDiskIsSaidAndUnchecked) {
    PlayFirstStation();
    m_centre->SetRecording(true);
    m_centre->OnRecording(true, {});
    QCoreApplication::processEvents();
    // A stop reported with a message unchecks the entry and shows that message.
    m_centre->OnRecording(false, QStringLiteral("Recording stopped: the disk is full. Playback goes on."));
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_centre->IsRecording());
    EXPECT_FALSE(m_centre->MenuState().recording);
    EXPECT_TRUE(
        m_messages.Texts().contains(QStringLiteral("Recording stopped: the disk is full. Playback goes on.")))
        << m_messages.Texts().join(u'|').toStdString();
}

TEST_F(RecordingCommandsTest, RecordOnWhileNothingPlaysWaitsForTheNextStation) {
    // SetRecording returns false while nothing plays and sends no call, yet the request is kept:
    // the first play then sends exactly one Record call.
    EXPECT_FALSE(m_centre->SetRecording(true));
    EXPECT_TRUE(RecordCalls().isEmpty());
    PlayFirstStation();
    EXPECT_EQ(RecordCalls().size(), 1);

    // Off before anything plays cancels the wait.
    m_centre->OnRecording(false, {});
    m_centre->Stop();
    int idle = kStateIdle;
    m_centre->OnPlayerStatus(&idle);
    QCoreApplication::processEvents();
    m_centre->SetRecording(true);
    m_centre->SetRecording(false);
    PlayFirstStation();
    EXPECT_EQ(RecordCalls().size(), 1);
}

} // namespace
} // namespace quarvel
