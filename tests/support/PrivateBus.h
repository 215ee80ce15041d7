#pragma once

// A private D-Bus daemon for one test, so that tests of the automation objects never meet the
// user's session bus or each other.

#include <QDBusConnection>
#include <QProcess>
#include <QString>

namespace quarvel::testing {

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    bool IsRunning() const { return !m_address.isEmpty(); }
    QString Address() const { return m_address; }
    // A new connection of its own, as another process would have.
    QDBusConnection Connect(const QString &connectionName) const;

private:
    QProcess m_daemon;
    QString m_address;
    mutable QStringList m_connections; // closed when the daemon goes
};

} // namespace quarvel::testing
