#pragma once

// The maker's web server, shared by the player (usage reports, product and support pages) and the
// updater. Its base address is compiled in; the setting "Update Server" (top level of the
// settings) replaces it, so administrators and tests can point both programs at another server.

#include <QString>
#include <QUrl>

namespace quarvel {

// The base address, always ending in '/'. http and https are both accepted.
QString MakerServerAddress();

// An absolute path ("/support/") on the base address's server (scheme, host and port).
QUrl MakerServerUrl(const QString &baseAddress, const QString &absolutePath);

// The name of this system as both programs report it to the server ("Linux").
QString SystemName();

} // namespace quarvel
