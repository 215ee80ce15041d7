/*
 * Owns the MPRIS object on a bus. The constructor attaches both adaptors, Register exports the
 * object and takes a bus name, Publish stores the Player properties and announces the changed
 * ones, and the destructor gives up the name and the object. Publish can signal only after
 * Register has exported the object, but values published earlier are still stored and read by the
 * adaptors.
 */
#include "MprisService.h"

#include "MprisAdaptors.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace quarvel {

MprisService::MprisService(QDBusConnection bus, MprisControl &control, MprisIdentity identity,
                           QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_control(control)
    , m_identity(std::move(identity)) {
    // Parented to this: they need no delete and live exactly as long as the service.
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
}

MprisService::~MprisService() {
    if (!m_bus.isConnected()) {
        return;
    }
    // Only what Register took is given back: m_name is set only when a name was won, m_exported as
    // soon as the object is exported.
    if (!m_name.isEmpty()) {
        if (QDBusConnectionInterface *busInterface = m_bus.interface()) {
            busInterface->unregisterService(m_name);
        }
    }
    if (m_exported) {
        m_bus.unregisterObject(kObjectPath);
    }
}

bool MprisService::Register(const QString &name) {
    // A second call after a name was won returns false and changes nothing.
    if (!m_bus.isConnected() || !m_name.isEmpty()) {
        return false;
    }
    if (!m_bus.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors)) {
        return false;
    }
    // Set before the name is taken, so an object exported without a name is still unregistered by
    // the destructor, and Publish still signals on it.
    m_exported = true;
    QDBusConnectionInterface *busInterface = m_bus.interface();
    if (busInterface == nullptr) {
        return false;
    }
    // Example: name "org.mpris.MediaPlayer2.player" with process id 4242 gives
    // "org.mpris.MediaPlayer2.player.instance4242".
    const QString instanceName =
        name + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
    for (const QString &candidate : {name, instanceName}) {
        // DontQueueService makes a taken name fail at once instead of waiting in line;
        // DontAllowReplacement keeps another process from taking it over later.
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
            busInterface->registerService(candidate, QDBusConnectionInterface::DontQueueService,
                                          QDBusConnectionInterface::DontAllowReplacement);
        if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
            m_name = candidate;
            return true;
        }
    }
    return false;
}

void MprisService::Publish(const QVariantMap &playerProperties) {
    QVariantMap changed;
    for (auto it = playerProperties.cbegin(); it != playerProperties.cend(); ++it) {
        const auto old = m_player.constFind(it.key());
        // A key that is new, or whose value differs, goes into the signal. Keys missing from the
        // new map are not reported; the trailing empty list names no invalidated properties.
        if (old == m_player.cend() || old.value() != it.value()) {
            changed.insert(it.key(), it.value());
        }
    }
    // The whole map is replaced even when nothing is sent, so the adaptors always read the newest
    // values.
    m_player = playerProperties;
    if (changed.isEmpty() || !m_exported) {
        return;
    }
    QDBusMessage signal = QDBusMessage::createSignal(
        kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    signal << kPlayerInterface << changed << QStringList();
    m_bus.send(signal);
}

} // namespace quarvel
