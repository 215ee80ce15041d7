#pragma once

// The windows, dialogs and desktop pieces the command centre drives: the station editor and
// finder, the file dialogs, the pop-up menu, the options dialog, the About box, the tray icon and
// the usage reports. The program wires the real ones in one place (player/PlayerWindows.cpp);
// tests hand in fakes through the same PlayerParts.

#include "platform/SleepInhibitor.h"
#include "platform/TrayHostWatcher.h"
#include "player/app/AlarmSchedule.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class QWidget;

namespace quarvel {

class CKestoCommandCentre;

// The pop-up menu window (CKestoMenuDlg).
class PopupMenu {
public:
    virtual ~PopupMenu() = default;
    // Shows the menu at the cursor and carries out the chosen entry. 0 when the menu was shown.
    virtual int DisplaySystemMenu(int fromTray) = 0;
};

// The icon in the desktop's tray (CTrayIcon). Clicks reach the command centre's OnTrayClick.
class TrayIconControl {
public:
    virtual ~TrayIconControl() = default;
    // 1 when the icon is in the tray, 0 when the desktop has no tray to put it in. The command
    // centre asks only while its TrayHostWatcher sees a tray host.
    virtual int AddIcon() = 0;
    // 1 when the icon was taken out.
    virtual int RemoveIcon() = 0;
    // What hovering over the icon shows; kept for an icon added later.
    virtual void SetToolTip(const QString &text) = 0;
    // A passing notification from the icon (the desktop's notification where it has one).
    virtual void ShowNote(const QString &title, const QString &text) = 0;
};

enum class TrayClick { Left, Right };

enum class UsageKind { Hit, UseReport };

// Sends one usage report without blocking the caller. done(1 delivered / 0 not) is called later
// on the caller's (user-interface) thread.
class UsageSender {
public:
    virtual ~UsageSender() = default;
    // 0 when nothing could be started (done is then never called), else 1.
    virtual int Send(UsageKind kind, std::function<void(int delivered)> done) = 0;
};

// What the options dialog shows and returns: 1 = checked.
struct OptionsChoice {
    int alwaysOnTop = 0;
    int startAtLogin = 0;
    int trayDisabled = 0;
    int usageReports = 0;
    // Shown only (the dialog returns it as it came): the desktop has no tray host just now.
    bool noTrayHost = false;
    // Hold off the machine's sleep while a station plays.
    int keepAwake = 1;
    // Where recordings go; empty: the default folder (CKestoCommandCentre::DefaultRecordingFolder).
    QString recordingFolder{};
    friend bool operator==(const OptionsChoice &, const OptionsChoice &) = default;
};

// Made by the composition root. An empty function leaves the part out (tests), except where said.
// The command centre passes itself and the window dialogs run above (the main window, null before
// there is one).
struct PlayerParts {
    // Runs the station editor modally; true when it saved the station (radioId -1: a new one).
    std::function<bool(CKestoCommandCentre &centre, qint32 radioId, QWidget *parent)> editStation;
    // Runs the station finder modally with the playing station's id (0 when none plays).
    std::function<void(CKestoCommandCentre &centre, qint32 playingRadioId, QWidget *parent)> findStations;
    // Runs the dialogs of a menu command (menu::kOpenAddress ... menu::kImportStationList).
    std::function<void(CKestoCommandCentre &centre, int commandId, QWidget *parent)> runFileCommand;
    // An address or playlist file dropped on the main window: play it, offer to keep it.
    std::function<void(CKestoCommandCentre &centre, const QString &address, QWidget *parent)> openAddress;
    // The menu window, made on first use; null when it cannot be made.
    std::function<std::unique_ptr<PopupMenu>(CKestoCommandCentre &centre)> makeMenu;
    // The tray icon, made when first needed. Empty: the real CTrayIcon.
    std::function<std::unique_ptr<TrayIconControl>(std::function<void(TrayClick)> clicked)> makeTray;
    // What tells whether the desktop has a tray host and when one appears, made at SetUpTray.
    // Empty: the real DesktopTrayHostWatcher on the session bus.
    std::function<std::unique_ptr<TrayHostWatcher>()> watchTrayHosts;
    // Runs the options dialog modally on the choice; true when it ended with OK.
    std::function<bool(OptionsChoice &choice, QWidget *parent)> runOptionsDialog;
    // What keeps the machine awake while playing and hears it wake up, made at start.
    // Empty: logind's on the system bus.
    std::function<std::unique_ptr<SleepInhibitor>()> makeSleepInhibitor;
    // Asks for the sleep timer's minutes (1..720) modally; -1 when cancelled.
    std::function<int(QWidget *parent)> askSleepMinutes;
    // Runs the alarm dialog modally on the settings; true when it ended with OK.
    std::function<bool(CKestoCommandCentre &centre, AlarmSettings &settings, QWidget *parent)> runAlarmDialog;
    // Shows the About box modally.
    std::function<void(QWidget *parent)> showAbout;
    // The usage reports' transport, made on the first report. Empty: no report is ever sent (the
    // program hands in CUsageReporter; tests stay off the network unless they aim it at themselves).
    std::function<std::unique_ptr<UsageSender>()> makeUsageSender;
};

} // namespace quarvel
