#pragma once

// The one way a user-facing message box or yes/no question is shown, in both programs.
// Windows and logic call Messages::Show; what actually shows it is a MessagePresenter: the
// QMessageBox one in the programs, a MessageRecorder in tests. A box is modal (the caller waits
// for the answer) unless it is a note, which stays on the screen while the program goes on.

#include <QString>

namespace quarvel {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };
enum class MessageIcon { None, Information, Question, Warning, Error };

struct Message {
    QString text;
    QString caption; // empty: the program's name
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultAnswer = MessageAnswer::Ok;
    MessageIcon icon = MessageIcon::None;
    // false: a note. Only with MessageButtons::Ok; it is answered at once with the default.
    bool modal = true;
};

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // User-interface thread only. Returns the button the user chose; a note returns at once with
    // its default answer and stays shown until the user closes it.
    virtual MessageAnswer Present(const Message &message) = 0;
};

class Messages {
public:
    // User-interface thread only.
    static MessageAnswer Show(const Message &message);
    // The plain box with one OK button.
    static void Inform(const QString &text, MessageIcon icon = MessageIcon::None);
    // A box with one OK button that does not wait: the caller goes on, the user closes it.
    static void Note(const QString &text, MessageIcon icon = MessageIcon::Information);
    static MessageAnswer Ask(const QString &text, MessageButtons buttons, MessageAnswer defaultAnswer);

    // Installs the presenter and returns the one it replaces. Null restores the fallback, which
    // writes to standard error and answers with the default button.
    static MessagePresenter *SetPresenter(MessagePresenter *presenter);

    // When the environment names a file here, every message is appended to it as one line
    // ("caption<TAB>text") and answered with its default button instead of being shown: this is
    // how end-to-end tests read what a real program would have shown.
    static const char *const kLogEnvironmentVariable;
};

} // namespace quarvel
