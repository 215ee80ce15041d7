#include "CPlayerApp.h"

#include "AppTexts.h"
#include "CKestoAutomation.h"
#include "CKestoCommandCentre.h"
#include "MprisBridge.h"
#include "StartupSteps.h"
#include "StartupTrace.h"
#include "StreamControl.h"

#include "platform/AppPaths.h"
#include "platform/CSettingsStore.h"
#include "platform/ConsoleOptions.h"
#include "platform/DesktopLauncher.h"
#include "platform/Messages.h"
#include "platform/SettingsGuard.h"
#include "stationdb/UpdateLock.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace quarvel {

namespace {

// How often a player started during an update looks whether the update is done.
constexpr std::chrono::milliseconds kUpdateLockPoll{250};

} // namespace

CPlayerApp::CPlayerApp(QDBusConnection bus, MainWindowFactory mainWindowFactory,
                       std::unique_ptr<StreamControl> stream)
    : m_bus(bus)
    , m_automation(std::make_unique<CKestoAutomation>(
          std::move(bus), CKestoAutomation::Actions{[this] { BringToFront(); }, [this] { ExitPlayer(1); },
                                                    [this](int minutes) { SetSleepTimer(minutes); },
                                                    [this](bool on) {
                                                        if (m_commandCentre) {
                                                            m_commandCentre->SetRecording(on);
                                                        }
                                                    }}))
    , m_mainWindowFactory(std::move(mainWindowFactory))
    , m_stream(std::move(stream))
    , m_launcher(std::make_unique<SystemDesktopLauncher>()) {}

CPlayerApp::~CPlayerApp() {
    if (qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
    m_mpris.reset(); // nothing is published while the rest goes
    // The windows go first: they save their places and close the database through the command
    // centre, which then releases the stream player and the database.
    m_mainWindow.reset();
    m_commandCentre.reset();
    m_automation.reset();
}

bool CPlayerApp::InitInstance() {
    // Single instance: owning the bus name is being the first player. A second start touches no
    // setting and shows nothing of its own: the first player shows its window.
    const QString record = OptionValue(QCoreApplication::arguments(), QStringLiteral("--record"));
    // A start that only carries a command (from a hot key or a script) leaves a player hidden in
    // the tray where it is; a plain second start brings its window back.
    const bool carriesCommand = m_sleepMinutes >= 0 || !record.isEmpty();
    const CKestoAutomation::Start start = m_automation->Register(m_sleepMinutes, !carriesCommand);
    if (start == CKestoAutomation::Start::SecondInstance) {
        if (!record.isEmpty()) {
            m_automation->ForwardRecording(record == QLatin1String("on"));
        }
        return false;
    }
    if (start == CKestoAutomation::Start::RegistrationFailed) {
        Messages::Inform(text::kRegisterFailed);
    }
    StartupTrace().Mark("single-instance name on the session bus");
    GuardSettings();
    if (!WaitForDatabaseUpdate()) {
        return false;
    }

    // The first start puts the delivered catalogue where both programs open it.
    InstallShippedDatabase();
    StartupTrace().Mark("catalogue in place");

    const CSettingsStore settings;
    m_installationId = LoadInstallationId(settings);
    StartupTrace().Mark("installation id");

    m_commandCentre = std::make_unique<CKestoCommandCentre>(std::move(m_stream), *m_launcher, DatabasePath());
    // The database opens on a worker while the window is built (deriving its key, when the kept
    // one does not fit, takes tens of milliseconds). Only the first player gets here, so a second
    // start never touches the file. The stream player loads after the first paint.
    m_commandCentre->PrepareDatabase();
    StartupTrace().Mark("command centre, database opening on a worker");
    m_commandCentre->SetQuitHook([this] { Quit(); });
    m_commandCentre->SetParts(std::move(m_parts));
    m_commandCentre->SetStartedAtLogin(QCoreApplication::arguments().contains(text::kAutostartOption));
    m_commandCentre->SetUpTray();
    if (record == QLatin1String("on")) {
        m_commandCentre->SetRecording(true); // from the first station that plays
    }
    MarkAutostartEntry(settings);
    RaiseStartCounter();
    StartupTrace().Mark("settings read, command centre and tray set up");

    qApp->installEventFilter(this);
    if (m_mainWindowFactory) {
        m_mainWindow = m_mainWindowFactory(*this);
    }
    StartupTrace().Mark("main window built");
    if (!m_mainWindow) {
        m_failed = true;
        return false;
    }
    m_commandCentre->SetDialogParent(m_mainWindow.get());
    // The desktop's media controls, once the window whose volume slider they move exists. A bus
    // that refuses them leaves the player as it is.
    if (m_bus.isConnected()) {
        CKestoCommandCentre &centre = *m_commandCentre;
        auto openUri = [&centre](const QString &uri) { centre.PlayAddress(uri, {}, centre.MainView()); };
        m_mpris = std::make_unique<MprisBridge>(centre, m_bus, openUri);
        m_mpris->Register();
    }
    // The alarm follows the clock whether the window shows, is minimised or lives in the tray.
    m_commandCentre->StartWake();
    if (m_sleepMinutes >= 0) {
        m_commandCentre->SetSleepTimer(m_sleepMinutes);
    }
    // A window that starts hidden is never painted: the stream player loads at once.
    if (!m_mainWindow->isVisible()) {
        m_commandCentre->PreloadStream();
    }
    return true;
}

void CPlayerApp::GuardSettings() {
    if (const auto aside = SetAsideOversizedSettings()) {
        Messages::Note(
            text::kSettingsSetAside.arg(aside->file, QString::number(aside->bytes >> 20), aside->aside));
    }
    SetSettingsWriteFailureHandler([] {
        auto say = [] { Messages::Note(text::kSettingsNotSaved.arg(SettingsFilePath())); };
        if (QThread::currentThread() == qApp->thread()) {
            say();
        } else {
            QMetaObject::invokeMethod(qApp, say, Qt::QueuedConnection);
        }
    });
}

bool CPlayerApp::WaitForDatabaseUpdate() {
    m_updateLock = std::make_unique<UpdateLock>(DatabasePath());
    if (m_updateLock->TryLock(UpdateLock::Mode::Shared)) {
        return true;
    }
    Messages::Note(text::kWaitingForUpdate);
    QEventLoop waiting;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &waiting, [this, &waiting] {
        if (m_exiting || m_updateLock->TryLock(UpdateLock::Mode::Shared)) {
            waiting.quit();
        }
    });
    poll.start(kUpdateLockPoll);
    waiting.exec();
    return !m_exiting;
}

void CPlayerApp::ExitPlayer(int force) {
    if (m_exiting) {
        return;
    }
    if (m_commandCentre) {
        m_commandCentre->ExitPlayer(force); // saves the settings, then calls Quit()
    } else {
        Quit();
    }
}

void CPlayerApp::Quit() {
    if (m_exiting) {
        return;
    }
    m_exiting = true;
    if (m_mainWindow) {
        m_mainWindow->hide();
    }
    // exit(), not quit(): quit() first asks every window to close, and the main window's close
    // is itself a way into this exit.
    QApplication::exit(0);
}

void CPlayerApp::SetSleepTimer(int minutes) {
    if (m_commandCentre) {
        m_commandCentre->SetSleepTimer(minutes);
    }
}

void CPlayerApp::BringToFront() {
    // A second start is the user asking for the player: a window hidden in the tray comes back
    // with its playlist, a minimised one is restored.
    if (m_commandCentre && m_commandCentre->MainView() != nullptr) {
        m_commandCentre->RaiseMainWindow();
        return;
    }
    if (m_mainWindow) {
        m_mainWindow->show();
        m_mainWindow->raise();
        m_mainWindow->activateWindow();
    }
}

bool CPlayerApp::eventFilter(QObject *watched, QEvent *event) {
    if (!m_firstPaintSeen && event->type() == QEvent::Paint && watched == m_mainWindow.get()) {
        m_firstPaintSeen = true;
        StartupTrace().Mark("first paint of the main window");
        // The stream player's libraries load once the window is there, not before.
        QMetaObject::invokeMethod(m_commandCentre.get(), &CKestoCommandCentre::PreloadStream,
                                  Qt::QueuedConnection);
    }
    // Alt+F4 in any of the player's windows is the player's own exit, whichever window has focus.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F4 && key->modifiers().testFlag(Qt::AltModifier)) {
            ExitPlayer(0);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quarvel
