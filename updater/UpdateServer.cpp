#include "UpdateServer.h"

#include "platform/SharedTexts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace quarvel {

namespace {
const QString kCompiledBaseAddress = QStringLiteral(QUARVEL_UPDATE_BASE_ADDRESS);
} // namespace

QString UpdateBaseAddress() {
    const QSettings settings(text::kOrganisation, text::kApplication);
    QString base = settings.value(text::kUpdateServerSetting).toString().trimmed();
    if (base.isEmpty()) {
        base = kCompiledBaseAddress;
    }
    if (!base.endsWith(QLatin1Char('/'))) {
        base += QLatin1Char('/');
    }
    return base;
}

QString CheckAddress(const QString &baseAddress) {
    return baseAddress + text::kUpdateCheckPath;
}

QUrl ReportAddress(const QString &baseAddress) {
    return QUrl(baseAddress).resolved(QUrl(text::kUpdateReportPath));
}

QString ApplicationName() {
    const QString path = QCoreApplication::applicationFilePath();
    return path.isEmpty() ? text::kUpdaterProgram : QFileInfo(path).completeBaseName();
}

} // namespace quarvel
