/*
 * Tests the choice of translation languages and their loading. MessageLanguages reads LANGUAGE,
 * LC_ALL, LC_MESSAGES and LANG in that order of precedence and turns them into an ordered list.
 * Entries that expand are followed by their bare language. A C or POSIX locale, or an English
 * entry, ends the list. UserLanguage loads the first language that has a translation for as long
 * as it lives. UiText constants translate at the point of use, so they follow the translators
 * loaded then, including Qt's own.
 */
#include "platform/Translations.h"
#include "platform/DesktopTexts.h"
#include "platform/UiText.h"
#include "tests/support/UserLanguage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

using testing::UserLanguage;

// Sets only the fourth field of LocaleEnvironment, LANG; the fields run LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG.
LocaleEnvironment Lang(const char *lang) {
    return {{}, {}, {}, QString::fromLatin1(lang)};
}

// --- Which languages the locale variables ask for -----------------------------------------------

struct LanguagesCase {
    const char *name;
    LocaleEnvironment environment;
    // The expected languages in order; empty means English only.
    QStringList languages;
};

class MessageLanguagesTest : public ::testing::TestWithParam<LanguagesCase> {};

TEST_P(MessageLanguagesTest, ReadsTheVariablesAsGettextDoes) {
    EXPECT_EQ(MessageLanguages(GetParam().environment), GetParam().languages);
}

// Short Latin-1 QString builder that keeps the case table compact.
QString S(const char *text) {
    return QString::fromLatin1(text);
}

// Each locale drops its codeset and modifier and adds its bare language: "fr_CA.UTF-8@euro" gives
// fr_CA, fr. A colon list keeps its order, skips empty entries and expands each entry:
// ":pt_BR::es:" gives pt_BR, pt, es. The lists for es:en:de and en_GB:de stop at the English
// entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageLanguagesTest,
    ::testing::Values(
        LanguagesCase{"LangAlone", Lang("de_DE.UTF-8"), {S("de_DE"), S("de")}},
        LanguagesCase{"NothingSet", {}, {}}, LanguagesCase{"CLocale", Lang("C"), {}},
        LanguagesCase{"PosixLocale", {{}, S("POSIX"), {}, S("de_DE.UTF-8")}, {}},
        // gettext ignores LANGUAGE while the locale is C: the tests' locale stays English.
        LanguagesCase{"LanguageIgnoredInTheCLocale", {S("de"), {}, {}, S("C.UTF-8")}, {}},
        LanguagesCase{
            "LanguageListBeforeTheLocale", {S("fr:de"), {}, {}, S("de_DE.UTF-8")}, {S("fr"), S("de")}},
        LanguagesCase{"LcAllBeforeLcMessagesBeforeLang",
                      {{}, S("es_ES.UTF-8"), S("de_DE.UTF-8"), S("fr_FR.UTF-8")},
                      {S("es_ES"), S("es")}},
        LanguagesCase{
            "LcMessagesBeforeLang", {{}, {}, S("fr_CA.UTF-8@euro"), S("de_DE.UTF-8")}, {S("fr_CA"), S("fr")}},
        // English is the source: an English entry ends the list.
        LanguagesCase{"EnglishFirstMeansEnglish", {S("en_GB:de"), {}, {}, S("de_DE.UTF-8")}, {}},
        LanguagesCase{"EnglishAfterAnother", {S("es:en:de"), {}, {}, S("de_DE.UTF-8")}, {S("es")}},
        LanguagesCase{"EmptyEntriesSkipped",
                      {S(":pt_BR::es:"), {}, {}, S("pt_BR.UTF-8")},
                      {S("pt_BR"), S("pt"), S("es")}}),
    [](const auto &param) { return std::string(param.param.name); });

// --- Loading the translations -------------------------------------------------------------------

struct LoadCase {
    const char *lang;
    // An empty name means no translator was loaded and the source English is used.
    const char *loaded; // empty: English
    const char *noBrowser;
};

class TranslationsLoadTest : public ::testing::TestWithParam<LoadCase> {};

// The language is set for the life of the UserLanguage. The translated kNoBrowser text proves that
// only a complete translation was loaded.
TEST_P(TranslationsLoadTest, LoadsTheFirstLanguageWithATranslationElseEnglish) {
    const UserLanguage language(Lang(GetParam().lang));
    EXPECT_EQ(language.Loaded(), QString::fromLatin1(GetParam().loaded));
    EXPECT_EQ(text::kNoBrowser.Translated(), QString::fromUtf8(GetParam().noBrowser));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TranslationsLoadTest,
    ::testing::Values(LoadCase{"de_DE.UTF-8", "de", "Ihr Standardbrowser wurde nicht gefunden."},
                      LoadCase{"fr_CA.UTF-8", "fr", "Impossible de trouver votre navigateur par défaut."},
                      LoadCase{"es_MX.UTF-8", "es", "No se encuentra su navegador predeterminado."},
                      // no Portuguese translation: English, not a half-way mix
                      LoadCase{"pt_BR.UTF-8", "", "We are unable to locate your default browser."},
                      LoadCase{"C", "", "We are unable to locate your default browser."}));

// Once the German UserLanguage goes out of scope the same constant converts to English again, so
// its translators are removed with it. NotOpenedText joins the message, a blank line, the copy
// hint, a line break and the address.
TEST(TranslationsTest, TextsFollowTheTranslatorsLoadedWhenTheyAreUsed) {
    // The constant was built before any translator: it translates where it is used.
    const text::UiText &copy = text::kAddressToCopy;
    EXPECT_EQ(QString(copy), QStringLiteral("You can copy the address from here:"));
    {
        const UserLanguage german(Lang("de_DE.UTF-8"));
        EXPECT_EQ(QString(copy), QStringLiteral("Sie können die Adresse hier kopieren:"));
        EXPECT_EQ(text::NotOpenedText(text::kNoBrowser, QStringLiteral("http://a.example/")),
                  QStringLiteral("Ihr Standardbrowser wurde nicht gefunden.\n\nSie können die Adresse hier "
                                 "kopieren:\nhttp://a.example/"));
    }
    EXPECT_EQ(QString(copy), QStringLiteral("You can copy the address from here:"));
}

// Qt's German catalogue must be installed, and QPlatformTheme's "Cancel" must turn German once the
// user language is German.
TEST(TranslationsTest, QtsOwnTextsComeInTheSameLanguage) {
    const QString qtGerman =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
    ASSERT_TRUE(QFileInfo::exists(qtGerman)) << "install qt6-translations-l10n: " << qtGerman.toStdString();
    const QString english = QCoreApplication::translate("QPlatformTheme", "Cancel");
    EXPECT_EQ(english, QStringLiteral("Cancel"));
    const UserLanguage german(Lang("de_DE.UTF-8"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

} // namespace
} // namespace quarvel
