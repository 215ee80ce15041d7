#pragma once

// The programs' automation objects on the D-Bus session bus. The well-known name is both the
// bus name and the interface name; the object lives at "/". Owning the name is being the first
// instance: the object is exported first, then the name is requested without queueing.

#include <QDBusConnection>
#include <QString>
#include <QVariantList>

class QObject;

namespace quarvel {

enum class BusRegistration {
    Registered, // this process owns the name
    NameTaken,  // another process owns it: this is a second instance
    Failed,     // no bus, or the bus refused: run on unregistered
};

class BusAutomation {
public:
    // Exports the object's scriptable slots at "/" and requests the name. On anything but
    // Registered the object is no longer exported.
    static BusRegistration Register(QDBusConnection bus, QObject *object, const QString &name);

    // Gives the name back and stops exporting "/".
    static void Unregister(QDBusConnection bus, const QString &name);

    // Calls a method without arguments on the name's owner. Waits at most timeoutMs.
    static bool CallOwner(QDBusConnection bus, const QString &name, const QString &method,
                          int timeoutMs = 2000);
    // The same with arguments (a name of its own: a braced bool would pick the timeout otherwise).
    static bool CallOwnerWith(QDBusConnection bus, const QString &name, const QString &method,
                              const QVariantList &arguments, int timeoutMs = 2000);
};

} // namespace quarvel
