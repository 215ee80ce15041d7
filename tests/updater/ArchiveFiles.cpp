/*
 * Builds an archive in a memory buffer with libarchive's writer, in the format and compression
 * chosen by kind. It then writes the stub bytes followed by the archive bytes to the file at path.
 * Entries with a symlink target become symbolic links with no data, and all other entries become
 * regular files holding their data. Any libarchive or file error makes the function return false.
 */
#include "ArchiveFiles.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <vector>

namespace quarvel::testing {

bool WriteArchive(const QString &path, ArchiveKind kind, const QList<ArchiveEntry> &entries,
                  const QByteArray &stub) {
    // The deleter frees the writer on every early return as well as at the end.
    std::unique_ptr<archive, decltype(&archive_write_free)> writer(archive_write_new(), &archive_write_free);
    // Tar and TarGz both use the restricted pax format, and TarGz adds a gzip filter. TarXz uses
    // the GNU tar format with an xz filter.
    switch (kind) {
    case ArchiveKind::Zip:
        archive_write_set_format_zip(writer.get());
        break;
    case ArchiveKind::Tar:
        archive_write_set_format_pax_restricted(writer.get());
        break;
    case ArchiveKind::TarGz:
        archive_write_set_format_pax_restricted(writer.get());
        archive_write_add_filter_gzip(writer.get());
        break;
    case ArchiveKind::TarXz:
        archive_write_set_format_gnutar(writer.get());
        archive_write_add_filter_xz(writer.get());
        break;
    }
    // Room for every entry stored uncompressed, and for the headers.
    std::size_t room = std::size_t{1} << 20;
    // For example, two 10-byte entries need 1048576 + 2 * (10 + 1024) = 1050644 bytes. The memory
    // writer cannot grow the buffer, so a buffer that is too small makes a later write fail.
    for (const ArchiveEntry &item : entries) {
        room += static_cast<std::size_t>(item.data.size()) + 1024;
    }
    std::vector<char> buffer(room);
    // libarchive keeps this updated with the number of bytes written so far. Only that many bytes
    // are copied to the file.
    size_t used = 0;
    if (archive_write_open_memory(writer.get(), buffer.data(), buffer.size(), &used) != ARCHIVE_OK) {
        return false;
    }
    for (const ArchiveEntry &item : entries) {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                            &archive_entry_free);
        archive_entry_set_pathname(entry.get(), item.name.constData());
        if (item.symlinkTarget.isEmpty()) {
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_perm(entry.get(), 0644);
            archive_entry_set_size(entry.get(), item.data.size());
        } else {
            archive_entry_set_filetype(entry.get(), AE_IFLNK);
            archive_entry_set_perm(entry.get(), 0777);
            archive_entry_set_symlink(entry.get(), item.symlinkTarget.constData());
            // A link carries no body, so its size is 0 and the data step below skips it.
            archive_entry_set_size(entry.get(), 0);
        }
        if (archive_write_header(writer.get(), entry.get()) != ARCHIVE_OK) {
            return false;
        }
        // archive_write_data returns the number of bytes it accepted, and any shortfall counts as
        // failure.
        if (!item.data.isEmpty() && item.symlinkTarget.isEmpty() &&
            archive_write_data(writer.get(), item.data.constData(), static_cast<size_t>(item.data.size())) !=
                item.data.size()) {
            return false;
        }
    }
    // Closing flushes the compressor and the trailer, so used is final only after this succeeds.
    if (archive_write_close(writer.get()) != ARCHIVE_OK) {
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    // The stub goes first. An empty stub writes nothing and still compares equal to its size of 0.
    return file.write(stub) == stub.size() &&
           file.write(buffer.data(), static_cast<qint64>(used)) == static_cast<qint64>(used);
}

} // namespace quarvel::testing
