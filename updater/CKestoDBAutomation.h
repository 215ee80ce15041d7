#pragma once

// The updater's automation object, "KestoDBUpdate.Application" on the session bus. Owning the
// name makes this the running updater; a second start calls ShowKestoDBUpdate on the owner.

#include <QDBusConnection>
#include <QObject>

#include <functional>

namespace quarvel {

class CKestoDBAutomation final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "KestoDBUpdate.Application")

public:
    CKestoDBAutomation(QDBusConnection bus, std::function<void()> show, QObject *parent = nullptr);
    ~CKestoDBAutomation() override;

    enum class Start { FirstInstance, SecondInstance, RegistrationFailed };
    // Takes the name. When another updater owns it, calls its ShowKestoDBUpdate and reports
    // SecondInstance.
    Start Register();

    bool IsRegistered() const { return m_registered; }

public Q_SLOTS:
    // User-interface thread, between its other events.
    Q_SCRIPTABLE void ShowKestoDBUpdate();

private:
    QDBusConnection m_bus;
    std::function<void()> m_show;
    bool m_registered = false;
};

} // namespace quarvel
