/*
 * Claims the updater's session-bus name for this object, so only one updater runs at a time. A
 * start that finds the name taken asks the owner to show itself.
 */
#include "CKestoDBAutomation.h"

#include "UpdaterTexts.h"

#include "platform/BusAutomation.h"
#include "platform/ProductTexts.h"

#include <QDBusMessage>

namespace quarvel {

CKestoDBAutomation::CKestoDBAutomation(QDBusConnection bus, std::function<void()> show, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_show(std::move(show)) {}

CKestoDBAutomation::~CKestoDBAutomation() {
    // Only a successful Register sets the flag, so a name owned by another process is never
    // released here.
    if (m_registered) {
        BusAutomation::Unregister(m_bus, text::kUpdaterBusName);
    }
}

CKestoDBAutomation::Start CKestoDBAutomation::Register() {
    switch (BusAutomation::Register(m_bus, this, text::kUpdaterBusName)) {
    case BusRegistration::Registered:
        m_registered = true;
        return Start::FirstInstance;
    case BusRegistration::NameTaken:
        BusAutomation::CallOwner(m_bus, text::kUpdaterBusName, text::kShowKestoDBUpdateMethod);
        return Start::SecondInstance;
    case BusRegistration::Failed:
        break;
    }
    return Start::RegistrationFailed;
}

void CKestoDBAutomation::ShowKestoDBUpdate() {
    // With an empty callback the bus call does nothing.
    if (m_show) {
        m_show();
    }
}

} // namespace quarvel
