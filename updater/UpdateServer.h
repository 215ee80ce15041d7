#pragma once

// Where the update server is and what the updater calls itself there. The base address is
// compiled in; the setting "Update Server" (top level of the player's settings) replaces it, so
// administrators and tests can point the updater at another server.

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
