/*
 * Downloads the update package in up to three attempts, each with its own network session, and
 * streams the body into a save file that is committed only once the whole body has arrived. Start
 * queues the first attempt. The reply's signals then drive OnAnswerStarted, OnReadyRead and
 * OnFinished, which share the per-attempt counters. Every outcome ends in Finish, which releases
 * the request and the file before it emits DownloadFinished.
 */
#include "CDatabaseDownloader.h"

#include "UpdateServer.h"
#include "UpdaterTexts.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>

namespace quarvel {

namespace {

constexpr int kStallTimeoutMs = 30000;
constexpr int kLastAttempt = 3;
// The bar's range while the length is known: the 66 positions from 24 to 90 are spread over the
// announced bytes.
constexpr int kFirstPosition = 24;
constexpr int kLastPosition = 90;
// ReadCount::reads starts at 1, so with the strict test below, steps come only on reads 1 through
// 112.
constexpr int kCountedReads = 113;
constexpr float kStepShare = 0.5840708F; // 66 steps over 113 reads

// Attempt 1 uses the preconfigured access and attempt 2 goes direct; 3, or any other number, uses
// the named proxy.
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

QString StatusOf(int attempt) {
    switch (attempt) {
    case 1:
        return text::kStatusDownloading;
    case 2:
        return text::kStatusDownloadRetryDirect;
    default:
        return text::kStatusDownloadRetryProxy;
    }
}

} // namespace

CDatabaseDownloader::CDatabaseDownloader(QString packageFolder, QObject *parent, qint64 maxBytes)
    : QObject(parent)
    , m_packageFolder(std::move(packageFolder))
    , m_maxBytes(maxBytes) {}

CDatabaseDownloader::~CDatabaseDownloader() {
    Abandon();
}

QString CDatabaseDownloader::PackagePath() const {
    return m_packageFolder + QLatin1Char('/') + text::kUpdatePackageFileName;
}

// The attempt runs from the event loop, so the downloader's other signals arrive only after Start
// has returned.
int CDatabaseDownloader::Start(const QString &packageAddress, const QString &packageFolder) {
    Abandon();
    if (!packageFolder.isEmpty()) {
        m_packageFolder = packageFolder;
    }
    m_stop = false;
    m_packageAddress = packageAddress;
    // Runs before any attempt, so a file left by an earlier run is never taken for this run's
    // package.
    RemoveOldPackages();
    Q_EMIT Progress(kFirstPosition);
    m_attempt = 1;
    QMetaObject::invokeMethod(this, &CDatabaseDownloader::RunAttempt, Qt::QueuedConnection);
    return 1;
}

// Removes the package of an earlier run and what an interrupted run may have left.
void CDatabaseDownloader::RemoveOldPackages() {
    QDir folder(m_packageFolder);
    const QStringList stale = folder.entryList(
        {QStringLiteral("quarveldb*.exe"), text::kUpdatePackageFileName + QStringLiteral(".*")},
        QDir::Files | QDir::Hidden);
    for (const QString &name : stale) {
        folder.remove(name);
    }
}

void CDatabaseDownloader::Abandon() {
    ReleaseRequest(m_reply, m_session, this);
    m_file.reset(); // an uncommitted save file removes its temporary file
    // Zero marks the downloader idle: a queued RunAttempt and OnFinished both test it before doing
    // anything more.
    m_attempt = 0;
}

void CDatabaseDownloader::RunAttempt() {
    if (m_attempt == 0) {
        return; // abandoned meanwhile
    }
    // Per-attempt state is reset here, while m_readCounts deliberately carries over from earlier
    // downloads.
    m_opened = false;
    m_received = 0;
    m_total = -1;
    m_position = kFirstPosition;
    m_session = CreateSession(AccessOf(m_attempt), this);
    m_reply = m_session->get(MakeRequest(QUrl(m_packageAddress), ApplicationName(), kStallTimeoutMs));
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &CDatabaseDownloader::OnAnswerStarted);
    connect(m_reply, &QNetworkReply::readyRead, this, &CDatabaseDownloader::OnReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &CDatabaseDownloader::OnFinished);
}

void CDatabaseDownloader::OnAnswerStarted() {
    // metaDataChanged can fire more than once, and OnFinished may call this again; the file is
    // opened only once.
    if (m_opened) {
        return;
    }
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No HTTP status yet means nothing has been answered; OnFinished decides later whether to
    // retry.
    if (!status.isValid()) {
        return;
    }
    const int code = status.toInt();
    if (code >= 300 && code <= 399 && m_reply->isRunning()) {
        return; // a redirect on its way: only the final answer counts
    }
    if (code < 200 || code > 299) {
        // An error page is not the package: no file came back, and no other attempt is made.
        Finish(0);
        return;
    }
    if (!QDir().mkpath(m_packageFolder)) {
        Finish(0);
        return;
    }
    m_file = std::make_unique<QSaveFile>(PackagePath());
    if (!m_file->open(QIODevice::WriteOnly)) {
        Finish(0);
        return;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    m_total = length.isValid() ? length.toLongLong() : -1;
    // Finish resets m_file, so the just-opened save file is discarded without ever being
    // committed.
    if (m_total > m_maxBytes) {
        Finish(0); // announced too long: not even started
        return;
    }
    m_opened = true;
    Q_EMIT StatusText(StatusOf(m_attempt));
}

void CDatabaseDownloader::OnReadyRead() {
    if (!m_opened) {
        return;
    }
    if (!ReadAvailable()) {
        // Clears a stop request once it has ended this download.
        m_stop = false;
        Finish(0);
    }
}

bool CDatabaseDownloader::ReadAvailable() {
    char buffer[kReadSize];
    while (m_reply->bytesAvailable() > 0) {
        if (m_stop) {
            return false;
        }
        const qint64 read = m_reply->read(buffer, kReadSize);
        if (read <= 0) {
            break;
        }
        // More than announced, or more than any package can be, fails like a write error: at once.
        const qint64 limit = m_total >= 0 ? m_total : m_maxBytes;
        if (m_received + read > limit || m_file->write(buffer, read) != read) {
            return false;
        }
        AdvanceProgress(read);
    }
    return true;
}

void CDatabaseDownloader::AdvanceProgress(qint64 chunk) {
    m_received += chunk;
    if (m_total > 0) {
        const qint64 span = kLastPosition - kFirstPosition;
        // For example, 500 of 1000 bytes gives 24 + 66*500/1000 = 57; std::min keeps the position
        // at or below 90.
        const int position =
            kFirstPosition + static_cast<int>(span * std::min(m_received, m_total) / m_total);
        if (position != m_position) {
            m_position = position;
            Q_EMIT Progress(position);
        }
        return;
    }
    ReadCount &count = m_readCounts[static_cast<std::size_t>(m_attempt - 1)];
    // Adding 0.5840708 per read passes 1.0 on every second read (1.168), which emits one Step and
    // starts the sum over.
    count.accumulator += kStepShare;
    if (count.reads < kCountedReads && count.accumulator > 1.0F) {
        Q_EMIT Step(1);
        count.accumulator = 0.0F;
    }
    ++count.reads;
}

void CDatabaseDownloader::OnFinished() {
    QNetworkReply *reply = m_reply;
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (!m_opened) {
        if (answered) {
            OnAnswerStarted(); // an answer whose headers arrived with its end
            // OnAnswerStarted has already ended the download through Finish.
            if (m_attempt == 0) {
                return;
            }
        }
        if (!m_opened) {
            if (m_attempt < kLastAttempt) {
                // The old reply is disconnected before the next attempt replaces m_reply, so its
                // late signals never reach this object.
                reply->disconnect(this);
                reply->deleteLater();
                m_session->deleteLater();
                ++m_attempt;
                RunAttempt();
            } else {
                Finish(0);
            }
            return;
        }
    }
    // Bytes that arrived together with the end of the reply are read here before the download is
    // judged.
    if (!ReadAvailable()) {
        m_stop = false;
        Finish(0);
        return;
    }
    // A connection that closes before the announced length is a failed download, whatever the
    // transport made of the early close.
    const bool truncated = m_total >= 0 && m_received != m_total;
    if (reply->error() != QNetworkReply::NoError || truncated || !m_file->commit()) {
        Finish(0);
        return;
    }
    // The file is committed, so destroying it leaves the package at PackagePath.
    m_file.reset();
    Finish(1);
}

void CDatabaseDownloader::Finish(int result) {
    // Releases the request and the file before announcing, so a receiver that reacts finds nothing
    // of this download still running.
    Abandon();
    Q_EMIT DownloadFinished(result == 1 ? PackagePath() : QString(), result);
}

} // namespace quarvel
