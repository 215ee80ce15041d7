#pragma once

// A loopback server written in Python (tools/*server/), started by a test: it prints "PORT n" once
// it listens, and is ended with the object.

#include <QProcess>
#include <QStringList>

namespace quarvel::testing {

class ScriptServer {
public:
    // arguments: the script and its own arguments. Port() is 0 when it did not come up.
    explicit ScriptServer(const QStringList &arguments);
    ~ScriptServer();
    ScriptServer(const ScriptServer &) = delete;
    ScriptServer &operator=(const ScriptServer &) = delete;

    int Port() const { return m_port; }

private:
    QProcess m_process;
    int m_port = 0;
};

} // namespace quarvel::testing
