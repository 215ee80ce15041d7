#pragma once

// One station: the 22 columns of table Radio, in the order in which they are bound. A fresh record
// has every text empty and every number 0. Booleans (Active, Playlist) read back as 0 or 1.

#include <QList>
#include <QString>

namespace quarvel {

struct CRadioSet {
    qint32 RadioID = 0;  // assigned by the engine when a row is added; never written by the program
    QString StationName; // column "Station Name"
    QString Frequency;
    QString GenreOne; // the only genre that searches look at
    QString GenreTwo;
    QString GenreThree;
    QString StationURL;
    QString StreamURL;
    QString StreamFormat; // searches list only stations tagged "WMP"
    QString City;
    QString State;
    QString Country;
    qint32 Active = 0;
    QString LanguageOne;
    QString LanguageTwo;
    qint32 Playlist = 0; // 1 while the station is on the user's playlist
    QString Comments;
    qint32 Ranking = 0;
    QString Popularity;
    QString ReserveOne;
    QString ReserveTwo;
    qint32 ReserveThree = 0;

    bool operator==(const CRadioSet &) const = default;
};

// Search results: RadioIDs in the order the table returned them.
using RadioIdList = QList<qint32>;

} // namespace quarvel
