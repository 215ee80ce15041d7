#pragma once

// tools/directoryserver/directoryserver.py on 127.0.0.1 for one test: a stand-in for the
// community station directory answering from a list of stations. Its request log tells what the
// client asked for and with which User-Agent.

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace quarvel::testing {

class ScriptServer;

class LocalDirectoryServer {
public:
    // switches: the script's failure switches ("--status", "503", "--malformed", ...), or
    // "--cert" and "--key" to serve https.
    explicit LocalDirectoryServer(const QJsonArray &stations, const QStringList &switches = {});
    ~LocalDirectoryServer();
    LocalDirectoryServer(const LocalDirectoryServer &) = delete;
    LocalDirectoryServer &operator=(const LocalDirectoryServer &) = delete;

    bool IsRunning() const { return Port() > 0; }
    int Port() const;
    QString BaseAddress() const;
    // Every request so far: {"path", "query": {...}, "user_agent"}.
    QList<QJsonObject> Requests() const;
    int Count(const QString &path) const;

private:
    std::unique_ptr<ScriptServer> m_server;
    QString m_log;
    bool m_https = false;
};

// A station object as the directory answers it.
QJsonObject DirectoryEntry(const QString &uuid, const QString &name, const QString &url, int votes);

// A base address on which nothing listens: connecting is refused.
QString RefusingAddress();

} // namespace quarvel::testing
