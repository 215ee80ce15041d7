#include "WidgetMessagePresenter.h"

#include "ProductTexts.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <utility>

namespace quarvel {

namespace {

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton ButtonOf(MessageAnswer answer) {
    switch (answer) {
    case MessageAnswer::Ok:
        return QMessageBox::Ok;
    case MessageAnswer::Cancel:
        return QMessageBox::Cancel;
    case MessageAnswer::Yes:
        return QMessageBox::Yes;
    case MessageAnswer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// A message may name an address or a file the user wants to copy from it.
constexpr Qt::TextInteractionFlags kCopyableText = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;

MessageAnswer AnswerOf(int button, MessageAnswer fallback) {
    switch (button) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        return fallback;
    }
}

} // namespace

WidgetMessagePresenter::~WidgetMessagePresenter() {
    for (const QPointer<QMessageBox> &note : std::as_const(m_notes)) {
        delete note.data();
    }
}

MessageAnswer WidgetMessagePresenter::Present(const Message &message) {
    // Work running off the user-interface thread (the updater's install step) shows its messages
    // there: widgets live on one thread only.
    if (QThread::currentThread() != QApplication::instance()->thread()) {
        MessageAnswer answer = message.defaultAnswer;
        QMetaObject::invokeMethod(
            QApplication::instance(), [this, &message, &answer] { answer = Present(message); },
            Qt::BlockingQueuedConnection);
        return answer;
    }
    const QString caption = message.caption.isEmpty() ? text::kProductName : message.caption;
    if (!message.modal) {
        // Kept above the active window (the player's may stay on top of everything), but nothing
        // waits for it and every window takes input meanwhile.
        auto *note = new QMessageBox(IconOf(message.icon), caption, message.text, QMessageBox::Ok,
                                     QApplication::activeWindow());
        note->setAttribute(Qt::WA_DeleteOnClose);
        note->setTextInteractionFlags(kCopyableText);
        note->setWindowModality(Qt::NonModal);
        m_notes.removeAll(nullptr);
        m_notes.append(note);
        note->show();
        return message.defaultAnswer;
    }
    QMessageBox box(IconOf(message.icon), caption, message.text, ButtonsOf(message.buttons),
                    QApplication::activeWindow());
    box.setDefaultButton(ButtonOf(message.defaultAnswer));
    box.setTextInteractionFlags(kCopyableText);
    // Closing the box without a button counts as its escape answer (Cancel, or No without one).
    const MessageAnswer escape =
        message.buttons == MessageButtons::YesNo
            ? MessageAnswer::No
            : (message.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel);
    return AnswerOf(box.exec(), escape);
}

} // namespace quarvel
