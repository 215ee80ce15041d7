/*
 * Holds a logind sleep lock while the owner wants one. Hold(true) sends Inhibit without waiting
 * and keeps the descriptor that comes back; Hold(false) drops it. m_want and m_asking let a Hold
 * that arrives while the call is under way be settled when its answer comes.
 * PrepareForSleep(false) from logind becomes Resumed.
 */
#include "LogindSleepInhibitor.h"

#include "DesktopTexts.h"
#include "ProductTexts.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace quarvel {

namespace {
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
} // namespace

LogindSleepInhibitor::LogindSleepInhibitor(QDBusConnection systemBus, QObject *parent)
    : SleepInhibitor(parent)
    , m_bus(std::move(systemBus)) {
    if (m_bus.isConnected()) {
        // Subscribed only on a connected bus; without one, Resumed is never emitted.
        m_bus.connect(kService, kPath, kManager, QStringLiteral("PrepareForSleep"), this,
                      SLOT(OnPrepareForSleep(bool)));
    }
}

LogindSleepInhibitor::~LogindSleepInhibitor() = default;

void LogindSleepInhibitor::Hold(bool hold) {
    m_want = hold;
    if (!hold) {
        m_lock = QDBusUnixFileDescriptor(); // closing the descriptor is the release
        return;
    }
    // One call at a time. Hold(true) while the lock is held or a call is due sends nothing more;
    // m_want alone records the wish.
    if (m_lock.isValid() || m_asking || !m_bus.isConnected()) {
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kManager, QStringLiteral("Inhibit"));
    call.setArguments({QStringLiteral("sleep"), text::kProductName, text::kKeepAwakeReason.Translated(),
                       QStringLiteral("block")});
    m_asking = true;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        // Cleared before the error check, so a failed call leaves the way open for the next
        // Hold(true) to ask again.
        m_asking = false;
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *finished;
        if (reply.isError()) {
            return;
        }
        // m_want is read when the answer arrives, not when asking. Hold(true), Hold(false),
        // Hold(true) before the reply keeps the lock, since the middle Hold(true) sent no second
        // call.
        if (m_want) {
            m_lock = reply.value();
        } // else Stop came first: the descriptor closes with the reply
    });
}

void LogindSleepInhibitor::OnPrepareForSleep(bool sleeping) {
    // Only the wake-up edge is reported; PrepareForSleep(true), the going-to-sleep edge, is
    // ignored.
    if (!sleeping) {
        Q_EMIT Resumed();
    }
}

} // namespace quarvel
