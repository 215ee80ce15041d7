#pragma once

// Which language the user reads and loading its translations: Quarvel's own (built into the
// programs from i18n/) and Qt's for its standard dialogs and buttons. English is the source
// language and needs no translation.

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace quarvel {

// The locale variables as gettext reads them.
struct LocaleEnvironment {
    QString language;   // LANGUAGE: a colon-separated list, best first
    QString lcAll;      // LC_ALL
    QString lcMessages; // LC_MESSAGES
    QString lang;       // LANG

    static LocaleEnvironment FromProcess();
};

// The languages to try, best first, each as "ll_CC" followed by "ll": LC_ALL, then LC_MESSAGES,
// then LANG name the locale; LANGUAGE's list takes precedence over it unless that locale is C or
// POSIX (gettext ignores LANGUAGE then, and so the tests' C locale stays English). An English entry
// ends the list: the texts are English already.
QStringList MessageLanguages(const LocaleEnvironment &environment);

// Loads the first of the languages that Quarvel has a translation for, and Qt's own translation of
// the same language where one is installed, into the application (which owns the translators).
// Returns the language loaded, empty when the user reads English (also when no translation fits).
QString InstallTranslations(QCoreApplication &application, const QStringList &languages);

// Both, for the user's locale.
QString InstallUserTranslations(QCoreApplication &application);

} // namespace quarvel
