/*
 * Runs a throwaway HTTP/1.0 server on the loopback address for the stream tests. The constructor
 * binds to a port the kernel picks, reads that port back, and starts the accept thread. Accept
 * starts one handler thread per connection. Each handler reads one request head, records it, looks
 * up the path among the answers that Serve registered (under m_mutex), and writes a Content-Length
 * reply whose body parts are each sent after their own delay. The destructor raises m_quit, joins
 * the accept thread, then joins every handler.
 */
#include "LoopbackHttpServer.h"

#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace quarvel::testing {

LoopbackHttpServer::LoopbackHttpServer() {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // Value-initialising leaves sin_port zero, so bind picks a free port; getsockname then reads
    // the chosen port back into the same struct.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        return; // Port() stays 0 and the test's first request fails
    }
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { Accept(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    m_quit.store(true);
    if (m_acceptor.joinable()) {
        m_acceptor.join();
    }
    // The accept thread is joined first because only it appends to m_handlers, so the vector no
    // longer changes here. A handler stuck in recv wakes within the two-second receive timeout.
    for (std::thread &handler : m_handlers) {
        handler.join();
    }
    if (m_listener >= 0) {
        ::close(m_listener);
    }
}

void LoopbackHttpServer::Serve(const QByteArray &path, Answer answer) {
    std::lock_guard lock(m_mutex);
    // A second Serve for the same path replaces the first answer. It may be called while clients
    // connect, since Handle reads m_answers under the same mutex.
    m_answers[path] = std::move(answer);
}

QString LoopbackHttpServer::Url(const char *path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QLatin1String(path));
}

std::vector<QByteArray> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(m_mutex);
    // Returns a copy taken under the lock, so a test can read it while handlers still append.
    return m_requests;
}

void LoopbackHttpServer::Accept() {
    while (!m_quit.load()) {
        pollfd waiting{m_listener, POLLIN, 0};
        // The 50 ms timeout bounds how long the destructor waits for this loop to notice m_quit.
        // Timeouts and poll errors both just loop again.
        if (::poll(&waiting, 1, 50) <= 0) {
            continue;
        }
        const int socket = ::accept(m_listener, nullptr, nullptr);
        if (socket < 0) {
            continue;
        }
        // Counted at accept time, before any byte is read, so a connection that sends nothing
        // still counts.
        m_connections.fetch_add(1);
        m_handlers.emplace_back([this, socket] { Handle(socket); });
    }
}

void LoopbackHttpServer::Handle(int socket) {
    // A client that never sends a request (a raw socket) is given up after a while.
    const timeval timeout{2, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    QByteArray head;
    char buffer[1024];
    // Reading stops at the blank line, at 16384 bytes, when the peer closes or times out, or on
    // quit. Any bytes past the blank line that came in the same recv stay in head.
    while (!head.contains("\r\n\r\n") && head.size() < 16384 && !m_quit.load()) {
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        head.append(buffer, n);
    }
    // For a request line of "GET /a?x=1 HTTP/1.0", words[1] is "/a?x=1". The query stays part of
    // the key, so it does not match an answer served at "/a".
    const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
    const QByteArray path = words.size() >= 2 ? words[1] : QByteArray();
    Answer answer;
    bool found = false;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(head);
        const auto it = m_answers.find(path);
        if (it != m_answers.end()) {
            // The answer is copied out so the lock is released before the sleeps and sends below.
            answer = it->second;
            found = true;
        }
    }
    // MSG_NOSIGNAL turns a write to a client that already hung up into an error return instead of
    // SIGPIPE. The result is ignored.
    const auto send = [socket](const QByteArray &bytes) {
        ::send(socket, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
    };
    // Every head was recorded above, but an unfinished one gets no reply at all.
    if (!head.contains("\r\n\r\n")) {
        ::close(socket);
        return;
    }
    if (!found) {
        send("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        ::close(socket);
        return;
    }
    // Content-Length is the sum of all parts, e.g. parts of 3 and 5 bytes give 8. It is sent up
    // front even though the body arrives in pieces.
    qsizetype length = 0;
    for (const auto &part : answer.parts) {
        length += part.second.size();
    }
    send("HTTP/1.0 200 OK\r\nContent-Type: " + answer.contentType +
         "\r\nContent-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n");
    // Delays add up within this handler: parts (100, a) then (200, b) send b about 300 ms after
    // the header. The destructor waits for these sleeps.
    for (const auto &[delay, bytes] : answer.parts) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        send(bytes);
    }
    ::close(socket);
}

} // namespace quarvel::testing
