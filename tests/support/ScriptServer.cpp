/*
 * Starts python3 with the given script and its arguments, forwarding the script's stderr to this
 * process. It reads the first line the script prints on stdout, and a line of the form "PORT n"
 * sets the port. A failed start or any other first line leaves the port at 0. The destructor ends
 * the process the same way PrivateBus does.
 */
#include "ScriptServer.h"

namespace quarvel::testing {

ScriptServer::ScriptServer(const QStringList &arguments) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("python3"), arguments);
    if (!m_process.waitForStarted(5000)) {
        return;
    }
    while (m_process.state() == QProcess::Running && !m_process.canReadLine()) {
        m_process.waitForReadyRead(5000);
    }
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    if (line.startsWith(QStringLiteral("PORT "))) {
        // mid(5) skips the five characters of "PORT ". Text that is not a number converts to 0.
        m_port = line.mid(5).toInt();
    }
}

ScriptServer::~ScriptServer() {
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

} // namespace quarvel::testing
