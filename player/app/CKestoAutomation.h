#pragma once

// The player's automation object, "Kesto.Application" on the session bus: the only way other
// processes reach a running player. A second start calls ShowKesto; the updater calls CloseKesto.

#include <QDBusConnection>
#include <QObject>

#include <functional>

namespace quarvel {

class CKestoAutomation final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "Kesto.Application")

public:
    struct Actions {
        std::function<void()> show;             // bring the main window forward
        std::function<void()> close;            // forced exit
        std::function<void(int minutes)> sleep; // the sleep timer (0: off)
        std::function<void(bool)> record;       // start (true) or end recording
    };

    CKestoAutomation(QDBusConnection bus, Actions actions, QObject *parent = nullptr);
    ~CKestoAutomation() override;

    enum class Start { FirstInstance, SecondInstance, RegistrationFailed };
    // Registers this object under the name. When another player owns it, calls that player's
    // ShowKesto (unless showRunning is false), marks this object attached and reports SecondInstance.
    // sleepMinutes >= 0: a second start passes it on to the running player's SetSleepTimer.
    Start Register(int sleepMinutes = -1, bool showRunning = true);

    // A second start's --record: passed to the running player. False when it could not be.
    bool ForwardRecording(bool on);

    bool IsRegistered() const { return m_registered; }
    bool IsAttached() const { return m_attached; }

public Q_SLOTS:
    // Methods in their fixed order; both run on the user-interface thread between its events.
    Q_SCRIPTABLE void ShowKesto();
    Q_SCRIPTABLE void CloseKesto();
    // 0 switches the sleep timer off; 1..720 minutes.
    Q_SCRIPTABLE void SetSleepTimer(int minutes);
    // Added after the fixed two: starts (true) or ends recording what plays.
    Q_SCRIPTABLE void SetRecording(bool on);

private:
    QDBusConnection m_bus;
    Actions m_actions;
    bool m_registered = false;
    bool m_attached = false;
};

} // namespace quarvel
