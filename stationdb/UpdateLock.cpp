/*
 * Takes a non-blocking flock on the folder that holds the database, shared or exclusive, and keeps
 * it through an open descriptor on that folder. TryLock first drops any lock this object already
 * holds, creates the folder if needed, then opens and locks it. Unlock and the destructor close
 * the descriptor, which releases the lock. m_fd is -1 whenever nothing is held, and IsLocked reads
 * exactly that.
 */
#include "UpdateLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quarvel {

// A relative path is resolved against the current directory when the object is built.
UpdateLock::UpdateLock(const QString &databasePath)
    : m_folder(QFileInfo(databasePath).absolutePath()) {}

UpdateLock::~UpdateLock() {
    Unlock();
}

bool UpdateLock::TryLock(Mode mode) {
    // Dropping any held lock first means a change of mode leaves a moment in which no lock is
    // held.
    Unlock();
    // The result of mkpath is not checked; a folder that could not be made shows up as open
    // failing.
    QDir().mkpath(m_folder);
    // O_CLOEXEC keeps child processes from inheriting the descriptor and, with it, the lock.
    const int fd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // LOCK_NB makes flock fail at once instead of waiting while the other side holds the lock.
    if (::flock(fd, (mode == Mode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void UpdateLock::Unlock() {
    if (m_fd >= 0) {
        ::close(m_fd); // the lock goes with the descriptor
        m_fd = -1;
    }
}

} // namespace quarvel
