#pragma once

// Puts the merged new database in place of the player's file. The new file is copied into the
// target's own folder under a temporary name, flushed to disk, and renamed over the target, so at
// every moment the target is either the old file or the new one, whole. The source is removed
// only after the rename; on any failure the source stays and the temporary copy is removed.

#include <QString>

namespace quarvel {

class DatabaseCopy {
public:
    virtual ~DatabaseCopy() = default;

    // Result 1 on success, 0 on failure.
    int Copy(const QString &newPath, const QString &targetPath);

protected:
    // Replaces target by the complete temporary copy in one step.
    virtual bool Replace(const QString &temporaryPath, const QString &targetPath);
};

} // namespace quarvel
