/*
 * Starts dbus-daemon with the session configuration in the foreground and takes the bus address
 * from the first line it prints. It then hands out named connections to that address. Each name is
 * remembered so the destructor can disconnect it before ending the daemon. If the address stays
 * empty, IsRunning reports false.
 */
#include "PrivateBus.h"

namespace quarvel::testing {

PrivateBus::PrivateBus() {
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                    QStringLiteral("--print-address")});
    if (!m_daemon.waitForStarted(5000)) {
        return;
    }
    // Waits until a whole line is ready or the daemon exits. If the daemon exits first, readLine
    // gives nothing and the address stays empty.
    while (m_daemon.state() == QProcess::Running && !m_daemon.canReadLine()) {
        m_daemon.waitForReadyRead(5000);
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
    for (const QString &name : m_connections) {
        QDBusConnection::disconnectFromBus(name);
    }
    // The daemon is asked to quit first and is only killed after 3 s without an exit.
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(3000)) {
        m_daemon.kill();
        m_daemon.waitForFinished(3000);
    }
}

QDBusConnection PrivateBus::Connect(const QString &connectionName) const {
    // The list is mutable so that Connect can stay const while still recording names for the
    // destructor.
    m_connections.append(connectionName);
    return QDBusConnection::connectToBus(m_address, connectionName);
}

} // namespace quarvel::testing
