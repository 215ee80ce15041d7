/*
 * Checks the Messages calls (Inform, Note, Ask) through a MessageRecorder, which, while it lives,
 * takes each message in place of the previous presenter and records its text, buttons, default
 * answer and modality. Recorders nest, and leaving a scope brings the outer one back. Ask first
 * hands out the answers scripted on the recorder and then falls back to the default it was given.
 * When the log environment variable names a file, messages are written there as single lines and
 * never reach the recorder.
 */
#include "platform/Messages.h"
#include "platform/MessageRecorder.h"

#include "tests/support/IsolatedFolders.h"

#include <QFile>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

TEST(MessagesTest, RecorderSeesTextButtonsAndDefault) {
    MessageRecorder recorder;
    Messages::Inform(QStringLiteral("Failed to write to Windows registry"));
    // With nothing scripted, Ask returns the default it was passed, here No.
    EXPECT_EQ(Messages::Ask(QStringLiteral("Quit?"), MessageButtons::YesNo, MessageAnswer::No),
              MessageAnswer::No);

    ASSERT_EQ(recorder.Shown().size(), 2);
    // Inform always gets the single Ok button, though it was never given one.
    EXPECT_EQ(recorder.Shown()[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(recorder.Shown()[1].text, QStringLiteral("Quit?"));
    EXPECT_EQ(recorder.Shown()[1].buttons, MessageButtons::YesNo);
    EXPECT_EQ(recorder.Shown()[1].defaultAnswer, MessageAnswer::No);
}

TEST(MessagesTest, ANoteIsOneOkButtonThatNothingWaitsFor) {
    MessageRecorder recorder;
    Messages::Note(QStringLiteral("first line\nsecond line"));
    Messages::Inform(QStringLiteral("a box"));
    ASSERT_EQ(recorder.Shown().size(), 2);
    // Note shows the same single Ok button, but as a non-modal box, while Inform's box is modal.
    EXPECT_FALSE(recorder.Shown()[0].modal);
    EXPECT_EQ(recorder.Shown()[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(recorder.Shown()[0].text, QStringLiteral("first line\nsecond line"));
    EXPECT_TRUE(recorder.Shown()[1].modal);
}

TEST(MessagesTest, ScriptedAnswersComeFirstThenDefaults) {
    MessageRecorder recorder;
    recorder.ScriptAnswers({MessageAnswer::Yes, MessageAnswer::Cancel});
    const auto ask = [] {
        return Messages::Ask(QStringLiteral("?"), MessageButtons::YesNoCancel, MessageAnswer::No);
    };
    EXPECT_EQ(ask(), MessageAnswer::Yes);
    EXPECT_EQ(ask(), MessageAnswer::Cancel);
    // Both scripted answers are used up, so the third call falls back to its default.
    EXPECT_EQ(ask(), MessageAnswer::No);
}

TEST(MessagesTest, RecordersNestAndRestoreThePreviousPresenter) {
    MessageRecorder outer;
    {
        MessageRecorder inner;
        Messages::Inform(QStringLiteral("inner"));
        EXPECT_EQ(inner.Texts(), QStringList{QStringLiteral("inner")});
    }
    Messages::Inform(QStringLiteral("outer"));
    EXPECT_EQ(outer.Texts(), QStringList{QStringLiteral("outer")});
}

TEST(MessagesTest, LogFileTakesEveryMessageAsOneLineAndAnswersTheDefault) {
    MessageRecorder recorder;
    const QString log = testing::IsolatedFolders::Current().Root() + QStringLiteral("/messages.log");
    // The variable is set only around these two calls and removed before the checks, so a failing
    // assertion cannot leave it set for later tests.
    qputenv(Messages::kLogEnvironmentVariable, log.toLocal8Bit());
    Messages::Inform(QStringLiteral("two\nlines"));
    EXPECT_EQ(Messages::Ask(QStringLiteral("Sure?"), MessageButtons::YesNo, MessageAnswer::Yes),
              MessageAnswer::Yes);
    qunsetenv(Messages::kLogEnvironmentVariable);

    EXPECT_TRUE(recorder.Shown().isEmpty());
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each message becomes the program's name, a tab and the text with its newline turned into a
    // space. Ask writes its question and returns its default, Yes, without waiting for anyone.
    EXPECT_EQ(file.readAll(), QByteArray("Quarvel\ttwo lines\nQuarvel\tSure?\n"));
}

} // namespace
} // namespace quarvel
