#pragma once

// The player's application object and composition root: it runs start-up in its fixed order,
// owns the automation object and the main window, and ends the program.

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace quarvel {

class CKestoAutomation;
class CSettingsStore;

class CPlayerApp final : public QObject {
    Q_OBJECT

public:
    using MainWindowFactory = std::function<std::unique_ptr<QWidget>(CPlayerApp &)>;

    CPlayerApp(QDBusConnection bus, MainWindowFactory mainWindowFactory);
    ~CPlayerApp() override;
    CPlayerApp(const CPlayerApp &) = delete;
    CPlayerApp &operator=(const CPlayerApp &) = delete;

    // Runs start-up. False: another player is running and has been brought forward; end at once.
    bool InitInstance();

    // The installation id read or made at start.
    const QString &InstallationId() const { return m_installationId; }

    QWidget *MainWindow() const { return m_mainWindow.get(); }
    CKestoAutomation *Automation() const { return m_automation.get(); }

    // Ends the player. force 0 comes from the window's close and Alt+F4, 1 from CloseKesto.
    void ExitPlayer(int force);

    // ShowKesto: brings the main window to the foreground; a hidden window stays hidden.
    void BringToFront();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<CKestoAutomation> m_automation;
    MainWindowFactory m_mainWindowFactory;
    QString m_installationId;
    std::unique_ptr<QWidget> m_mainWindow;
    bool m_exiting = false;
};

} // namespace quarvel
