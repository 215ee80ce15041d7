#pragma once

// The ID3v2.4 tag at the head of a recorded MP3: title, artist, and the station as album. Pure.

#include <QByteArray>
#include <QString>

namespace quarvel::recording {

// "Artist - Title" is split at its first " - "; a title without one is all title.
struct TrackNames {
    QString artist;
    QString title;
};
TrackNames SplitStreamTitle(const QString &streamTitle);

// Empty frames are left out; with nothing to say the tag is empty.
QByteArray Id3Tag(const QString &streamTitle, const QString &station);

} // namespace quarvel::recording
