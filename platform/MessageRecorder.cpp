/*
 * Installs itself on construction and restores the presenter it replaced on destruction, so nested
 * recorders unwind correctly when destroyed in reverse order.
 */
#include "MessageRecorder.h"

namespace quarvel {

MessageRecorder::MessageRecorder()
    : m_previous(Messages::SetPresenter(this)) {}

MessageRecorder::~MessageRecorder() {
    Messages::SetPresenter(m_previous);
}

MessageAnswer MessageRecorder::Present(const Message &message) {
    m_shown.append(message);
    if (m_onShow) {
        m_onShow(message);
    }
    if (!m_answers.isEmpty()) {
        // Scripted answers are used front first; once they run out, each message gets its default.
        return m_answers.takeFirst();
    }
    return message.defaultAnswer;
}

void MessageRecorder::ScriptAnswers(const QList<MessageAnswer> &answers) {
    m_answers = answers;
}

QStringList MessageRecorder::Texts() const {
    QStringList texts;
    for (const Message &message : m_shown) {
        texts.append(message.text);
    }
    return texts;
}

} // namespace quarvel
