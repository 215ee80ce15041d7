/*
 * Finds the folders and files the programs use. Read-only files are shipped beside the program or
 * in an installed share tree, and the writable database lives in a per-user data folder that an
 * environment variable can override. InstallShippedDatabase joins the two by copying the shipped
 * catalogue into the data folder when no database is there yet.
 */
#include "AppPaths.h"

#include "ProductTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace quarvel {

QString ProgramFolder() {
    return QCoreApplication::applicationDirPath();
}

QString DataFolder() {
    // A non-empty override wins and is only normalised; it is not checked for existence.
    const QString overridden = qEnvironmentVariable(qPrintable(text::kDataDirEnv));
    if (!overridden.isEmpty()) {
        return QDir::cleanPath(overridden);
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
           text::kOrganisation + QLatin1Char('/') + text::kApplication;
}

QString DatabasePath() {
    return DataFolder() + QLatin1Char('/') + text::kDatabaseFileName;
}

namespace {

// A read-only file delivered with the program: beside it in a build tree, in ../share/quarvel/ of
// an installed one. Empty when neither exists.
QString DeliveredFile(const QString &relativePath) {
    const QString folder = ProgramFolder();
    // The build-tree location is tried before the installed one, so a file beside the program
    // shadows an installed copy.
    const QStringList candidates{folder + QLatin1Char('/') + relativePath,
                                 folder + QStringLiteral("/../share/quarvel/") + relativePath};
    for (const QString &candidate : candidates) {
        if (QFileInfo::exists(candidate)) {
            // The canonical path resolves the "/../" of the installed candidate.
            return QFileInfo(candidate).canonicalFilePath();
        }
    }
    return {};
}

} // namespace

QString ShippedDatabasePath() {
    return DeliveredFile(text::kDatabaseFileName);
}

QString HelpPagePath() {
    const QString found = DeliveredFile(text::kHelpPage);
    return found.isEmpty() ? ProgramFolder() + QLatin1Char('/') + text::kHelpPage : found;
}

QString ProgramIconPath() {
    const QString folder = ProgramFolder();
    const QStringList candidates{folder + QLatin1Char('/') + text::kProgramIconFile,
                                 folder + QStringLiteral("/../share/icons/hicolor/256x256/apps/") +
                                     text::kDesktopEntryName + QStringLiteral(".png")};
    for (const QString &candidate : candidates) {
        if (QFileInfo::exists(candidate)) {
            return QFileInfo(candidate).canonicalFilePath();
        }
    }
    return {};
}

bool InstallShippedDatabase() {
    const QString target = DatabasePath();
    // An existing database is kept as it is, whatever its content; nothing is copied over it.
    if (QFileInfo::exists(target)) {
        return true;
    }
    const QString source = ShippedDatabasePath();
    if (source.isEmpty() || !QDir().mkpath(DataFolder())) {
        return false;
    }
    const QString partial = target + QStringLiteral(".partial");
    // A .partial file left by an earlier failed run is removed first, because QFile::copy does not
    // overwrite an existing file.
    QFile::remove(partial);
    if (!QFile::copy(source, partial)) {
        return false;
    }
    // Owner read and write are set whatever permissions the shipped file had, so the installed
    // database can be written.
    QFile(partial).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // QFile::rename fails when the target exists, so a database that appeared in the meantime is
    // not replaced; the partial copy is removed and false is returned.
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

} // namespace quarvel
