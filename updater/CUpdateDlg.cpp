#include "CUpdateDlg.h"

#include "CDatabaseDownloader.h"
#include "CKestoDBAutomation.h"
#include "CUpdateChecker.h"
#include "CUpdateReporter.h"
#include "DatabaseCopy.h"
#include "PackageUnpacker.h"
#include "UpdateServer.h"
#include "UpdaterTexts.h"
#include "VersionNumber.h"

#include "platform/AppPaths.h"
#include "platform/Messages.h"
#include "platform/ProductTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace quarvel {

namespace {

const char *const kControlId = "controlId";
const QString kRunFolderPattern = QStringLiteral(".quarvelsync-XXXXXX");
// How often the lock is tried after the player has gone, waitMs / 5 apart (10 s in all).
constexpr int kLockTries = 100;

// What a run that was killed left beside the database: its private folders (package, unpacked
// database) and, from older versions, a package in the data folder itself. Only the running
// updater gets here (a second start ends before its dialog is made).
void ClearLeftovers(const QString &folder) {
    QDir data(folder);
    for (const QString &name : data.entryList({kRunFolderPattern.chopped(6) + QLatin1Char('*')},
                                              QDir::Dirs | QDir::Hidden | QDir::NoSymLinks)) {
        QDir(data.filePath(name)).removeRecursively();
    }
    for (const QString &name :
         data.entryList({text::kUpdatePackageFileName + QLatin1Char('*')}, QDir::Files | QDir::Hidden)) {
        data.remove(name);
    }
}

} // namespace

CUpdateDlg::CUpdateDlg(UpdateEnvironment environment, QWidget *parent)
    : QDialog(parent)
    , m_environment(std::move(environment))
    , m_player(m_environment.player
                   ? m_environment.player
                   : std::make_shared<BusPlayerHandOver>(
                         m_environment.bus, ProgramFolder() + QLatin1Char('/') + text::kPlayerProgram))
    , m_updateLock(m_environment.databasePath) {
    BuildControls();
    ClearLeftovers(m_environment.packageFolder);

    m_checker = new CUpdateChecker(m_environment.baseAddress, this);
    m_reporter = new CUpdateReporter(m_environment.baseAddress, this);
    m_downloader = new CDatabaseDownloader(m_environment.packageFolder, this, m_environment.maxPackageBytes);

    connect(m_checker, &CUpdateChecker::Progress, this, &CUpdateDlg::SetProgress);
    connect(m_checker, &CUpdateChecker::StatusText, this, &CUpdateDlg::SetStatus);
    connect(m_checker, &CUpdateChecker::CheckSucceeded, this, &CUpdateDlg::OnCheckSucceeded);
    connect(m_checker, &CUpdateChecker::CheckFailed, this, &CUpdateDlg::OnCheckFailed);
    connect(m_downloader, &CDatabaseDownloader::Progress, this, &CUpdateDlg::SetProgress);
    connect(m_downloader, &CDatabaseDownloader::Step, this, &CUpdateDlg::StepProgress);
    connect(m_downloader, &CDatabaseDownloader::StatusText, this, &CUpdateDlg::SetStatus);
    connect(m_downloader, &CDatabaseDownloader::DownloadFinished, this, &CUpdateDlg::OnDownloadFinished);

    m_progress->setEnabled(false);
    m_progress->setRange(0, 100);
    SetProgress(0);
    SetStatus(text::kStatusReady);
}

CUpdateDlg::~CUpdateDlg() {
    ++m_run; // what the installer still posts finds an ended run
    if (m_installer.joinable()) {
        // It may be waiting for this thread to show a message: keep events flowing until it ends.
        while (!m_installerDone.load()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        m_installer.join();
    }
}

void CUpdateDlg::BuildControls() {
    setWindowTitle(text::kUpdateDialogCaption);
    QIcon icon; // the program icon, large and small
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/quarvel-%1.png").arg(size), QSize(size, size));
    }
    setWindowIcon(icon);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto *frame = new QGroupBox(this);
    auto *intro = new QLabel(text::kUpdateIntro, frame);
    intro->setWordWrap(true);
    auto *closesPlayer = new QLabel(text::kUpdateClosesPlayer, frame);
    closesPlayer->setWordWrap(true);

    m_progress = new QProgressBar(frame);
    m_progress->setProperty(kControlId, kProgressId);
    m_progress->setTextVisible(false);

    m_statusLabel = new QLabel(text::kStatusLabel, frame);
    m_statusLabel->setProperty(kControlId, kStatusLabelId);
    m_statusLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_status = new QLabel(text::kIdling, frame);
    m_status->setProperty(kControlId, kStatusTextId);
    m_status->setWordWrap(true);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_status->setMinimumHeight(2 * m_status->fontMetrics().lineSpacing()); // two lines high

    m_startButton = new QPushButton(text::kStartUpdate, frame);
    m_startButton->setProperty(kControlId, kStartUpdateId);
    m_startButton->setDefault(true);
    m_cancelButton = new QPushButton(text::kCancelUpdate, frame);
    m_cancelButton->setProperty(kControlId, kCancelUpdateId);
    m_cancelButton->setAutoDefault(false);
    connect(m_startButton, &QPushButton::clicked, this, &CUpdateDlg::OnStartUpdate);
    connect(m_cancelButton, &QPushButton::clicked, this, &CUpdateDlg::reject);

    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(m_statusLabel);
    statusRow->addWidget(m_status, 1);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_startButton);
    buttonRow->addWidget(m_cancelButton);

    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(intro);
    frameLayout->addWidget(closesPlayer);
    frameLayout->addWidget(m_progress);
    frameLayout->addLayout(statusRow);
    frameLayout->addLayout(buttonRow);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    setFixedWidth(sizeHint().width() < 460 ? 460 : sizeHint().width());
}

QString CUpdateDlg::StatusText() const {
    return m_status->text();
}

int CUpdateDlg::ProgressPosition() const {
    return m_progress->value();
}

void CUpdateDlg::SetStatus(const QString &text) {
    m_status->setText(text);
    Q_EMIT StatusChanged(text);
}

void CUpdateDlg::SetProgress(int position) {
    m_progress->setValue(position);
    Q_EMIT ProgressChanged(position);
}

// The bar's step semantics: past the maximum it starts over from the minimum.
void CUpdateDlg::StepProgress(int step) {
    m_step = step;
    int position = m_progress->value() + m_step;
    if (position > m_progress->maximum()) {
        position = m_progress->minimum() + (position - m_progress->maximum());
    }
    SetProgress(position);
}

void CUpdateDlg::After(int ms, std::function<void()> step) {
    QTimer::singleShot(ms, this, [this, run = m_run, step = std::move(step)] {
        if (run == m_run) {
            step();
        }
    });
}

void CUpdateDlg::OnStartUpdate() {
    m_busy = 1;
    m_cancelButton->setEnabled(false);
    m_progress->setEnabled(true);
    m_startButton->setEnabled(false);
    SetStatus(text::kStatusStarting);
    ++m_run;
    After(m_environment.waitMs, [this] {
        SetProgress(3);
        m_checker->Start();
        SetStatus(text::kStatusChecking);
    });
}

void CUpdateDlg::OnCheckSucceeded(const QString &serverVersion, const QString &packageAddress) {
    if (m_busy == 0) {
        return;
    }
    const qint32 local = VersionNumber(m_environment.localVersion);
    const qint32 server = VersionNumber(serverVersion);
    if (local < server) {
        SetStatus(text::kStatusUpdatesAvailable);
        SetProgress(20);
        m_reporter->Start(local, server);
        After(m_environment.waitMs, [this, packageAddress] {
            SetStatus(text::kStatusInitializingDownload);
            After(m_environment.waitMs, [this, packageAddress] { StartDownload(packageAddress); });
        });
        return;
    }
    SetProgress(100);
    Finished(text::kStatusAlreadyLatest);
}

void CUpdateDlg::OnCheckFailed() {
    if (m_busy == 0) {
        return;
    }
    SetStatus(text::kCheckError);
    Reset();
}

void CUpdateDlg::StartDownload(const QString &packageAddress) {
    QDir().mkpath(m_environment.packageFolder);
    m_runFolder =
        std::make_unique<QTemporaryDir>(QDir(m_environment.packageFolder).filePath(kRunFolderPattern));
    if (m_downloader == nullptr || !m_runFolder->isValid() ||
        m_downloader->Start(packageAddress, m_runFolder->path()) == 0) {
        SetStatus(text::kDownloadError);
        Reset();
    }
}

void CUpdateDlg::OnDownloadFinished(const QString &packagePath, int result) {
    if (m_busy == 0) {
        return; // a stopped download of a run the user quit
    }
    if (result == 1) {
        OnPackageReady(packagePath);
        return;
    }
    SetStatus(text::kDownloadError);
    Reset();
}

void CUpdateDlg::OnPackageReady(const QString &packagePath) {
    m_cancelButton->setEnabled(true);
    SetProgress(90);
    SetStatus(text::kStatusDownloadCompleted);
    After(m_environment.waitMs, [this, packagePath] { ClosePlayerThenInstall(packagePath); });
}

// The merge reads the user's playlist from the database and the copy replaces it: the player
// goes first, so that nothing it writes afterwards is lost and nothing holds the file.
void CUpdateDlg::ClosePlayerThenInstall(const QString &packagePath) {
    m_closingPlayer = true;
    m_player->Close([self = QPointer<CUpdateDlg>(this), run = m_run, packagePath](bool closed) {
        if (self.isNull()) {
            return;
        }
        self->m_closingPlayer = false;
        self->m_closedPlayer = self->m_closedPlayer || closed;
        if (run == self->m_run) {
            self->LockThenInstall(packagePath, kLockTries);
        }
    });
}

// A player that has just gone lets go of the lock as it ends, a moment after its bus name; a
// player started meanwhile waits for the lock instead of taking the database.
void CUpdateDlg::LockThenInstall(const QString &packagePath, int triesLeft) {
    if (m_updateLock.TryLock(UpdateLock::Mode::Exclusive)) {
        InstallPackage(packagePath);
        return;
    }
    if (triesLeft <= 0) {
        SetStatus(text::kPlayerStillRunning);
        Reset();
        return;
    }
    After(m_environment.waitMs / 5,
          [this, packagePath, triesLeft] { LockThenInstall(packagePath, triesLeft - 1); });
}

// Unpacking, merging and copying take a while on a large catalogue: they run on a thread of
// their own, and their progress and outcome come back as queued calls, so the window keeps
// drawing and the bar keeps moving.
void CUpdateDlg::InstallPackage(const QString &packagePath) {
    if (m_installer.joinable()) {
        m_installer.join(); // a finished earlier run: its last queued call has been made
    }
    const auto post = [this, run = m_run](std::function<void()> step) {
        QMetaObject::invokeMethod(
            this,
            [this, run, step = std::move(step)] {
                if (run == m_run) {
                    step();
                }
            },
            Qt::QueuedConnection);
    };
    m_installerDone.store(false);
    m_installer = std::thread([this, post, packagePath, environment = m_environment] {
        // Posted once the working folder has gone with everything in it.
        const QString failure = Install(packagePath, environment, post);
        post([this, failure] {
            if (!failure.isEmpty()) {
                SetStatus(failure);
                Reset();
                return;
            }
            SetProgress(100);
            Finished(text::kStatusUpdateCompleted);
        });
        m_installerDone.store(true);
    });
}

// Installer thread. The status text of the failure, or an empty text when the new database is in
// place.
QString CUpdateDlg::Install(const QString &packagePath, const UpdateEnvironment &environment,
                            const std::function<void(std::function<void()>)> &post) {
    // A folder of our own beside the database (mode 0700, a fresh name each run): nothing another
    // user planted can stand at the unpacked file's name, and it goes with its content.
    QTemporaryDir work(QDir(environment.packageFolder).filePath(kRunFolderPattern));
    if (!work.isValid() || PackageUnpacker::Unpack(packagePath, work.path()) == 0) {
        return text::kExtractError;
    }
    post([this] { SetProgress(92); });
    QFile::remove(packagePath);

    const QString newDatabase = QDir(work.path()).filePath(text::kNewDatabaseFileName);
    // What came over the network is checked before anything of the user's is touched.
    const std::unique_ptr<MergeDatabase> checker =
        environment.mergeDatabase ? environment.mergeDatabase() : nullptr;
    if (!checker || checker->CheckLayout(newDatabase) != 0) {
        return text::kExtractError;
    }
    if (DatabaseMerge::Merge(
            environment.mergeDatabase, environment.databasePath, newDatabase,
            [this, post](int position) { post([this, position] { SetProgress(position); }); }) == 0) {
        return text::kMergeError;
    }
    post([this] { SetProgress(96); });

    const std::unique_ptr<DatabaseCopy> copy =
        environment.databaseCopy ? environment.databaseCopy() : std::make_unique<DatabaseCopy>();
    if (copy->Copy(newDatabase, environment.databasePath) == 0) {
        return text::kCopyError;
    }
    return {};
}

// A run that ended well: the player may be started again; this run is not repeated.
void CUpdateDlg::Finished(const QString &text) {
    m_runFolder.reset();
    m_updateLock.Unlock();
    SetStatus(text);
    m_cancelButton->setText(text::kCloseUpdates);
    m_cancelButton->setEnabled(true);
    m_busy = 0;
}

void CUpdateDlg::Reset() {
    m_runFolder.reset();
    m_updateLock.Unlock();
    m_busy = 0;
    m_cancelButton->setEnabled(true);
    m_cancelButton->setFocus();
    m_cancelButton->setText(text::kCloseUpdates);
    m_startButton->setEnabled(true);
}

void CUpdateDlg::reject() {
    if (m_busy == 0) {
        QDialog::reject();
        return;
    }
    Message question{text::kQuitQuestion, ApplicationName(), MessageButtons::YesNo, MessageAnswer::Yes,
                     MessageIcon::Question};
    if (Messages::Show(question) != MessageAnswer::Yes) {
        return;
    }
    m_busy = 0;
    ++m_run;
    m_downloader->Stop();
    QDialog::reject();
}

void CUpdateDlg::QuitAtOnce() {
    m_startPlayerAtEnd = false;
    m_busy = 0;
    ++m_run;
    m_downloader->Stop();
    QDialog::reject();
}

void CUpdateDlg::done(int result) {
    QDialog::done(result);
    // A download stopped by a quit ends at its next read; its folder need not wait for that.
    m_runFolder.reset();
    // A quit while the player was being closed: it has been asked and may be going. Its going
    // is awaited (the hand-over always answers within its wait), so that it is started again.
    QEventLoop closing;
    while (m_closingPlayer) {
        closing.processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (std::exchange(m_closedPlayer, false) && m_startPlayerAtEnd) {
        m_player->Start();
    }
}

} // namespace quarvel
