#include "PackageUnpacker.h"

#include "UpdaterTexts.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <archive.h>
#include <archive_entry.h>

#include <array>
#include <memory>

namespace quarvel {

namespace {

struct ArchiveCloser {
    void operator()(archive *handle) const { archive_read_free(handle); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveCloser>;

constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

// Copies the current entry's data into the file. False on a damaged entry or a failed write.
bool CopyEntry(archive *handle, QSaveFile &file, qint64 maxBytes) {
    std::array<char, kBlockSize> buffer{};
    qint64 written = 0;
    for (;;) {
        const la_ssize_t read = archive_read_data(handle, buffer.data(), buffer.size());
        if (read == 0) {
            return true;
        }
        if (read < 0) {
            return false;
        }
        written += read;
        if (written > maxBytes || file.write(buffer.data(), read) != read) {
            return false;
        }
    }
}

} // namespace

bool PackageUnpacker::IsDatabaseEntry(const QString &entryName) {
    QString name = entryName;
    while (name.startsWith(QLatin1String("./"))) {
        name.remove(0, 2);
    }
    return name == text::kNewDatabaseFileName;
}

int PackageUnpacker::Unpack(const QString &packagePath, const QString &destinationFolder,
                            qint64 maxEntryBytes) {
    ArchivePtr handle(archive_read_new());
    if (!handle) {
        return 0;
    }
    // zip only (both the streaming and the seeking reader, which also finds a zip behind a
    // program stub), with no outer compression filter. No "raw" format: a file that is not an
    // archive is refused.
    archive_read_support_format_zip(handle.get());
    const QByteArray path = QFile::encodeName(packagePath);
    if (archive_read_open_filename(handle.get(), path.constData(), kBlockSize) != ARCHIVE_OK) {
        return 0;
    }
    archive_entry *entry = nullptr;
    for (;;) {
        const int next = archive_read_next_header(handle.get(), &entry);
        if (next == ARCHIVE_EOF) {
            return 0; // no database in the package
        }
        if (next != ARCHIVE_OK && next != ARCHIVE_WARN) {
            return 0;
        }
        const char *name = archive_entry_pathname(entry);
        if (name == nullptr || archive_entry_filetype(entry) != AE_IFREG ||
            archive_entry_hardlink(entry) != nullptr || !IsDatabaseEntry(QString::fromUtf8(name))) {
            continue; // skipped, never written
        }
        if (archive_entry_size_is_set(entry) != 0 && archive_entry_size(entry) > maxEntryBytes) {
            return 0;
        }
        // Whatever lies at the target name goes first: a link planted there is replaced, not followed.
        const QString target = QDir(destinationFolder).filePath(text::kNewDatabaseFileName);
        QFile::remove(target);
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly)) {
            return 0;
        }
        if (!CopyEntry(handle.get(), file, maxEntryBytes)) {
            file.cancelWriting();
            return 0;
        }
        return file.commit() ? 1 : 0;
    }
}

} // namespace quarvel
