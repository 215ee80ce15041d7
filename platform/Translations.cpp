/*
 * Chooses the message languages from the locale variables, then installs the program's own
 * translation and Qt's for the first language that has one. MessageLanguages decides from LC_ALL,
 * then LC_MESSAGES, then LANG whether to translate at all. The colon-separated LANGUAGE list gives
 * the order, and when it is empty the locale itself is used. InstallTranslations walks that list,
 * and InstallUserTranslations feeds it the running process's environment.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>


namespace quarvel {

namespace {

// Where i18n/CMakeLists.txt puts the compiled translations in the programs' resources.
const QString kOwnTranslations = QStringLiteral(":/i18n/quarvel_");
const QString kQtTranslations = QStringLiteral("qtbase_");

bool IsPlainCLocale(const QString &locale) {
    // "C.UTF-8" and the like count as the untranslated C locale too.
    return locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX") ||
           locale.startsWith(QLatin1String("C."));
}

// "de_DE.UTF-8@euro" -> "de_DE"
QString WithoutCodesetAndModifier(QString name) {
    if (const qsizetype at = name.indexOf(QLatin1Char('@')); at >= 0) {
        name.truncate(at);
    }
    if (const qsizetype dot = name.indexOf(QLatin1Char('.')); dot >= 0) {
        name.truncate(dot);
    }
    return name.trimmed();
}

bool LoadInto(QCoreApplication &application, const QString &file) {
    // QTranslator::load would also take "quarvel_de.qm" for "quarvel_de_DE.qm" and "quarvel.qm" for
    // anything: the languages list already says which names to try, in order.
    if (!QFileInfo::exists(file)) {
        return false;
    }
    auto *translator = new QTranslator(&application); // the application owns it from here
    if (translator->load(file) && QCoreApplication::installTranslator(translator)) {
        return true;
    }
    delete translator;
    return false;
}

} // namespace

LocaleEnvironment LocaleEnvironment::FromProcess() {
    return {qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
            qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG")};
}

QStringList MessageLanguages(const LocaleEnvironment &environment) {
    QString locale = environment.lcAll;
    if (locale.isEmpty()) {
        locale = environment.lcMessages;
    }
    if (locale.isEmpty()) {
        locale = environment.lang;
    }
    // A C or POSIX locale turns translation off even when LANGUAGE lists languages.
    if (IsPlainCLocale(locale)) {
        return {};
    }
    // For example, LANGUAGE "pt_BR:en:de" gives ["pt_BR", "pt"], while an empty LANGUAGE with LANG
    // "de_DE.UTF-8" gives ["de_DE", "de"].
    QStringList wanted = environment.language.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (wanted.isEmpty()) {
        wanted.append(locale);
    }
    QStringList languages;
    for (const QString &entry : wanted) {
        const QString full = WithoutCodesetAndModifier(entry);
        if (IsPlainCLocale(full)) {
            continue;
        }
        const QString base = full.section(QLatin1Char('_'), 0, 0);
        if (base == QLatin1String("en")) {
            // An English entry ends the list, so languages after it are never tried.
            break;
        }
        for (const QString &name : {full, base}) {
            if (!name.isEmpty() && !languages.contains(name)) {
                languages.append(name);
            }
        }
    }
    return languages;
}

QString InstallTranslations(QCoreApplication &application, const QStringList &languages) {
    for (const QString &language : languages) {
        // A language counts only when the program's own file loads; a Qt file alone never selects
        // one.
        if (!LoadInto(application, kOwnTranslations + language + QStringLiteral(".qm"))) {
            continue;
        }
        // Qt's translation of the same language, where the system has it (qt6-translations-l10n).
        const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        const QString base = language.section(QLatin1Char('_'), 0, 0);
        // "pt_BR" tries qtbase_pt_BR.qm, then qtbase_pt.qm. For a name without "_" both entries
        // are equal and the same file is tried twice.
        for (const QString &name : {language, base}) {
            if (LoadInto(application,
                         qtFolder + QLatin1Char('/') + kQtTranslations + name + QStringLiteral(".qm"))) {
                break;
            }
        }
        // The language is returned even when no Qt translation was found for it.
        return language;
    }
    // Empty when none of the languages had a file of the program's own.
    return {};
}

QString InstallUserTranslations(QCoreApplication &application) {
    return InstallTranslations(application, MessageLanguages(LocaleEnvironment::FromProcess()));
}

} // namespace quarvel
