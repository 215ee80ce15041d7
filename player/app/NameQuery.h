#pragma once

// How a typed name is compared with station names: letter case and accents never count
// ("bouake" finds "Bouaké Info"), dots and apostrophes are left out ("rfi" finds "R.F.I.",
// "rocknroll" finds "Rock'n'Roll"), every other mark and space only parts words, and each typed
// word must occur somewhere in the name, in any order ("jazz radio" finds "Radio Jazz"). Pure
// functions, no database.

#include <QString>
#include <QStringList>

namespace quarvel {

// The comparable form of a name: folded case, no accents or marks, words parted by one space.
QString FoldName(const QString &name);

class NameQuery {
public:
    NameQuery() = default;
    explicit NameQuery(const QString &typed);

    // Nothing to look for: no letter or digit was typed.
    bool IsEmpty() const { return m_words.isEmpty(); }
    // Whether a name in FoldName's form holds every word.
    bool Matches(const QString &foldedName) const;

private:
    QStringList m_words;
};

} // namespace quarvel
