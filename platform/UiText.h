#pragma once

// A text the user reads, kept as its English source and translated each time it is used: the
// constants in the *Texts.h files are built before any translator is loaded, so they cannot hold
// the translation itself. Written as
//     inline constexpr UiText kMenuPlay{QT_TRANSLATE_NOOP("Quarvel", "Play")};
// so that lupdate finds the text; every text of both programs shares the one context "Quarvel".
// Where one English text needs two translations, QT_TRANSLATE_NOOP3 adds a disambiguation:
//     inline constexpr UiText kX = QT_TRANSLATE_NOOP3("Quarvel", "OK", "a state, not the button");

#include <QCoreApplication>
#include <QString>

#include <utility>

namespace quarvel::text {

class UiText {
public:
    static constexpr char kContext[] = "Quarvel";

    // Not explicit: the constants are brace-initialised from the macros.
    constexpr UiText(const char *source, const char *disambiguation = nullptr)
        : m_source(source)
        , m_disambiguation(disambiguation) {}

    // The text in the language of the translators loaded now (English when there is none).
    [[nodiscard]] QString Translated() const {
        return QCoreApplication::translate(kContext, m_source, m_disambiguation);
    }
    // Not explicit: use sites take the text as a QString.
    operator QString() const { return Translated(); }

    [[nodiscard]] constexpr const char *Source() const { return m_source; }
    [[nodiscard]] constexpr const char *Disambiguation() const { return m_disambiguation; }

    // The translated text with its %1, %2 ... filled in, as QString::arg does.
    template <typename... Args> [[nodiscard]] QString arg(Args &&...args) const {
        return Translated().arg(std::forward<Args>(args)...);
    }

private:
    const char *m_source;
    const char *m_disambiguation;
};

// Joining texts gives a QString (QStringBuilder's templates do not see the conversion).
inline QString operator+(const UiText &left, const QString &right) {
    return left.Translated() + right;
}
inline QString operator+(const QString &left, const UiText &right) {
    return left + right.Translated();
}
inline QString operator+(const UiText &left, const UiText &right) {
    return left.Translated() + right.Translated();
}
inline QString operator+(const UiText &left, QChar right) {
    return left.Translated() + right;
}
inline QString operator+(QChar left, const UiText &right) {
    return left + right.Translated();
}
inline QString operator+(const UiText &left, QLatin1Char right) {
    return left.Translated() + right;
}
// C++20 also reads it reversed, and as !=.
inline bool operator==(const QString &left, const UiText &right) {
    return left == right.Translated();
}

} // namespace quarvel::text
