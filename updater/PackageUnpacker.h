#pragma once

// Takes the new database out of an update package. The package is a zip (a self-extracting one
// with a program stub in front is fine) or a tar, compressed or not. Only a regular file named
// "newquarvel.dat" at the top of the archive is taken; it is written into the destination folder
// under a temporary name and renamed when complete. Nothing else in the archive is ever written,
// and no path from the archive is followed.

#include <QString>

namespace quarvel {

class PackageUnpacker {
public:
    // Result 1 when destinationFolder/newquarvel.dat now holds the archive's entry, else 0 (not an
    // archive, a damaged one, no such entry, or the file could not be written).
    static int Unpack(const QString &packagePath, const QString &destinationFolder);

    // Whether an archive entry's name denotes the top-level "newquarvel.dat" ("./" in front is
    // allowed; any other folder, "..", or an absolute path is not).
    static bool IsDatabaseEntry(const QString &entryName);
};

} // namespace quarvel
