/*
 * Registers the player's automation object on the given bus and serves incoming calls by running
 * the Actions callbacks it was given; an empty callback makes its call do nothing. Register
 * decides whether this process owns the bus name or is a second start that only forwards requests
 * to the owner. Only the owner unregisters the name when destroyed.
 */
#include "CKestoAutomation.h"

#include "AppTexts.h"

#include "platform/BusAutomation.h"
#include "platform/ProductTexts.h"

#include <QTimer>

namespace quarvel {

CKestoAutomation::CKestoAutomation(QDBusConnection bus, Actions actions, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_actions(std::move(actions)) {}

CKestoAutomation::~CKestoAutomation() {
    if (m_registered) {
        BusAutomation::Unregister(m_bus, text::kPlayerBusName);
    }
}

CKestoAutomation::Start CKestoAutomation::Register(int sleepMinutes, bool showRunning) {
    switch (BusAutomation::Register(m_bus, this, text::kPlayerBusName)) {
    case BusRegistration::Registered:
        m_registered = true;
        return Start::FirstInstance;
    case BusRegistration::NameTaken:
        if (showRunning) {
            BusAutomation::CallOwner(m_bus, text::kPlayerBusName, text::kShowKestoMethod);
        }
        // The default -1 forwards nothing; 0 forwards switching the running player's timer off.
        if (sleepMinutes >= 0) {
            BusAutomation::CallOwnerWith(m_bus, text::kPlayerBusName, text::kSetSleepTimerMethod,
                                         QVariantList{QVariant(sleepMinutes)});
        }
        m_attached = true;
        return Start::SecondInstance;
    // A failed registration leaves the switch and is reported as RegistrationFailed.
    case BusRegistration::Failed:
        break;
    }
    return Start::RegistrationFailed;
}

void CKestoAutomation::ShowKesto() {
    if (m_actions.show) {
        m_actions.show();
    }
}

// Calls the running player's SetRecording over the bus and returns whether that call succeeded.
bool CKestoAutomation::ForwardRecording(bool on) {
    return BusAutomation::CallOwnerWith(m_bus, text::kPlayerBusName, QStringLiteral("SetRecording"),
                                        QVariantList{QVariant(on)});
}

void CKestoAutomation::SetRecording(bool on) {
    if (m_actions.record) {
        m_actions.record(on);
    }
}

void CKestoAutomation::CloseKesto() {
    // The caller does not wait for the exit: answer the call first, then leave.
    if (m_actions.close) {
        // The zero-delay single shot runs after this call returns, so the reply is sent before the
        // exit; it is dropped if this object is destroyed first.
        QTimer::singleShot(0, this, [this] { m_actions.close(); });
    }
}

} // namespace quarvel

namespace quarvel {

void CKestoAutomation::SetSleepTimer(int minutes) {
    // Negative minutes are ignored, as Register's -1 means no request.
    if (m_actions.sleep && minutes >= 0) {
        m_actions.sleep(minutes);
    }
}

} // namespace quarvel
