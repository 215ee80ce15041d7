#include "CUpdateChecker.h"

#include "UpdateAnswer.h"
#include "UpdateServer.h"
#include "UpdaterTexts.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace quarvel {

namespace {

constexpr int kStallTimeoutMs = 30000;
constexpr int kLastAttempt = 3;
// The update page is a few lines; an answer longer than this is not one.
constexpr qint64 kMaxAnswerBytes = 64 * 1024;

AccessType AccessOf(int attempt) {
    switch (attempt) {
    case 1:
        return AccessType::Preconfigured;
    case 2:
        return AccessType::Direct;
    default:
        return AccessType::NamedProxy;
    }
}

// Connection and proxy errors; HTTP answers (whatever their status) are not among them.
bool IsTransportError(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

int HttpStatus(const QNetworkReply *reply) {
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toInt() : 0;
}

} // namespace

CUpdateChecker::CUpdateChecker(QString baseAddress, QObject *parent)
    : QObject(parent)
    , m_baseAddress(std::move(baseAddress))
    , m_checkAddress(CheckAddress(m_baseAddress)) {}

CUpdateChecker::~CUpdateChecker() {
    Abandon();
}

int CUpdateChecker::Start() {
    Abandon();
    m_version.clear();
    m_packageAddress.clear();
    m_attempt = 1;
    Q_EMIT Progress(5);
    // The attempt starts from the event loop, so the caller finishes its own step first.
    QMetaObject::invokeMethod(this, &CUpdateChecker::RunAttempt, Qt::QueuedConnection);
    return 1;
}

void CUpdateChecker::Abandon() {
    ReleaseRequest(m_reply, m_session, this);
    m_pending.clear();
    m_scanned = 0;
}

void CUpdateChecker::RunAttempt() {
    if (m_attempt == 2) {
        Q_EMIT StatusText(text::kStatusCheckRetryDirect);
    } else if (m_attempt == 3) {
        Q_EMIT StatusText(text::kStatusCheckRetryProxy);
    }
    m_received = 0;
    m_tooLong = false;
    m_session = CreateSession(AccessOf(m_attempt), this);
    Q_EMIT Progress(7);
    const QNetworkRequest request = MakeRequest(QUrl(m_checkAddress), ApplicationName(), kStallTimeoutMs);
    Q_EMIT Progress(11);
    m_reply = m_session->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &CUpdateChecker::OnReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &CUpdateChecker::OnFinished);
    Q_EMIT Progress(15);
}

void CUpdateChecker::OnReadyRead() {
    if (HttpStatus(m_reply) >= 400 || m_tooLong) {
        return; // the page of a refused request is not read
    }
    if (Take(m_reply->readAll())) {
        ParseLines(false);
    }
}

// False once the answer has grown too long: then nothing more of it is read.
bool CUpdateChecker::Take(const QByteArray &bytes) {
    m_received += bytes.size();
    if (m_received > kMaxAnswerBytes) {
        m_tooLong = true;
        m_pending.clear();
        m_scanned = 0;
        return false;
    }
    m_pending += bytes;
    return true;
}

void CUpdateChecker::ParseLines(bool includeUnterminated) {
    qsizetype start = 0;
    // What was scanned before holds no line break: only the new bytes are searched.
    for (qsizetype end = m_pending.indexOf('\n', m_scanned); end >= 0; end = m_pending.indexOf('\n', start)) {
        QByteArray line = m_pending.mid(start, end - start);
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        ParseAnswerLine(QString::fromUtf8(line), m_baseAddress, m_version, m_packageAddress);
        start = end + 1;
    }
    m_pending.remove(0, start);
    m_scanned = m_pending.size();
    if (includeUnterminated && !m_pending.isEmpty()) {
        ParseAnswerLine(QString::fromUtf8(m_pending), m_baseAddress, m_version, m_packageAddress);
        m_pending.clear();
    }
}

void CUpdateChecker::OnFinished() {
    QNetworkReply *reply = m_reply;
    const int status = HttpStatus(reply);
    bool attemptFailed = status == 0 || status >= 400 || IsTransportError(reply->error());
    if (!attemptFailed && !m_tooLong && Take(reply->readAll())) {
        ParseLines(true);
    }
    attemptFailed = attemptFailed || m_tooLong;
    m_pending.clear();
    m_scanned = 0;
    Q_EMIT Progress(18);
    reply->disconnect(this);
    reply->deleteLater();
    m_session->deleteLater();

    if (attemptFailed && m_attempt < kLastAttempt) {
        ++m_attempt;
        RunAttempt();
        return;
    }
    m_attempt = 0;
    if (!attemptFailed && !m_version.isEmpty() && !m_packageAddress.isEmpty()) {
        Q_EMIT CheckSucceeded(m_version, m_packageAddress);
    } else {
        Q_EMIT CheckFailed();
    }
}

} // namespace quarvel
