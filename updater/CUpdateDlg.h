#pragma once

// The updater's one dialog and the update sequence it runs: check the server, report and download
// a newer package while the player keeps playing, close the player, unpack the package, carry the
// playlist over, put the new database in place; the player is started again when the dialog
// closes, if this run closed it. Every wait is a timer, every network job asynchronous, so the dialog stays
// responsive throughout. Control ids: 1 Start Update, 2 Cancel Update, 1000 progress bar, 1001 "Status:",
// 1002 status text (each widget carries its id in the "controlId" property).

#include "CDatabaseDownloader.h"
#include "DatabaseMerge.h"
#include "PlayerHandOver.h"

#include "stationdb/UpdateLock.h"

#include <QDBusConnection>
#include <QDialog>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class QLabel;
class QTemporaryDir;
class QProgressBar;
class QPushButton;

namespace quarvel {

class CUpdateChecker;
class CUpdateReporter;
class DatabaseCopy;

struct UpdateEnvironment {
    QDBusConnection bus{QString()}; // where the player is asked to close
    // Null: the player on `bus`, started again from the updater's own folder.
    std::shared_ptr<PlayerHandOver> player;
    QString localVersion;  // the text after "-v:"
    QString baseAddress;   // of the update server, ending in '/'
    QString databasePath;  // the player's quarvel.dat
    QString packageFolder; // where the downloaded package is put
    MergeDatabaseFactory mergeDatabase;
    std::function<std::unique_ptr<DatabaseCopy>()> databaseCopy; // null: the ordinary copy
    int waitMs = 500;                                            // each pause of the sequence
    qint64 maxPackageBytes = CDatabaseDownloader::kMaxPackageBytes;
};

class CUpdateDlg final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kStartUpdateId = 1;
    static constexpr int kCancelUpdateId = 2;
    static constexpr int kProgressId = 1000;
    static constexpr int kStatusLabelId = 1001;
    static constexpr int kStatusTextId = 1002;

    explicit CUpdateDlg(UpdateEnvironment environment, QWidget *parent = nullptr);
    ~CUpdateDlg() override;

    bool IsBusy() const { return m_busy != 0; }
    QString StatusText() const;
    int ProgressPosition() const;

    // The dialog's actions: button 1, and button 2 / Escape / the close box.
    void OnStartUpdate();
    void reject() override;
    // Every way the dialog closes (Close Updates, Escape, the close box, a quit) ends here.
    void done(int result) override;
    // The session is ending: a run in progress stops as after a confirmed Cancel, without the
    // question, and the player is not started again.
    void QuitAtOnce();

Q_SIGNALS:
    // Every status change and progress move, in order (for whoever watches the sequence).
    void StatusChanged(const QString &text);
    void ProgressChanged(int position);

private:
    void BuildControls();
    void SetStatus(const QString &text);
    void SetProgress(int position);
    void StepProgress(int step);
    void After(int ms, std::function<void()> step);
    void Reset();
    void Finished(const QString &text);

    void OnCheckSucceeded(const QString &serverVersion, const QString &packageAddress);
    void OnCheckFailed();
    void StartDownload(const QString &packageAddress);
    void OnDownloadFinished(const QString &packagePath, int result);
    void OnPackageReady(const QString &packagePath);
    void ClosePlayerThenInstall(const QString &packagePath);
    void LockThenInstall(const QString &packagePath, int triesLeft);
    void InstallPackage(const QString &packagePath);
    QString Install(const QString &packagePath, const UpdateEnvironment &environment,
                    const std::function<void(std::function<void()>)> &post);

    // User-interface thread only, like the whole dialog.
    UpdateEnvironment m_environment;
    QPushButton *m_startButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_statusLabel = nullptr;
    QLabel *m_status = nullptr;
    CUpdateChecker *m_checker = nullptr;
    CUpdateReporter *m_reporter = nullptr;
    CDatabaseDownloader *m_downloader = nullptr;
    std::shared_ptr<PlayerHandOver> m_player;
    UpdateLock m_updateLock;        // held from the player's going to the end of the run
    bool m_closingPlayer = false;   // asked to close, not yet gone
    bool m_closedPlayer = false;    // this updater closed it, so it starts it again
    bool m_startPlayerAtEnd = true; // not when the session is ending
    int m_busy = 0;
    int m_step = 10;
    quint64 m_run = 0; // pending waits of an earlier run or of a closed dialog do nothing
    // A private folder (0700, a fresh name) for one run's package, beside the database and gone
    // with the run; one a killed updater left is cleared at the next start.
    std::unique_ptr<QTemporaryDir> m_runFolder;
    std::thread m_installer; // unpacks, merges and copies; touches only its copies and posts back
    std::atomic<bool> m_installerDone{true};
};

} // namespace quarvel
