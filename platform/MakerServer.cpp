/*
 * Builds the maker server's addresses: a base from the settings or the compiled default, made to
 * end in '/', and URLs resolved on it. It also gives the system name reported to that server.
 */
#include "MakerServer.h"

#include "ProductTexts.h"
#include "SettingsTexts.h"

#include <QSettings>
#include <QSysInfo>

namespace quarvel {

namespace {
const QString kCompiledBaseAddress = QStringLiteral(QUARVEL_UPDATE_BASE_ADDRESS);
} // namespace

QString MakerServerAddress() {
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

QUrl MakerServerUrl(const QString &baseAddress, const QString &absolutePath) {
    return QUrl(baseAddress).resolved(QUrl(absolutePath));
}

QString SystemName() {
    QString name = QSysInfo::kernelType();
    if (!name.isEmpty()) {
        // kernelType() gives "linux"; raising the first letter makes "Linux".
        name[0] = name[0].toUpper();
    }
    return name;
}

} // namespace quarvel
