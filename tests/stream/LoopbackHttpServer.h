#pragma once

// A small HTTP/1.0 server on 127.0.0.1 for the reader's tests: each path has a Content-Type and a
// body sent in parts, each after its own delay, so a test can split an answer the way TCP may.
// Every connection is counted and every request head kept, whatever it asked for.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace quarvel::testing {

class LoopbackHttpServer {
public:
    struct Answer {
        QByteArray contentType;
        std::vector<std::pair<int, QByteArray>> parts; // (milliseconds to wait first, bytes)
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    void Serve(const QByteArray &path, Answer answer);
    int Port() const { return m_port; }
    QString Url(const char *path) const;
    int Connections() const { return m_connections.load(); }
    std::vector<QByteArray> Requests() const;

private:
    void Accept();
    void Handle(int socket);

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_quit{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    std::map<QByteArray, Answer> m_answers; // guarded by m_mutex
    std::vector<QByteArray> m_requests;     // guarded by m_mutex
    std::vector<std::thread> m_handlers;    // accept thread only, then the destructor
    std::thread m_acceptor;
};

} // namespace quarvel::testing
