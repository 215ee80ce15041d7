#pragma once

// A presenter for tests: it records every message instead of showing it, and answers questions
// from a script. Installing it replaces the current presenter until it is destroyed.

#include "Messages.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace quarvel {

class MessageRecorder final : public MessagePresenter {
public:
    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    MessageAnswer Present(const Message &message) override;

    // The next questions are answered with these, in order; after that, with their default button.
    void ScriptAnswers(const QList<MessageAnswer> &answers);

    // Called as each message is shown, while its caller waits: what was on the screen behind it.
    void OnShow(std::function<void(const Message &)> hook) { m_onShow = std::move(hook); }

    const QList<Message> &Shown() const { return m_shown; }
    QStringList Texts() const;
    void Clear() { m_shown.clear(); }

private:
    MessagePresenter *m_previous = nullptr;
    QList<Message> m_shown;
    QList<MessageAnswer> m_answers;
    std::function<void(const Message &)> m_onShow;
};

} // namespace quarvel
