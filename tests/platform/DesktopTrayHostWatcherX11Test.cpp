// The tray hosts' watcher on a real X server: an XEmbed tray that starts after the player (it takes
// the tray selection and announces itself with a MANAGER message) is reported without any polling.

#include "platform/DesktopTrayHostWatcher.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

namespace quarvel {
namespace {

xcb_atom_t InternAtom(xcb_connection_t *connection, const QByteArray &name) {
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.constData()),
        nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply != nullptr) {
        atom = reply->atom;
    }
    std::free(reply);
    return atom;
}

// A tray on a connection of its own: it takes the tray selection and announces itself with the
// MANAGER message to the root window.
class FakeXEmbedTray {
public:
    FakeXEmbedTray()
        : m_connection(xcb_connect(nullptr, &m_screenNumber)) {}
    ~FakeXEmbedTray() { xcb_disconnect(m_connection); }
    FakeXEmbedTray(const FakeXEmbedTray &) = delete;
    FakeXEmbedTray &operator=(const FakeXEmbedTray &) = delete;

    bool Start() {
        if (xcb_connection_has_error(m_connection) != 0) {
            return false;
        }
        auto screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < m_screenNumber && screens.rem > 0; ++i) {
            xcb_screen_next(&screens);
        }
        const xcb_window_t root = screens.data->root;
        const xcb_atom_t selection = InternAtom(m_connection, QByteArrayLiteral("_NET_SYSTEM_TRAY_S") +
                                                                  QByteArray::number(m_screenNumber));
        const xcb_atom_t manager = InternAtom(m_connection, QByteArrayLiteral("MANAGER"));
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(m_connection, m_window, selection, XCB_CURRENT_TIME);

        xcb_client_message_event_t announcement{};
        announcement.response_type = XCB_CLIENT_MESSAGE;
        announcement.format = 32;
        announcement.window = root;
        announcement.type = manager;
        announcement.data.data32[0] = XCB_CURRENT_TIME;
        announcement.data.data32[1] = selection;
        announcement.data.data32[2] = m_window;
        xcb_send_event(m_connection, 0, root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&announcement));
        return Sync();
    }

    // Ends the tray: its window goes, and the selection has no owner any more.
    bool Stop() {
        xcb_destroy_window(m_connection, m_window);
        return Sync();
    }

private:
    // Returns once the server has carried out everything sent so far.
    bool Sync() {
        xcb_get_input_focus_reply_t *reply =
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
        const bool done = reply != nullptr;
        std::free(reply);
        return done;
    }

    int m_screenNumber = 0;
    xcb_connection_t *m_connection;
    xcb_window_t m_window = XCB_WINDOW_NONE;
};

TEST(DesktopTrayHostWatcherX11Test, AnXEmbedTrayThatStartsLaterIsReportedAndOneThatEndsIsGone) {
    // No session bus: only the X side can find a tray.
    const DesktopTrayHostWatcher watcher(QDBusConnection(QStringLiteral("no bus")));
    ASSERT_FALSE(watcher.HostAvailable());
    QSignalSpy appeared(&watcher, &TrayHostWatcher::HostAppeared);

    FakeXEmbedTray tray;
    ASSERT_TRUE(tray.Start());
    ASSERT_TRUE(appeared.wait(5000));
    EXPECT_EQ(appeared.size(), 1);
    EXPECT_TRUE(watcher.HostAvailable());

    ASSERT_TRUE(tray.Stop());
    EXPECT_FALSE(watcher.HostAvailable());
}

} // namespace
} // namespace quarvel
