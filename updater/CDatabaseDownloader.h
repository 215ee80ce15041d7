#pragma once

// Fetches the update package and leaves it in the data folder as "quarveldb.exe", written under a
// temporary name and renamed only once it is complete. Up to three attempts (system proxy
// settings, then direct, then the environment's proxy): a connection error before the server
// answers leads to the next attempt; an error while reading, an error answer or a stop fails the
// download at once. Runs asynchronously on the owner's (user-interface) thread.
//
// Progress: when the server sends the package length, the bar moves from 24 towards 90 in
// proportion to the bytes received. Without a length it is stepped by one for every second read
// of up to 1023 bytes, during the first 112 reads of each attempt kind in the downloader's life.

#include "platform/NetworkSession.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <atomic>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

namespace quarvel {

class CDatabaseDownloader final : public QObject {
    Q_OBJECT

public:
    // No package is larger; a download that announces or passes this fails.
    static constexpr qint64 kMaxPackageBytes = qint64{256} * 1024 * 1024;

    // packageFolder: where "quarveldb.exe" is put (the data folder).
    // maxBytes: the largest package accepted (kMaxPackageBytes; tests pass less).
    explicit CDatabaseDownloader(QString packageFolder, QObject *parent = nullptr,
                                 qint64 maxBytes = kMaxPackageBytes);
    ~CDatabaseDownloader() override;

    // Starts a download, abandoning one that is still running. Returns 1. packageFolder, when
    // given, replaces the constructor's for this and later downloads.
    int Start(const QString &packageAddress, const QString &packageFolder = QString());
    // Makes a running download stop at its next read; it then reports failure.
    void Stop() { m_stop = true; }

    QString PackagePath() const;

    static constexpr int kReadSize = 1023;

Q_SIGNALS:
    void Progress(int position);
    // Sets the bar's step and advances it one step.
    void Step(int step);
    void StatusText(const QString &text);
    // result 1: the package is at localPath; 0: failure, localPath empty.
    void DownloadFinished(const QString &localPath, int result);

private:
    void RemoveOldPackages();
    void RunAttempt();
    void OnAnswerStarted();
    void OnReadyRead();
    void OnFinished();
    bool ReadAvailable(); // false when the download must end: stopped, too long, or a failed write
    void AdvanceProgress(qint64 chunk);
    void Finish(int result);
    void Abandon();

    struct ReadCount {
        int reads = 1;
        float accumulator = 0.0F;
    };

    // Owned by the user-interface thread, except m_stop, which Stop() may set from anywhere.
    QString m_packageFolder;
    qint64 m_maxBytes;
    QString m_packageAddress;
    int m_attempt = 0;
    bool m_opened = false; // the server answered the current attempt with the package
    qint64 m_received = 0;
    qint64 m_total = -1; // the package length when the server sent one
    int m_position = 24;
    std::array<ReadCount, 3> m_readCounts{}; // per attempt kind, for the downloader's life
    std::atomic_bool m_stop{false};
    QPointer<QNetworkAccessManager> m_session;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_file;
};

} // namespace quarvel
