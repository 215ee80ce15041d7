#pragma once

// The player's application object: it runs start-up in its fixed order, creates the command
// centre and hands it the parts it drives (the program wires them in player/PlayerWindows.cpp),
// owns the automation object and the main window, and ends the program.

#include "player/app/PlayerParts.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace quarvel {

class UpdateLock;

class CKestoAutomation;
class CKestoCommandCentre;
class DesktopLauncher;
class MprisBridge;
class StreamControl;

class CPlayerApp final : public QObject {
    Q_OBJECT

public:
    using MainWindowFactory = std::function<std::unique_ptr<QWidget>(CPlayerApp &)>;

    // The factory builds and initialises the main window; null means it could not, and the
    // program ends. stream null: the real stream player.
    CPlayerApp(QDBusConnection bus, MainWindowFactory mainWindowFactory,
               std::unique_ptr<StreamControl> stream = nullptr);
    ~CPlayerApp() override;
    CPlayerApp(const CPlayerApp &) = delete;
    CPlayerApp &operator=(const CPlayerApp &) = delete;

    // Runs start-up. False: end at once, because another player is running and has been brought
    // forward, or because the main window could not be made (then Failed() is true).
    bool InitInstance();
    bool Failed() const { return m_failed; }
    // Waits, events flowing, while the updater puts a new database in place. False when the
    // player was asked to end meanwhile.
    bool WaitForDatabaseUpdate();
    // Before any setting is read: puts an oversized settings file aside (and says so), and has the
    // first settings write of the run that fails said in a note.
    void GuardSettings();

    // The installation id read or made at start.
    const QString &InstallationId() const { return m_installationId; }

    QWidget *MainWindow() const { return m_mainWindow.get(); }
    CKestoAutomation *Automation() const { return m_automation.get(); }
    CKestoCommandCentre *CommandCentre() const { return m_commandCentre.get(); }
    // The desktop's media controls; null when the bus is not there.
    MprisBridge *Mpris() const { return m_mpris.get(); }

    // Ends the player. force 0 comes from the window's close and Alt+F4, 1 from CloseKesto.
    void ExitPlayer(int force);

    // ShowKesto: brings the main window to the foreground; a hidden window stays hidden.
    void BringToFront();
    // The sleep timer from the command line (`quarvel --sleep MINUTES`, 0: off), before
    // InitInstance: a second start passes it to the running player.
    void SetStartSleepMinutes(int minutes) { m_sleepMinutes = minutes; }
    // Sets the running player's sleep timer (a second start's --sleep).
    void SetSleepTimer(int minutes);

    // The windows and desktop pieces the command centre drives; set before InitInstance.
    void SetParts(PlayerParts parts) { m_parts = std::move(parts); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Quit();

    QDBusConnection m_bus;
    std::unique_ptr<CKestoAutomation> m_automation;
    MainWindowFactory m_mainWindowFactory;
    std::unique_ptr<StreamControl> m_stream; // handed to the command centre at start
    std::unique_ptr<DesktopLauncher> m_launcher;
    std::unique_ptr<CKestoCommandCentre> m_commandCentre;
    QString m_installationId;
    std::unique_ptr<QWidget> m_mainWindow;
    std::unique_ptr<MprisBridge> m_mpris;
    // Held shared while the player runs: the updater replaces the database only without it.
    std::unique_ptr<UpdateLock> m_updateLock;
    bool m_exiting = false;
    bool m_failed = false;
    int m_sleepMinutes = -1; // from the command line; -1: not given
    bool m_firstPaintSeen = false;
    PlayerParts m_parts; // handed to the command centre at start
};

} // namespace quarvel
