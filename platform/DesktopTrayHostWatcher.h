#pragma once

// The tray hosts of a Linux desktop, the two that QSystemTrayIcon can dock in: a StatusNotifierItem
// host on the session bus (the service org.kde.StatusNotifierWatcher with a host registered with
// it) and, on X11, the XEmbed tray (the owner of the selection _NET_SYSTEM_TRAY_S<screen>).
//
// Qt 6.4 decides once per process, on its first tray question, whether it will ever use the D-Bus
// tray: only if a watcher with a registered host is there at that moment. An owner that asks
// QSystemTrayIcon nothing until HostAvailable() is true gets the D-Bus tray from a late host too.
//
// Nothing is polled. The bus reports the watcher's owner changes and the watcher its hosts; a new
// XEmbed tray announces itself with a MANAGER message on the root window, which Qt's own X
// connection already receives (Qt listens for it there) and a native event filter reads.
//
// User-interface thread only.

#include "platform/TrayHostWatcher.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QString>

#include <cstdint>

namespace quarvel {

class DesktopTrayHostWatcher final : public TrayHostWatcher, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    static inline const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
    static inline const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
    static inline const QString kWatcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");
    static inline const QString kHostRegisteredProperty = QStringLiteral("IsStatusNotifierHostRegistered");

    // bus: the session bus, where Qt's tray icon registers. The watcher on the bus is asked here
    // without waiting for its answer; HostAppeared tells a host that answer finds.
    explicit DesktopTrayHostWatcher(QDBusConnection bus, QObject *parent = nullptr);
    ~DesktopTrayHostWatcher() override;
    DesktopTrayHostWatcher(const DesktopTrayHostWatcher &) = delete;
    DesktopTrayHostWatcher &operator=(const DesktopTrayHostWatcher &) = delete;

    // Asked before the watcher's first answer has come, waits for it (at most a second), as Qt's
    // own first tray question does.
    bool HostAvailable() const override;
    bool FirstLookUnderWay() const override;

    // Qt's X events, before Qt handles them; none is taken away.
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private Q_SLOTS:
    // The watcher's signals (QDBusConnection::connect names its receivers by slot).
    void OnHostRegistered();
    void OnHostUnregistered();

private:
    void OnWatcherOwnerChanged(const QString &newOwner);
    QDBusPendingCallWatcher *AskWatcher(int timeoutMs = -1);
    void SetStatusNotifierHost(bool registered);
    void WatchXEmbedTray();
    bool XEmbedTrayOwned() const;

    QDBusConnection m_bus;
    bool m_statusNotifierHost = false;
    unsigned m_question = 0; // counts the questions to the watcher: an older answer is dropped
    QDBusPendingCallWatcher *m_firstLook = nullptr; // the first question while its answer is due
    // The XEmbed tray's selection and the MANAGER message's type; 0 when not on X11.
    std::uint32_t m_traySelection = 0;
    std::uint32_t m_managerAtom = 0;
};

} // namespace quarvel
