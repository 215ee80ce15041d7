/*
 * Starts the Python update server script over a site folder for one test and reads back its
 * request log. The constructor picks a log path in the test's isolated folder, passes that path
 * and the site root to the script, and then appends the caller's switches. The address scheme
 * depends on whether those switches include --cert. Requests parses the log one line at a time,
 * and the overload filters the result by kind. The two free functions write the update page that
 * the server hands out from quarveldb/update.html.
 */
#include "LocalUpdateServer.h"

#include "tests/support/IsolatedFolders.h"
#include "tests/support/ScriptServer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace quarvel::testing {

LocalUpdateServer::LocalUpdateServer(const QString &siteRoot, const QStringList &switches) {
    m_log = IsolatedFolders::Current().Root() + QStringLiteral("/updateserver.log");
    QStringList arguments{SourceDir() + QStringLiteral("/tools/updateserver/updateserver.py"),
                          QStringLiteral("--root"), siteRoot, QStringLiteral("--log"), m_log};
    arguments += switches;
    // Only an element that is exactly "--cert" switches the address to https; a switch written as
    // "--cert=x" leaves it on http.
    m_https = switches.contains(QStringLiteral("--cert"));
    m_server = std::make_unique<ScriptServer>(arguments);
}

LocalUpdateServer::~LocalUpdateServer() = default;

int LocalUpdateServer::Port() const {
    // Returns 0 when there is no server, so IsRunning reports false rather than dereferencing
    // null.
    return m_server ? m_server->Port() : 0;
}

QString LocalUpdateServer::BaseAddress() const {
    return QStringLiteral("%1://127.0.0.1:%2/")
        .arg(m_https ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(Port());
}

QList<QJsonObject> LocalUpdateServer::Requests() const {
    QList<QJsonObject> requests;
    QFile file(m_log);
    if (!file.open(QIODevice::ReadOnly)) {
        return requests;
    }
    while (!file.atEnd()) {
        // Each log line is parsed on its own, and a line that is not a JSON object is skipped
        // instead of failing the whole read.
        const QJsonDocument line = QJsonDocument::fromJson(file.readLine());
        if (line.isObject()) {
            requests.append(line.object());
        }
    }
    return requests;
}

QList<QJsonObject> LocalUpdateServer::Requests(const QString &kind) const {
    QList<QJsonObject> matching;
    for (const QJsonObject &request : Requests()) {
        if (request[QStringLiteral("kind")].toString() == kind) {
            matching.append(request);
        }
    }
    return matching;
}

bool WriteUpdatePage(const QString &siteRoot, const QStringList &lines) {
    if (!QDir().mkpath(siteRoot + QStringLiteral("/quarveldb"))) {
        return false;
    }
    QFile page(siteRoot + QStringLiteral("/quarveldb/update.html"));
    return page.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           page.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) > 0;
}

QStringList UpdatePageLines(const QString &version, const QString &path) {
    QStringList lines{QStringLiteral("<html>"), QStringLiteral("<head><title>Quarvel</title>")};
    // The check is on null, not on empty: a null version leaves out the meta line, while an empty
    // string writes content="".
    if (!version.isNull()) {
        lines << QStringLiteral(R"(<meta name="version" content="%1">)").arg(version);
    }
    if (!path.isNull()) {
        lines << QStringLiteral(R"(<meta name="path" content="%1">)").arg(path);
    }
    lines << QStringLiteral("</head><body>station database</body></html>");
    return lines;
}

} // namespace quarvel::testing
