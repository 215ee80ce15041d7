/*
 * Builds the update server's check and report addresses from the maker server's base address, and
 * names the running program.
 */
#include "UpdateServer.h"

#include "UpdaterTexts.h"

#include "platform/MakerServer.h"
#include "platform/ProductTexts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quarvel {

QString UpdateBaseAddress() {
    return MakerServerAddress();
}

QString CheckAddress(const QString &baseAddress) {
    return baseAddress + text::kUpdateCheckPath;
}

QUrl ReportAddress(const QString &baseAddress) {
    return MakerServerUrl(baseAddress, text::kUpdateReportPath);
}

QString ApplicationName() {
    const QString path = QCoreApplication::applicationFilePath();
    // Falls back to the updater's fixed program name when Qt cannot tell the path.
    // completeBaseName drops only the last suffix.
    return path.isEmpty() ? text::kUpdaterProgram : QFileInfo(path).completeBaseName();
}

} // namespace quarvel
