#pragma once

// Calls and signal counting against a D-Bus object served on this test's own thread: calls are
// made asynchronously while the event loop runs, so the served object can answer.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace quarvel::testing {

// Runs the event loop until the condition holds or the time is up; the condition's last value.
bool SpinUntil(const std::function<bool()> &condition, int timeoutMs = 5000);
// Runs the event loop for a while.
void SpinFor(int ms);

// Sends a method call and runs the event loop until the answer is there.
QDBusMessage CallAndWait(const QDBusConnection &client, const QDBusMessage &call, int timeoutMs = 5000);

// Org.freedesktop.DBus.Properties on an object: Get, Set, and the PropertiesChanged it sends.
class PropertiesProbe final : public QObject {
    Q_OBJECT

public:
    PropertiesProbe(QDBusConnection client, QString service, QString path);

    QVariant Get(const QString &interface, const QString &name) const;
    QVariantMap GetAll(const QString &interface) const;
    bool Set(const QString &interface, const QString &name, const QVariant &value) const;
    // Calls a method without arguments on the object; true when it answered without an error.
    bool Call(const QString &interface, const QString &method, const QVariantList &arguments = {}) const;

    // The changed-properties maps received, one per signal, for the interface.
    QList<QVariantMap> ChangesOf(const QString &interface) const;
    int SignalCount() const { return static_cast<int>(m_interfaces.size()); }
    void Clear();

    // A Metadata value (an a{sv} inside a variant) as a map.
    static QVariantMap AsMap(const QVariant &value);

private Q_SLOTS:
    void OnPropertiesChanged(const QString &interface, const QVariantMap &changed,
                             const QStringList &invalidated);

private:
    QDBusConnection m_client;
    QString m_service;
    QString m_path;
    QStringList m_interfaces;
    QList<QVariantMap> m_changes;
};

} // namespace quarvel::testing
