/*
 * Helpers for driving a D-Bus object that is served on the calling thread. A call must not block
 * that thread, so CallAndWait sends the call asynchronously and pumps the event loop until the
 * reply is there, which lets the served object answer. PropertiesProbe builds
 * org.freedesktop.DBus.Properties Get, GetAll and Set calls, and plain method calls, for one
 * service and path, and sends each through CallAndWait. It also records every PropertiesChanged
 * signal into two parallel lists, one of interface names and one of changed-value maps. Both lists
 * grow together, so ChangesOf can pair them by index; Clear empties both between steps.
 */
#include "BusProbe.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDeadlineTimer>

namespace quarvel::testing {

namespace {
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
}

// The condition is checked before each pump, and each pump handles events for at most 10 ms. Once
// the deadline has passed, the condition is read one last time, so an event handled in the final
// pass still counts as success. A negative timeout makes QDeadlineTimer never expire, so the loop
// then waits for the condition alone.
bool SpinUntil(const std::function<bool()> &condition, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return condition();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Pumps events regardless of any condition, in slices of up to 10 ms. A zero duration returns at
// once; a negative one never returns, because QDeadlineTimer treats it as forever.
void SpinFor(int ms) {
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// The spin is allowed 1000 ms more than the D-Bus timeout. A call that gets no answer therefore
// normally finishes with D-Bus's own timeout error before the spin gives up.
QDBusMessage CallAndWait(const QDBusConnection &client, const QDBusMessage &call, int timeoutMs) {
    const QDBusPendingCall pending = client.asyncCall(call, timeoutMs);
    SpinUntil([&pending] { return pending.isFinished(); }, timeoutMs + 1000);
    return pending.reply();
}

// The connection to PropertiesChanged is made here, before any call, so signals caused by later
// Set or Call requests are captured. The slot's argument list has to match the signal's (s, a{sv},
// as) for the connect to succeed.
PropertiesProbe::PropertiesProbe(QDBusConnection client, QString service, QString path)
    : m_client(std::move(client))
    , m_service(std::move(service))
    , m_path(std::move(path)) {
    m_client.connect(m_service, m_path, kPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                     SLOT(OnPropertiesChanged(QString, QVariantMap, QStringList)));
}

// The property comes back wrapped in a D-Bus variant and is unwrapped here. An error reply, a
// timeout or a reply without arguments all give an invalid QVariant.
QVariant PropertiesProbe::Get(const QString &interface, const QString &name) const {
    QDBusMessage call =
        QDBusMessage::createMethodCall(m_service, m_path, kPropertiesInterface, QStringLiteral("Get"));
    call << interface << name;
    const QDBusMessage reply = CallAndWait(m_client, call);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

// The a{sv} reply usually arrives as an undemarshalled QDBusArgument, so AsMap is needed to turn
// it into a map. Errors give an empty map.
QVariantMap PropertiesProbe::GetAll(const QString &interface) const {
    QDBusMessage call =
        QDBusMessage::createMethodCall(m_service, m_path, kPropertiesInterface, QStringLiteral("GetAll"));
    call << interface;
    const QDBusMessage reply = CallAndWait(m_client, call);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    return AsMap(reply.arguments().constFirst());
}

bool PropertiesProbe::Set(const QString &interface, const QString &name, const QVariant &value) const {
    QDBusMessage call =
        QDBusMessage::createMethodCall(m_service, m_path, kPropertiesInterface, QStringLiteral("Set"));
    // The value is wrapped in QDBusVariant so that it goes out as a D-Bus 'v', the type Set takes
    // for its third argument.
    call << interface << name << QVariant::fromValue(QDBusVariant(value));
    // Only a normal reply counts as success; an error reply or a timeout gives false.
    return CallAndWait(m_client, call).type() == QDBusMessage::ReplyMessage;
}

bool PropertiesProbe::Call(const QString &interface, const QString &method,
                           const QVariantList &arguments) const {
    QDBusMessage call = QDBusMessage::createMethodCall(m_service, m_path, interface, method);
    call.setArguments(arguments);
    return CallAndWait(m_client, call).type() == QDBusMessage::ReplyMessage;
}

// Walks both lists with one index, so the maps come back in the order the signals arrived. An
// interface that never signalled gives an empty list.
QList<QVariantMap> PropertiesProbe::ChangesOf(const QString &interface) const {
    QList<QVariantMap> result;
    for (int i = 0; i < m_interfaces.size(); ++i) {
        if (m_interfaces.at(i) == interface) {
            result.append(m_changes.at(i));
        }
    }
    return result;
}

void PropertiesProbe::Clear() {
    m_interfaces.clear();
    m_changes.clear();
}

// Nested D-Bus containers are delivered as QDBusArgument, and those are streamed into a map.
// Anything else goes through toMap, which gives an empty map for a value that is not a map.
QVariantMap PropertiesProbe::AsMap(const QVariant &value) {
    if (value.canConvert<QDBusArgument>() && value.userType() == qMetaTypeId<QDBusArgument>()) {
        QVariantMap map;
        value.value<QDBusArgument>() >> map;
        return map;
    }
    return value.toMap();
}

// The invalidated names are dropped; only the interface and its changed values are kept.
void PropertiesProbe::OnPropertiesChanged(const QString &interface, const QVariantMap &changed,
                                          const QStringList & /*invalidated*/) {
    m_interfaces.append(interface);
    m_changes.append(changed);
}

} // namespace quarvel::testing
