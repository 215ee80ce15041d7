#pragma once

// Keeping the machine from sleeping while a station plays, and hearing when it wakes up. The
// real one is logind's (LogindSleepInhibitor); tests use a fake.
//
// Thread: the user-interface thread.

#include <QObject>

namespace quarvel {

class SleepInhibitor : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~SleepInhibitor() override = default;

    // true: hold off the machine's sleep (not the screen's locking); false: let it sleep again at
    // once. Any number of calls; only a change does something.
    virtual void Hold(bool hold) = 0;
    // The lock is held or asked for.
    virtual bool Holding() const = 0;

Q_SIGNALS:
    // The machine woke up from sleep.
    void Resumed();
};

} // namespace quarvel
