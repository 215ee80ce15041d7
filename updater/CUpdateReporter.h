#pragma once

// Tells the update server, in one request, which installation goes from which database version
// to which. The message travels as the request's user agent, "<installation id>/QVDB:<local>-
// <server> [<system>]". Tried directly first, then once more with the system's proxy settings.
// The answer is not read, and nothing depends on the outcome: failures are silent.

#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

namespace quarvel {

class CUpdateReporter final : public QObject {
    Q_OBJECT

public:
    explicit CUpdateReporter(QString baseAddress, QObject *parent = nullptr);
    ~CUpdateReporter() override;

    // Sends one report, abandoning one that is still under way. Returns 1.
    int Start(qint32 localVersion, qint32 serverVersion);

    // The report text for an installation id, two versions and a system name.
    static QString ReportText(const QString &installationId, qint32 localVersion, qint32 serverVersion,
                              const QString &systemName);
    // The name of this system as the report gives it ("Linux").
    static QString SystemName();

Q_SIGNALS:
    // 1 when the server received the request (it answered), 0 when neither try reached it.
    void ReportFinished(int sent);

private:
    void Send(bool direct);
    void OnAnswerStarted();
    void OnFinished();
    void Abandon();

    // All members: user-interface thread.
    QString m_baseAddress;
    QString m_reportText;
    bool m_direct = true;
    QPointer<QNetworkAccessManager> m_session;
    QPointer<QNetworkReply> m_reply;
};

} // namespace quarvel
