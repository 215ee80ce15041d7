/*
 * Closes the player over the session bus and starts it again. Close first watches for the player's
 * bus name to be unregistered, then asks the bus daemon without blocking whether that name has an
 * owner. When it has one, the player's close method is sent and a timer begins. The first of three
 * events settles the request: the name going away (true), a failed or negative answer (false), or
 * the timer running out (true). A shared holder makes sure done runs only once, and a per-request
 * QObject owns the watchers and is deleted after that. Start launches the program detached.
 */
#include "PlayerHandOver.h"

#include "platform/ProductTexts.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <memory>
#include <utility>

namespace quarvel {

BusPlayerHandOver::BusPlayerHandOver(QDBusConnection bus, QString program,
                                     std::chrono::milliseconds closeWait)
    : m_bus(std::move(bus))
    , m_program(std::move(program))
    , m_closeWait(closeWait) {}

void BusPlayerHandOver::Close(std::function<void(bool closed)> done) {
    // With no connection, done runs synchronously before Close returns.
    if (!m_bus.isConnected()) {
        done(false);
        return;
    }
    // One object per request holds the watchers; whichever answer comes first ends it.
    auto *request = new QObject(this);
    // Shared so that every copy of end sees the same callback; std::exchange empties it before the
    // call, so an answer that arrives later, even one raised inside done, does nothing.
    auto finish = std::make_shared<std::function<void(bool)>>(std::move(done));
    const auto end = [request, finish](bool closed) {
        if (*finish) {
            std::exchange(*finish, nullptr)(closed);
            // Deferred because end runs inside a signal sent by one of request's children;
            // deleting request also drops the timer below, whose context it is.
            request->deleteLater();
        }
    };
    // Watched before the question below, so that a player that goes meanwhile is not missed.
    auto *gone = new QDBusServiceWatcher(text::kPlayerBusName, m_bus,
                                         QDBusServiceWatcher::WatchForUnregistration, request);
    connect(gone, &QDBusServiceWatcher::serviceUnregistered, request, [end] { end(true); });

    const QDBusMessage hasOwner =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                       QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"))
        << text::kPlayerBusName;
    auto *answer = new QDBusPendingCallWatcher(m_bus.asyncCall(hasOwner), request);
    connect(answer, &QDBusPendingCallWatcher::finished, request,
            [this, request, end](QDBusPendingCallWatcher *call) {
                const QDBusPendingReply<bool> running = *call;
                // An error from the bus daemon counts the same as "no owner": the player is taken
                // as not running.
                if (running.isError() || !running.value()) {
                    end(false);
                    return;
                }
                QDBusMessage close =
                    QDBusMessage::createMethodCall(text::kPlayerBusName, text::kAutomationPath,
                                                   text::kPlayerBusName, text::kCloseKestoMethod);
                close.setAutoStartService(false); // a player that is not running stays that way
                // Sent without waiting for a reply; how it turns out is seen only through the
                // unregistration watcher or the timer.
                m_bus.send(close);
                // After m_closeWait, end reports true even if the player is still there.
                QTimer::singleShot(m_closeWait, request, [end] { end(true); });
            });
}

bool BusPlayerHandOver::Start() {
    // A path that is missing or not executable fails here without any attempt to spawn it.
    return QFileInfo(m_program).isExecutable() && QProcess::startDetached(m_program, {});
}

} // namespace quarvel
