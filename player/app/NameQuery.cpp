#include "NameQuery.h"

#include <algorithm>

namespace quarvel {

namespace {

// Dropped inside words rather than parting them: "R.F.I." is one word, "Rock'n'Roll" too.
bool JoinsWord(char32_t c) {
    return c == U'.' || c == U'\'' || c == U'\u2019' || c == U'\u02BC' || c == U'`' || c == U'\u00B7';
}

// Letters that carry no accent for Unicode's decomposition but are read as plain ones.
QString PlainLetters(char32_t c) {
    switch (c) {
    case U'\u00F8': // ø
        return QStringLiteral("o");
    case U'\u0142': // ł
        return QStringLiteral("l");
    case U'\u0111': // đ
        return QStringLiteral("d");
    case U'\u00E6': // æ
        return QStringLiteral("ae");
    case U'\u0153': // œ
        return QStringLiteral("oe");
    case U'\u00DF': // ß
        return QStringLiteral("ss");
    case U'\u00FE': // þ
        return QStringLiteral("th");
    default:
        return {};
    }
}

// Most names are plain ASCII: folded without decomposing, the same rules as below.
QString FoldAscii(const QString &name) {
    QString folded;
    folded.reserve(name.size());
    bool gap = false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (JoinsWord(u)) {
            continue;
        }
        const bool letter = (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
        const bool capital = u >= u'A' && u <= u'Z';
        if (letter || capital) {
            if (gap && !folded.isEmpty()) {
                folded += QLatin1Char(' ');
            }
            gap = false;
            folded += capital ? QChar(u + (u'a' - u'A')) : c;
        } else {
            gap = true;
        }
    }
    return folded;
}

bool IsAscii(const QString &name) {
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

QString FoldName(const QString &name) {
    if (IsAscii(name)) {
        return FoldAscii(name);
    }
    // Compatibility decomposition parts accents from their letters (and ligatures, full-width
    // forms); the marks are then dropped.
    const QString decomposed = name.normalized(QString::NormalizationForm_KD).toCaseFolded();
    QString folded;
    folded.reserve(decomposed.size());
    bool gap = false;
    for (const char32_t c : decomposed.toUcs4()) {
        if (QChar::isMark(c) || JoinsWord(c)) {
            continue;
        }
        if (QChar::isLetterOrNumber(c)) {
            if (gap && !folded.isEmpty()) {
                folded += QLatin1Char(' ');
            }
            gap = false;
            const QString plain = PlainLetters(c);
            if (!plain.isEmpty()) {
                folded += plain;
            } else {
                folded += QString::fromUcs4(&c, 1);
            }
        } else {
            gap = true;
        }
    }
    return folded;
}

NameQuery::NameQuery(const QString &typed)
    : m_words(FoldName(typed).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {}

bool NameQuery::Matches(const QString &foldedName) const {
    if (m_words.isEmpty()) {
        return false;
    }
    for (const QString &word : m_words) {
        if (!foldedName.contains(word)) {
            return false;
        }
    }
    return true;
}

} // namespace quarvel
