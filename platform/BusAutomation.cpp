/*
 * Puts a QObject on a D-Bus connection under a well-known name and calls the current owner of such
 * a name. Register exports the object at the automation path before asking for the name, and
 * undoes the export on any outcome other than success; Unregister reverses both steps.
 * CallOwnerWith sends a blocking method call in which the name serves as both the service and the
 * interface.
 */
#include "BusAutomation.h"

#include "ProductTexts.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace quarvel {

BusRegistration BusAutomation::Register(QDBusConnection bus, QObject *object, const QString &name) {
    if (!bus.isConnected()) {
        return BusRegistration::Failed;
    }
    if (!bus.registerObject(text::kAutomationPath, object, QDBusConnection::ExportScriptableSlots)) {
        return BusRegistration::Failed;
    }
    QDBusConnectionInterface *busInterface = bus.interface();
    // Without the bus interface the name cannot be requested, so the export is undone before
    // failure is reported.
    if (busInterface == nullptr) {
        bus.unregisterObject(text::kAutomationPath);
        return BusRegistration::Failed;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = busInterface->registerService(
        name, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    // With DontQueueService a taken name is refused at once instead of queued, and
    // DontAllowReplacement keeps a later process from taking the name over.
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        return BusRegistration::Registered;
    }
    bus.unregisterObject(text::kAutomationPath);
    // ServiceNotRegistered means another connection holds the name; an invalid reply, such as a
    // bus error, counts as Failed.
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceNotRegistered) {
        return BusRegistration::NameTaken;
    }
    return BusRegistration::Failed;
}

void BusAutomation::Unregister(QDBusConnection bus, const QString &name) {
    if (!bus.isConnected()) {
        return;
    }
    if (QDBusConnectionInterface *busInterface = bus.interface()) {
        busInterface->unregisterService(name);
    }
    bus.unregisterObject(text::kAutomationPath);
}

bool BusAutomation::CallOwner(QDBusConnection bus, const QString &name, const QString &method,
                              int timeoutMs) {
    return CallOwnerWith(std::move(bus), name, method, {}, timeoutMs);
}

bool BusAutomation::CallOwnerWith(QDBusConnection bus, const QString &name, const QString &method,
                                  const QVariantList &arguments, int timeoutMs) {
    if (!bus.isConnected()) {
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(name, text::kAutomationPath, name, method);
    call.setArguments(arguments);
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
    // An error reply or a timeout produces a message of another type, so both return false.
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace quarvel
