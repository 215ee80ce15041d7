#include "AppPaths.h"

#include "SharedTexts.h"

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

QString ShippedDatabasePath() {
    const QString folder = ProgramFolder();
    const QStringList candidates{folder + QLatin1Char('/') + text::kDatabaseFileName,
                                 folder + QStringLiteral("/../share/quarvel/") + text::kDatabaseFileName};
    for (const QString &candidate : candidates) {
        if (QFileInfo::exists(candidate)) {
            return QFileInfo(candidate).canonicalFilePath();
        }
    }
    return {};
}

QString TempFolder() {
    return QDir::tempPath() + QLatin1Char('/');
}

bool InstallShippedDatabase() {
    const QString target = DatabasePath();
    if (QFileInfo::exists(target)) {
        return true;
    }
    const QString source = ShippedDatabasePath();
    if (source.isEmpty() || !QDir().mkpath(DataFolder())) {
        return false;
    }
    const QString partial = target + QStringLiteral(".partial");
    QFile::remove(partial);
    if (!QFile::copy(source, partial)) {
        return false;
    }
    QFile(partial).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

} // namespace quarvel
