#pragma once

// Carries the user's playlist from the old database file into the new one before the new file
// replaces the old: the new file's playlist becomes exactly the old one (same order, same
// PlaylistID values), then every entry whose station is missing from the new file (no row, or an
// empty GenreOne) is dropped, without renumbering. Nothing else is carried over.

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace quarvel {

struct MergeEntry {
    qint32 radioId = 0;
    qint32 playlistId = 0;
    friend bool operator==(const MergeEntry &, const MergeEntry &) = default;
};

// The few operations the merge needs on one database file, each returning 0 on success or a
// database result code. An implementation shows its own error messages.
class MergeDatabase {
public:
    virtual ~MergeDatabase() = default;
    // 0 when the file at path is a station database as we write them (it opens with the key,
    // holds the expected tables and columns, and no views or triggers); not opened for writing.
    virtual int CheckLayout(const QString &path) = 0;
    virtual int Open(const QString &path) = 0; // exclusive, read-write
    virtual int Close() = 0;
    virtual int LoadPlaylist(QList<MergeEntry> &entries) = 0; // appends, in table order
    virtual int SavePlaylist(const QList<MergeEntry> &entries) = 0;
    // GenreOne of the station, empty when no station has that RadioID.
    virtual int ReadGenreOne(qint32 radioId, QString &genreOne) = 0;
    // Deletes the first playlist row with that RadioID, if there is one.
    virtual int RemoveFirstPlaylistEntry(qint32 radioId) = 0;
};

using MergeDatabaseFactory = std::function<std::unique_ptr<MergeDatabase>()>;

class DatabaseMerge {
public:
    // progress(94) is called between saving the old playlist and writing the new one.
    static int Merge(const MergeDatabaseFactory &openDatabase, const QString &oldPath, const QString &newPath,
                     const std::function<void(int)> &progress);
};

} // namespace quarvel
