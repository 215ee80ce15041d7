/*
 * Copy streams the new file in 256 KiB blocks into a temporary file beside the target and syncs
 * that file. It then hands the file to Replace, syncs the folder and only then deletes the source.
 * Replace is virtual so that a different rename step can be substituted.
 */
#include "DatabaseCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <array>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace quarvel {

namespace {

constexpr qint64 kBlockSize = qint64{256} * 1024;

bool CopyContents(QFile &source, QFile &target) {
    std::array<char, kBlockSize> buffer{};
    for (;;) {
        const qint64 read = source.read(buffer.data(), kBlockSize);
        // A read of 0 means end of file; for an empty source this happens at once and gives an
        // empty copy.
        if (read == 0) {
            return true;
        }
        if (read < 0 || target.write(buffer.data(), read) != read) {
            return false;
        }
    }
}

// The rename itself is made durable by syncing the folder that holds the name.
void SyncFolder(const QString &folder) {
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

} // namespace

int DatabaseCopy::Copy(const QString &newPath, const QString &targetPath) {
    QFile source(newPath);
    if (!source.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QString folder = QFileInfo(targetPath).absolutePath();
    // For a target of /home/u/quarvel.dat the template is /home/u/.quarvel.dat.XXXXXX, with the
    // X's filled in by QTemporaryFile.
    QTemporaryFile copy(QDir(folder).filePath(QStringLiteral(".") + QFileInfo(targetPath).fileName() +
                                              QStringLiteral(".XXXXXX")));
    if (!copy.open()) {
        return 0;
    }
    // flush moves Qt's buffer into the descriptor, and fsync puts it on disk before the rename can
    // expose it.
    if (!CopyContents(source, copy) || !copy.flush() || ::fsync(copy.handle()) != 0) {
        return 0; // the temporary copy removes itself
    }
    copy.close();
    if (!Replace(copy.fileName(), targetPath)) {
        return 0;
    }
    // The file now lives under the target's name, so the temporary object must not remove it.
    copy.setAutoRemove(false);
    SyncFolder(folder);
    source.close();
    // A failed removal is ignored; the result is still 1.
    QFile::remove(newPath);
    return 1;
}

bool DatabaseCopy::Replace(const QString &temporaryPath, const QString &targetPath) {
    // A POSIX rename within one folder replaces an existing target in one step.
    return std::rename(QFile::encodeName(temporaryPath).constData(),
                       QFile::encodeName(targetPath).constData()) == 0;
}

} // namespace quarvel
