#pragma once

// While the updater reads, merges and replaces the station database, nothing else may write it.
// The updater holds this lock exclusively from the moment the player has gone until the new
// database is in place; the player holds it shared for as long as it runs, and an import from the
// console for as long as it writes. It is an advisory lock on the database's folder: the file
// itself is replaced by the update, and a lock file would be one more thing left in the folder.

#include <QString>

namespace quarvel {

class UpdateLock {
public:
    enum class Mode { Shared, Exclusive };

    explicit UpdateLock(const QString &databasePath);
    ~UpdateLock();
    UpdateLock(const UpdateLock &) = delete;
    UpdateLock &operator=(const UpdateLock &) = delete;

    // Never waits: false when the other side holds it (or the folder cannot be opened).
    bool TryLock(Mode mode);
    void Unlock();
    bool IsLocked() const { return m_fd >= 0; }

private:
    QString m_folder;
    int m_fd = -1;
};

} // namespace quarvel
