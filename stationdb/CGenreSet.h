#pragma once

// A row of table Genre. GenreName is what Radio.GenreOne, GenreTwo and GenreThree hold.

#include <QString>

namespace quarvel {

struct CGenreSet {
    qint32 GenreID = 0;
    QString GenreName;
};

} // namespace quarvel
