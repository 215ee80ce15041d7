#pragma once

// Writes small archives for the unpacking and sequence tests with libarchive's writer.

#include <QByteArray>
#include <QList>
#include <QString>

namespace quarvel::testing {

struct ArchiveEntry {
    QByteArray name;
    QByteArray data;
    QByteArray symlinkTarget; // non-empty: the entry is a symbolic link
};

enum class ArchiveKind { Zip, Tar, TarGz, TarXz };

// A program stub in front turns a zip into a self-extracting package. False when writing failed.
bool WriteArchive(const QString &path, ArchiveKind kind, const QList<ArchiveEntry> &entries,
                  const QByteArray &stub = {});

} // namespace quarvel::testing
