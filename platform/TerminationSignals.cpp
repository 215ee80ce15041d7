/*
 * Turns SIGTERM, SIGINT and SIGHUP into calls on the object's thread. The signal handler writes
 * the signal's number as one byte into a socket pair, and a QSocketNotifier on the read end calls
 * OnReadable, which drains the bytes and passes each to the handler. The constructor sets up the
 * pair and the handlers only when no other instance holds them, and the destructor restores the
 * defaults and closes both ends.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace quarvel {

namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

// The handler may only touch what is async-signal-safe: these two and write(2).
int g_writeEnd = -1;
std::atomic<int> g_received{0};

extern "C" void OnTerminationSignal(int signal) {
    // fetch_add returns the earlier count, so only the first signal since the constructor is
    // forwarded; every later one takes the default action.
    if (g_received.fetch_add(1) > 0) {
        // Asked again while the first request is under way: the default action, now.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    // write may change errno, and the interrupted code may be about to read it, so it is put back.
    const int saved = errno;
    const auto number = static_cast<unsigned char>(signal);
    // The result is ignored: on the nonblocking socket a full buffer drops the byte instead of
    // blocking inside the handler.
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &number, 1);
    errno = saved;
}

int g_readEnd = -1;

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> handler, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler)) {
    if (g_writeEnd >= 0) {
        return; // another one is installed
    }
    std::array<int, 2> ends{-1, -1};
    // Nonblocking ends keep the handler's write from waiting and let the read loop in OnReadable
    // stop once the socket is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends.data()) != 0) {
        return;
    }
    g_readEnd = ends[0];
    g_writeEnd = ends[1];
    g_received.store(0);
    m_notifier = new QSocketNotifier(g_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::OnReadable);
    struct sigaction action {};
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets slow system calls interrupted by the signal resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    // An instance whose constructor returned early owns no ends and installed no handlers, so it
    // must not close another instance's sockets.
    if (m_notifier == nullptr) {
        return;
    }
    for (const int signal : kSignals) {
        std::signal(signal, SIG_DFL);
    }
    delete m_notifier;
    ::close(g_readEnd);
    ::close(g_writeEnd);
    g_readEnd = g_writeEnd = -1;
}

void TerminationSignals::OnReadable() {
    unsigned char number = 0;
    // Reads until read fails on the empty socket, so several signals waiting behind one activation
    // are all delivered.
    while (::read(g_readEnd, &number, 1) == 1) {
        if (m_handler) {
            m_handler(number);
        }
    }
}

} // namespace quarvel
