#pragma once

// Whether the desktop has somewhere to show a tray icon, and word when such a place turns up.
// Panels often start after the programs of the session, and some desktops have no tray at all:
// the owner docks its icon when told, instead of giving up at start.
//
// User-interface thread only.

#include <QObject>

namespace quarvel {

class TrayHostWatcher : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~TrayHostWatcher() override = default;
    TrayHostWatcher(const TrayHostWatcher &) = delete;
    TrayHostWatcher &operator=(const TrayHostWatcher &) = delete;

    // True while a tray host is there to take an icon.
    virtual bool HostAvailable() const = 0;
    // Whether the first look at the desktop is still under way, so that HostAvailable() would wait
    // for it; a host it finds is told by HostAppeared like one that comes later.
    virtual bool FirstLookUnderWay() const { return false; }

Q_SIGNALS:
    // A tray host has appeared (or a running one has become ready). It may come more than once,
    // also while an icon is already docked.
    void HostAppeared();
};

} // namespace quarvel
