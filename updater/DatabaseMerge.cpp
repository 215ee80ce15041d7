#include "DatabaseMerge.h"

namespace quarvel {

namespace {

constexpr int kOk = 0;

int SaveOldPlaylist(MergeDatabase &database, const QString &oldPath, QList<MergeEntry> &saved) {
    if (database.Open(oldPath) != kOk) {
        return 0;
    }
    const int loaded = database.LoadPlaylist(saved);
    const int closed = database.Close();
    return loaded == kOk && closed == kOk ? 1 : 0;
}

int WriteNewPlaylist(MergeDatabase &database, const QString &newPath, const QList<MergeEntry> &saved) {
    if (database.Open(newPath) != kOk) {
        return 0;
    }
    int result = database.SavePlaylist(saved) == kOk ? 1 : 0;
    // One check per saved entry, each removing at most one row: an entry listed twice with a
    // missing station is checked, and removed, twice.
    for (qsizetype i = 0; result == 1 && i < saved.size(); ++i) {
        QString genreOne;
        if (database.ReadGenreOne(saved[i].radioId, genreOne) != kOk) {
            result = 0;
        } else if (genreOne.isEmpty()) {
            result = database.RemoveFirstPlaylistEntry(saved[i].radioId) == kOk ? 1 : 0;
        }
    }
    if (database.Close() != kOk) {
        result = 0;
    }
    return result;
}

} // namespace

int DatabaseMerge::Merge(const MergeDatabaseFactory &openDatabase, const QString &oldPath,
                         const QString &newPath, const std::function<void(int)> &progress) {
    QList<MergeEntry> saved;
    {
        const std::unique_ptr<MergeDatabase> oldFile = openDatabase();
        if (!oldFile || SaveOldPlaylist(*oldFile, oldPath, saved) == 0) {
            return 0;
        }
    }
    if (progress) {
        progress(94);
    }
    const std::unique_ptr<MergeDatabase> newFile = openDatabase();
    if (!newFile) {
        return 0;
    }
    return WriteNewPlaylist(*newFile, newPath, saved);
}

} // namespace quarvel
