/*
 * Sends every message through one static Show: the log file named by the environment first, then
 * the installed presenter, then standard error. The presenter pointer is atomic, so SetPresenter
 * swaps it in one step. Inform, Note and Ask only fill a Message for Show.
 */
#include "Messages.h"

#include "ProductTexts.h"

#include <QFile>
#include <QTextStream>

#include <atomic>
#include <cstdio>

namespace quarvel {

const char *const Messages::kLogEnvironmentVariable = "QUARVEL_MESSAGE_LOG";

namespace {

std::atomic<MessagePresenter *> g_presenter{nullptr};

QString CaptionOf(const Message &message) {
    // An empty caption becomes the product name, in the log and on standard error alike.
    return message.caption.isEmpty() ? text::kProductName : message.caption;
}

// Collapses line breaks so that one message is one line of the log.
QString OneLine(QString value) {
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return value;
}

bool AppendToLog(const QString &path, const Message &message) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        return false;
    }
    QTextStream out(&file);
    // Example: caption "A\nB" and text "x" are written as "A B<TAB>x" and a line break.
    out << OneLine(CaptionOf(message)) << '\t' << OneLine(message.text) << '\n';
    return true;
}

} // namespace

MessageAnswer Messages::Show(const Message &message) {
    const QString logPath = qEnvironmentVariable(kLogEnvironmentVariable);
    // A log file that cannot be opened does not swallow the message: Show goes on to the presenter
    // or standard error.
    if (!logPath.isEmpty() && AppendToLog(logPath, message)) {
        return message.defaultAnswer;
    }
    if (MessagePresenter *presenter = g_presenter.load()) {
        return presenter->Present(message);
    }
    std::fprintf(stderr, "%s: %s\n", qPrintable(CaptionOf(message)), qPrintable(message.text));
    return message.defaultAnswer;
}

void Messages::Inform(const QString &text, MessageIcon icon) {
    // The last field is modal. Inform waits; Note, with false, returns at once. Ask always carries
    // the Question icon.
    Show(Message{text, {}, MessageButtons::Ok, MessageAnswer::Ok, icon, true});
}

void Messages::Note(const QString &text, MessageIcon icon) {
    Show(Message{text, {}, MessageButtons::Ok, MessageAnswer::Ok, icon, false});
}

MessageAnswer Messages::Ask(const QString &text, MessageButtons buttons, MessageAnswer defaultAnswer) {
    return Show(Message{text, {}, buttons, defaultAnswer, MessageIcon::Question, true});
}

MessagePresenter *Messages::SetPresenter(MessagePresenter *presenter) {
    // The old presenter comes back to the caller, which can put it back later, as
    // MessageRecorder's destructor does.
    return g_presenter.exchange(presenter);
}

} // namespace quarvel
