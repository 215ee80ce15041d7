#pragma once

// Takes the new database out of an update package. The package is a zip (a self-extracting one
// with a program stub in front is fine); no other format or filter is read, so a package cannot
// steer the reader into code it never needs. Only a regular file named
// "newquarvel.dat" at the top of the archive is taken; it is written into the destination folder
// under a temporary name and renamed when complete. Nothing else in the archive is ever written,
// and no path from the archive is followed.

#include <QString>

namespace quarvel {

class PackageUnpacker {
public:
    // Result 1 when destinationFolder/newquarvel.dat now holds the archive's entry, else 0 (not an
    // archive, a damaged one, no such entry, or the file could not be written).
    // An entry larger than maxEntryBytes (announced or found while unpacking) fails.
    static int Unpack(const QString &packagePath, const QString &destinationFolder,
                      qint64 maxEntryBytes = kMaxEntryBytes);

    // The database is a few tens of megabytes; no entry is written past this.
    static constexpr qint64 kMaxEntryBytes = qint64{512} * 1024 * 1024;

    // Whether an archive entry's name denotes the top-level "newquarvel.dat" ("./" in front is
    // allowed; any other folder, "..", or an absolute path is not).
    static bool IsDatabaseEntry(const QString &entryName);
};

} // namespace quarvel
