/*
 * Start builds the report text and calls Send, which opens a fresh session and issues the request,
 * direct first. OnAnswerStarted ends the exchange as soon as a status code arrives. OnFinished
 * retries once through the preconfigured access when the direct try got no answer. Each reply and
 * session is deleted later, and Abandon releases any request still pending, both before a new
 * report and on destruction.
 */
#include "CUpdateReporter.h"

#include "UpdateServer.h"
#include "UpdaterTexts.h"
#include "platform/NetworkSession.h"

#include "platform/CSettingsStore.h"
#include "platform/MakerServer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace quarvel {

namespace {
constexpr int kStallTimeoutMs = 30000;
} // namespace

CUpdateReporter::CUpdateReporter(QString baseAddress, QObject *parent)
    : QObject(parent)
    , m_baseAddress(std::move(baseAddress)) {}

CUpdateReporter::~CUpdateReporter() {
    Abandon();
}

QString CUpdateReporter::ReportText(const QString &installationId, qint32 localVersion, qint32 serverVersion,
                                    const QString &systemName) {
    return installationId + QLatin1Char('/') + text::kReportVersionTag + QString::number(localVersion) +
           QLatin1Char('-') + QString::number(serverVersion) + QStringLiteral(" [") + systemName +
           QLatin1Char(']');
}

QString CUpdateReporter::SystemName() {
    return quarvel::SystemName();
}

int CUpdateReporter::Start(qint32 localVersion, qint32 serverVersion) {
    Abandon();
    QString installationId;
    CSettingsStore().ReadQuarvelUid(installationId); // unreadable: the text starts with "/"
    m_reportText = ReportText(installationId, localVersion, serverVersion, SystemName());
    // The direct try comes first; if it gets no answer, OnFinished makes one proxied try.
    Send(true);
    return 1;
}

void CUpdateReporter::Abandon() {
    ReleaseRequest(m_reply, m_session, this);
}

void CUpdateReporter::Send(bool direct) {
    m_direct = direct;
    m_session = CreateSession(direct ? AccessType::Direct : AccessType::Preconfigured, this);
    m_reply = m_session->get(MakeRequest(ReportAddress(m_baseAddress), m_reportText, kStallTimeoutMs));
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &CUpdateReporter::OnAnswerStarted);
    connect(m_reply, &QNetworkReply::finished, this, &CUpdateReporter::OnFinished);
}

// The server has answered: the report is delivered and the rest of the answer is not wanted.
void CUpdateReporter::OnAnswerStarted() {
    // metaDataChanged can fire before a status code is known; the server counts as having answered
    // only once one is present.
    if (!m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        return;
    }
    QNetworkReply *reply = m_reply;
    // This disconnects before aborting, because abort raises finished, and OnFinished would then
    // emit a second result.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    m_session->deleteLater();
    Q_EMIT ReportFinished(1);
}

void CUpdateReporter::OnFinished() {
    QNetworkReply *reply = m_reply;
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    reply->disconnect(this);
    reply->deleteLater();
    m_session->deleteLater();
    // Only a direct try that got no status code is retried; if the proxied try fails too, the
    // result is 0.
    if (!answered && m_direct) {
        Send(false);
        return;
    }
    Q_EMIT ReportFinished(answered ? 1 : 0);
}

} // namespace quarvel
