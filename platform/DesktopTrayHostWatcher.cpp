#include "platform/DesktopTrayHostWatcher.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace quarvel {

namespace {

// A question before the watcher's first answer waits for it, as Qt's own first tray question
// does; a watcher that hangs must not hold the player back for long.
constexpr int kFirstAnswerTimeoutMs = 1000;
// Events sent by another client (the tray's MANAGER message) carry this bit in their type.
constexpr std::uint8_t kSentEventBit = 0x80;

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

xcb_connection_t *QtX11Connection() {
    auto *x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t AtomReply(xcb_connection_t *connection, xcb_intern_atom_cookie_t cookie) {
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply != nullptr) {
        atom = reply->atom;
    }
    std::free(reply);
    return atom;
}

// The screen whose tray counts: the one the display name chooses, as for Qt's own connection.
int ScreenNumber() {
    char *host = nullptr;
    int display = 0;
    int screen = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0) {
        screen = 0;
    }
    std::free(host);
    return screen;
}

// The question whether the watcher has a host. Never starts a watcher just to ask it.
QDBusMessage HostQuestion() {
    QDBusMessage question = QDBusMessage::createMethodCall(DesktopTrayHostWatcher::kWatcherService,
                                                           DesktopTrayHostWatcher::kWatcherPath,
                                                           kPropertiesInterface, QStringLiteral("Get"));
    question << DesktopTrayHostWatcher::kWatcherInterface << DesktopTrayHostWatcher::kHostRegisteredProperty;
    question.setAutoStartService(false);
    return question;
}

bool HostRegisteredIn(const QDBusMessage &answer) {
    return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty() &&
           qvariant_cast<QDBusVariant>(answer.arguments().constFirst()).variant().toBool();
}

} // namespace

DesktopTrayHostWatcher::DesktopTrayHostWatcher(QDBusConnection bus, QObject *parent)
    : TrayHostWatcher(parent)
    , m_bus(std::move(bus)) {
    WatchXEmbedTray();
    if (!m_bus.isConnected()) {
        return;
    }
    auto *owner =
        new QDBusServiceWatcher(kWatcherService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owner, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &newOwner) {
                OnWatcherOwnerChanged(newOwner);
            });
    m_bus.connect(kWatcherService, kWatcherPath, kWatcherInterface,
                  QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(OnHostRegistered()));
    m_bus.connect(kWatcherService, kWatcherPath, kWatcherInterface,
                  QStringLiteral("StatusNotifierHostUnregistered"), this, SLOT(OnHostUnregistered()));
    // Without a watcher on the bus the answer is an error at once (it is not started to ask it).
    m_firstLook = AskWatcher(kFirstAnswerTimeoutMs);
}

DesktopTrayHostWatcher::~DesktopTrayHostWatcher() {
    if (m_managerAtom != 0 && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

bool DesktopTrayHostWatcher::HostAvailable() const {
    if (XEmbedTrayOwned()) {
        return true;
    }
    if (m_firstLook != nullptr) {
        // Hands the answer to its handler at once, which records it (and may report a host).
        m_firstLook->waitForFinished();
    }
    return m_statusNotifierHost;
}

bool DesktopTrayHostWatcher::FirstLookUnderWay() const {
    return m_firstLook != nullptr && !XEmbedTrayOwned();
}

void DesktopTrayHostWatcher::OnWatcherOwnerChanged(const QString &newOwner) {
    if (newOwner.isEmpty()) {
        ++m_question; // an answer still on its way is from the watcher that went
        SetStatusNotifierHost(false);
    } else {
        AskWatcher();
    }
}

void DesktopTrayHostWatcher::OnHostRegistered() {
    ++m_question;
    SetStatusNotifierHost(true);
}

void DesktopTrayHostWatcher::OnHostUnregistered() {
    AskWatcher(); // another host may still be registered
}

QDBusPendingCallWatcher *DesktopTrayHostWatcher::AskWatcher(int timeoutMs) {
    const unsigned question = ++m_question;
    auto *call = new QDBusPendingCallWatcher(m_bus.asyncCall(HostQuestion(), timeoutMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, question](QDBusPendingCallWatcher *answer) {
                answer->deleteLater();
                if (answer == m_firstLook) {
                    m_firstLook = nullptr;
                }
                if (question == m_question) {
                    SetStatusNotifierHost(HostRegisteredIn(answer->reply()));
                }
            });
    return call;
}

void DesktopTrayHostWatcher::SetStatusNotifierHost(bool registered) {
    const bool appeared = registered && !m_statusNotifierHost;
    m_statusNotifierHost = registered;
    if (appeared) {
        Q_EMIT HostAppeared();
    }
}

void DesktopTrayHostWatcher::WatchXEmbedTray() {
    xcb_connection_t *connection = QtX11Connection();
    if (connection == nullptr || QCoreApplication::instance() == nullptr) {
        return;
    }
    const QByteArray selection = QByteArrayLiteral("_NET_SYSTEM_TRAY_S") + QByteArray::number(ScreenNumber());
    const QByteArray manager = QByteArrayLiteral("MANAGER");
    const xcb_intern_atom_cookie_t selectionCookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(selection.size()), selection.constData());
    const xcb_intern_atom_cookie_t managerCookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(manager.size()), manager.constData());
    m_traySelection = AtomReply(connection, selectionCookie);
    const xcb_atom_t managerAtom = AtomReply(connection, managerCookie);
    if (m_traySelection != XCB_ATOM_NONE && managerAtom != XCB_ATOM_NONE) {
        m_managerAtom = managerAtom;
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

bool DesktopTrayHostWatcher::XEmbedTrayOwned() const {
    xcb_connection_t *connection = QtX11Connection();
    if (connection == nullptr || m_traySelection == XCB_ATOM_NONE) {
        return false;
    }
    xcb_get_selection_owner_reply_t *reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, m_traySelection), nullptr);
    const bool owned = reply != nullptr && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

bool DesktopTrayHostWatcher::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (m_managerAtom == 0 || eventType != QByteArrayLiteral("xcb_generic_event_t")) {
        return false;
    }
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~kSentEventBit) != XCB_CLIENT_MESSAGE) {
        return false;
    }
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    if (client->type == m_managerAtom && client->format == 32 && client->data.data32[1] == m_traySelection) {
        // Told after Qt has taken in the new tray itself: docking from inside its event handling
        // would ask the X server about a tray Qt does not know yet.
        QMetaObject::invokeMethod(this, &TrayHostWatcher::HostAppeared, Qt::QueuedConnection);
    }
    return false;
}

} // namespace quarvel
