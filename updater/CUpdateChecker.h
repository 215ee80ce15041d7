#pragma once

// Asks the update server for the newest database version and its package address. Up to three
// attempts (system proxy settings, then direct, then the environment's proxy); an attempt fails on
// a connection error or an HTTP status above 400 (400 itself passes and its page is parsed). An
// attempt that ends without error ends the check: it succeeds only when both values were found.
// Runs asynchronously on the owner's (user-interface) thread; nothing blocks.

#include "NetworkSession.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

namespace quarvel {

class CUpdateChecker final : public QObject {
    Q_OBJECT

public:
    explicit CUpdateChecker(QString baseAddress, QObject *parent = nullptr);
    ~CUpdateChecker() override;

    // Starts a check, abandoning one that is still running. Emits Progress(5) before it returns.
    // Returns 1.
    int Start();

    const QString &CheckAddressText() const { return m_checkAddress; }

Q_SIGNALS:
    void Progress(int position);
    void StatusText(const QString &text);
    void CheckSucceeded(const QString &version, const QString &packageAddress);
    void CheckFailed();

private:
    void RunAttempt();
    void OnReadyRead();
    void OnFinished();
    bool Take(const QByteArray &bytes);
    void ParseLines(bool includeUnterminated);
    void Abandon();

    // All members: user-interface thread.
    QString m_baseAddress;
    QString m_checkAddress;
    QString m_version;
    QString m_packageAddress;
    int m_attempt = 0; // 1..3 while running
    QPointer<QNetworkAccessManager> m_session;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_pending;    // body bytes not yet ending in a line break
    qsizetype m_scanned = 0; // bytes of m_pending known to hold no line break
    qint64 m_received = 0;   // body bytes of this attempt
    bool m_tooLong = false;  // the answer passed kMaxAnswerBytes
};

} // namespace quarvel
