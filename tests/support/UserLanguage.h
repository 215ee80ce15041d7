#pragma once

// Loads the translations a locale asks for into the test's application, as the programs do at
// start, and removes them again at the end of the test: the tests run in the C locale.

#include "platform/Translations.h"

#include <QCoreApplication>
#include <QTranslator>

namespace quarvel::testing {

class UserLanguage {
public:
    explicit UserLanguage(const LocaleEnvironment &environment)
        : m_loaded(InstallTranslations(*QCoreApplication::instance(), MessageLanguages(environment))) {}
    UserLanguage(const UserLanguage &) = delete;
    UserLanguage &operator=(const UserLanguage &) = delete;
    ~UserLanguage() {
        for (QTranslator *translator :
             QCoreApplication::instance()->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    // The language loaded; empty for English.
    [[nodiscard]] const QString &Loaded() const { return m_loaded; }

private:
    QString m_loaded;
};

} // namespace quarvel::testing
