#pragma once

// SleepInhibitor on logind: a "sleep" inhibitor lock in "block" mode from
// org.freedesktop.login1.Manager.Inhibit on the system bus (nothing on "idle": the screen still
// locks), released by closing its file descriptor; PrepareForSleep(false) is the wake-up. Without
// logind (no system bus, a container) nothing is held and no wake-up is heard.

#include "platform/SleepInhibitor.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>

namespace quarvel {

class LogindSleepInhibitor final : public SleepInhibitor {
    Q_OBJECT

public:
    explicit LogindSleepInhibitor(QDBusConnection systemBus, QObject *parent = nullptr);
    ~LogindSleepInhibitor() override;

    void Hold(bool hold) override;
    bool Holding() const override { return m_want; }
    // The lock has come back from logind and is held (tests).
    bool LockHeld() const { return m_lock.isValid(); }

private Q_SLOTS:
    void OnPrepareForSleep(bool sleeping);

private:
    QDBusConnection m_bus;
    bool m_want = false;
    bool m_asking = false; // an Inhibit call is under way
    QDBusUnixFileDescriptor m_lock;
};

} // namespace quarvel
