#pragma once

// Titles carried inside a stream: the metadata blocks a Shoutcast/Icecast server interleaves
// with the audio, and the text of tags whose encoding nobody declared. Pure functions over bytes.

#include <QByteArray>
#include <QString>

#include <optional>

namespace quarvel::icy {

// The StreamTitle of one raw metadata block (its NUL padding included or not). nullopt when the
// block is empty or carries no StreamTitle, which leaves the current title as it is; an empty
// value is a title that was cleared.
std::optional<QString> StreamTitle(const QByteArray &block);

// Text in UTF-8 when it is valid UTF-8, otherwise Windows-1252 (Latin-1 where 1252 leaves a
// byte undefined). Control characters become spaces and the ends are trimmed.
QString DecodeText(const QByteArray &bytes);

// "artist - title", or whichever of the two is there.
QString JoinArtistTitle(const QString &artist, const QString &title);

} // namespace quarvel::icy
