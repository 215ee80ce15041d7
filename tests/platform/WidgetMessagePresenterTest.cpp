/*
 * Checks that the widget presenter shows a note as a non-modal message box and returns its answer
 * at once. The presenter owns each box it shows, so a box goes away when the presenter is
 * destroyed or when the box is closed. QPointer turns null when its box is deleted, which is how
 * both tests see the box go.
 */
#include "platform/WidgetMessagePresenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

const QString kNoteText = QStringLiteral("first line\nsecond line");

// Returns the first visible QMessageBox among the top-level windows, or null when none is up.
QMessageBox *ShownBox() {
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(window);
        if (box != nullptr && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

// A two-line note with only an OK button and an information icon.
Message Note() {
    return Message{kNoteText, {}, MessageButtons::Ok, MessageAnswer::Ok, MessageIcon::Information, false};
}

TEST(WidgetMessagePresenterTest, ANoteStaysShownWithoutBlockingAnythingAndGoesWithThePresenter) {
    QPointer<QMessageBox> note;
    {
        WidgetMessagePresenter presenter;
        EXPECT_EQ(presenter.Present(Note()), MessageAnswer::Ok); // returned with the box still up
        note = ShownBox();
        ASSERT_FALSE(note.isNull());
        EXPECT_EQ(note->text(), kNoteText);
        EXPECT_EQ(note->windowTitle(), QStringLiteral("Quarvel"));
        EXPECT_EQ(note->windowModality(), Qt::NonModal);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(note->textInteractionFlags().testFlag(Qt::TextSelectableByMouse)); // to copy from
    }
    EXPECT_TRUE(note.isNull());
}

TEST(WidgetMessagePresenterTest, AClosedNoteIsGone) {
    WidgetMessagePresenter presenter;
    presenter.Present(Note());
    QPointer<QMessageBox> note = ShownBox();
    ASSERT_FALSE(note.isNull());
    note->close();
    // Closing only schedules the deletion. Delivering the posted DeferredDelete events carries it
    // out without an event loop, so the QPointer can be checked right away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(note.isNull());
}

} // namespace
} // namespace quarvel
