#pragma once

// Where the update server is and what the updater calls itself there. The update server is the
// maker's web server (platform/MakerServer.h): compiled in, replaced by the setting "Update Server".

#include <QString>
#include <QUrl>

namespace quarvel {

// The base address, always ending in '/'. http and https are both accepted.
QString UpdateBaseAddress();

// base + "quarveldb/update.html"
QString CheckAddress(const QString &baseAddress);

// "/quarveldb/quarvelsync.shtml" on the base address's server (scheme, host and port).
QUrl ReportAddress(const QString &baseAddress);

// The running program's base name: the user agent of the check and the download, and the
// caption of the quit question.
QString ApplicationName();

} // namespace quarvel
