/*
 * Carries out the command centre's desktop-facing commands: the popup menu and its entries, the
 * tray icon and the wait for a tray host, the options dialog, always on top, the database updater,
 * web pages and usage reports. The tray icon is made lazily by AddTrayIcon, and only once the
 * watcher made by WatchTrayHosts says a host is there. SetUpTray starts the single-shot deadline
 * when no icon could dock and the missing host has not been noted before; OnTrayHostAppeared and
 * ApplyOptions stop it once the icon docks or is disabled. Menu entries reach the other
 * command-centre methods through OnMenuCommand, which reads and writes the settings store. A usage
 * report is decided from stored flags, and its in-flight counter is cleared by a callback that a
 * QPointer guards against a command centre already gone.
 */
#include "AppTexts.h"
#include "CKestoCommandCentre.h"

#include "AlarmSettingsStore.h"
#include "CTrayIcon.h"
#include "StartupSteps.h"
#include "TrayToolTip.h"
#include "UsageRules.h"

#include "platform/AppPaths.h"
#include "platform/DesktopLauncher.h"
#include "platform/DesktopTexts.h"
#include "platform/DesktopTrayHostWatcher.h"
#include "platform/MakerServer.h"
#include "platform/Messages.h"
#include "platform/ProductTexts.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QUrl>

namespace quarvel {

// The menu is made on first use by the parts' factory. A factory that returns null is reported as
// lack of memory, and the next call tries it again. Without a factory nothing is shown.
void CKestoCommandCentre::ShowPopupMenu(int fromTray) {
    if (!m_menu && m_parts.makeMenu) {
        m_menu = m_parts.makeMenu(*this);
        if (!m_menu) {
            Messages::Inform(text::kInsufficientOfMemory);
            return;
        }
    }
    if (m_menu) {
        m_menu->DisplaySystemMenu(fromTray);
    }
}

// QUrl::fromUserInput turns a bare host name into an http address and a local path into a file
// address. The failure lambda captures the address by value, so it stays valid if the launcher
// calls it after this returns.
void CKestoCommandCentre::OpenWebPage(const QString &url) {
    const QUrl address = QUrl::fromUserInput(url);
    m_launcher.OpenUrl(address, [address] {
        Messages::Inform(text::NotOpenedText(text::kNoBrowser, address.toDisplayString()));
    });
}

// Returns the database's own result when the version cannot be read, else kCommandOk or
// kUpdaterNotStarted. For version 12 the updater gets one argument: text::kVersionArgument
// followed by "12".
int CKestoCommandCentre::StartDatabaseUpdater() {
    qint32 version = 0;
    const DatabaseResult result = m_database.GetVersion(version);
    if (result != kDbSuccess) {
        return result;
    }
    const QString program = ProgramFolder() + QLatin1Char('/') + text::kUpdaterProgram;
    return m_launcher.StartProgram(program, {text::kVersionArgument + QString::number(version)})
               ? kCommandOk
               : kUpdaterNotStarted;
}

void CKestoCommandCentre::SetUpTray() {
    // The watcher is made even when the icon is disabled, so LoadOptions can tell whether a host
    // is missing and a later ApplyOptions can dock the icon.
    WatchTrayHosts();
    if (LoadTraySetting(m_settings) != 0) {
        return; // the icon is disabled
    }
    // A first look at the desktop still under way is not waited for: a host it finds is told by
    // HostAppeared like a later one, and the icon docks then.
    const bool looking = m_trayHosts && m_trayHosts->FirstLookUnderWay();
    if (!looking && AddTrayIcon() == 1) {
        m_trayShown = true;
        return;
    }
    // Until a tray host appears the player behaves as with the icon disabled: closing it ends it.
    // A panel that starts with the session often comes after the player, so nothing is said at
    // once, and never in the way of the window.
    int said = SettingDefaults::kNoTrayHostSaid;
    // When the value cannot be read, kNoTrayHostSaid stands. Only a zero starts the deadline, so
    // the note comes at most once per installation.
    m_settings.ReadNoTrayHostSaid(said);
    if (said == 0) {
        m_trayHostDeadline.start(TrayHostWait());
    }
}

// A setting that does not read as 1 or lies outside the bounds falls back to the default. For
// example, 500 is below kTrayHostWaitMin (1000) and gives kTrayHostWait, while 5000 is kept.
std::chrono::milliseconds CKestoCommandCentre::TrayHostWait() const {
    int milliseconds = 0;
    if (m_settings.ReadTrayHostWaitMs(milliseconds) != 1) {
        return kTrayHostWait;
    }
    const std::chrono::milliseconds wait(milliseconds);
    return wait < kTrayHostWaitMin || wait > kTrayHostWaitMax ? kTrayHostWait : wait;
}

// Stops the timer itself because tests call this directly. The settings are read again because the
// options dialog may have disabled the icon during the wait. Writing 1 keeps SetUpTray from
// starting the wait on later starts.
void CKestoCommandCentre::OnTrayHostDeadline() {
    m_trayHostDeadline.stop();
    int disabled = SettingDefaults::kTrayIcon;
    m_settings.ReadTrayIcon(disabled);
    int said = SettingDefaults::kNoTrayHostSaid;
    m_settings.ReadNoTrayHostSaid(said);
    if (m_trayShown || disabled != 0 || said != 0) {
        return;
    }
    Messages::Note(text::kNoTrayHostNote);
    m_settings.WriteNoTrayHostSaid(1);
}

// Calling this again changes nothing. The parts may supply the watcher; otherwise the desktop's
// watcher on the session D-Bus is used. A factory that returns null leaves no watcher, and then
// every AddTrayIcon returns 0.
void CKestoCommandCentre::WatchTrayHosts() {
    if (m_trayHosts) {
        return;
    }
    m_trayHosts = m_parts.watchTrayHosts
                      ? m_parts.watchTrayHosts()
                      : std::make_unique<DesktopTrayHostWatcher>(QDBusConnection::sessionBus());
    if (m_trayHosts) {
        connect(m_trayHosts.get(), &TrayHostWatcher::HostAppeared, this,
                &CKestoCommandCentre::OnTrayHostAppeared);
    }
}

// The tray setting is read again here, since the options may have disabled the icon after the wait
// began.
void CKestoCommandCentre::OnTrayHostAppeared() {
    int disabled = SettingDefaults::kTrayIcon;
    m_settings.ReadTrayIcon(disabled);
    if (m_trayShown || disabled != 0) {
        return;
    }
    if (AddTrayIcon() == 1) {
        m_trayShown = true;
        m_trayHostDeadline.stop();
    }
}

// Returns 1 when the icon is docked, the tray's own AddIcon result, and 0 when there is no host or
// no icon. The tool tip connections are made once, together with the icon.
int CKestoCommandCentre::AddTrayIcon() {
    // Qt settles on its first tray question whether it will ever use the desktop's D-Bus tray, so
    // the icon is not even asked for before a tray host is there.
    WatchTrayHosts();
    if (!m_trayHosts || !m_trayHosts->HostAvailable()) {
        return 0;
    }
    if (!m_tray) {
        auto clicked = [this](TrayClick click) { OnTrayClick(click); };
        m_tray = m_parts.makeTray ? m_parts.makeTray(clicked) : std::make_unique<CTrayIcon>(clicked);
        if (m_tray) {
            connect(this, &CKestoCommandCentre::PlayStateChanged, this,
                    &CKestoCommandCentre::RefreshTrayToolTip);
            connect(this, &CKestoCommandCentre::StreamTitleChanged, this,
                    &CKestoCommandCentre::RefreshTrayToolTip);
            RefreshTrayToolTip();
        }
    }
    return m_tray ? m_tray->AddIcon() : 0;
}

// The station and stream title go in only while the state is kStatePlaying. The sleep deadline
// goes in whenever the wake control exists, playing or not.
void CKestoCommandCentre::RefreshTrayToolTip() {
    if (!m_tray) {
        return;
    }
    TrayToolTipInputs inputs;
    inputs.playing = m_playState.load() == kStatePlaying;
    if (inputs.playing) {
        inputs.station = PlayingName();
        inputs.title = m_streamTitle;
    }
    if (m_wake) {
        inputs.sleepDeadline = m_wake->SleepDeadline();
    }
    m_tray->SetToolTip(TrayToolTip(inputs));
}

// Every click other than a right click raises the main window.
void CKestoCommandCentre::OnTrayClick(TrayClick click) {
    if (click == TrayClick::Right) {
        ShowPopupMenu(1);
        return;
    }
    RaiseMainWindow();
}

// addressPlaying needs playing position 0, meaning no playlist entry, and a stored address name.
// For example, a dropped address named "Jazz" that is still tuning counts as playing.
MenuInputs CKestoCommandCentre::MenuState() const {
    MenuInputs inputs;
    inputs.selectedPosition = m_selectedPosition;
    inputs.playingPosition = m_playingPosition.load();
    inputs.playState = m_playState.load();
    inputs.addressPlaying = m_playingPosition.load() == 0 && !m_addressName.isEmpty() &&
                            (IsPlaying() || m_playState.load() == kStateTuning);
    inputs.playlistShown = m_playlist != nullptr && m_playlist->IsShown();
    if (m_main != nullptr) {
        inputs.mainShown = m_main->IsShown();
        inputs.mainMinimised = m_main->IsMinimised();
        inputs.isMini = m_main->IsMini();
    }
    inputs.alwaysOnTop = SettingDefaults::kAlwaysOnTop;
    m_settings.ReadAlwaysOnTop(inputs.alwaysOnTop);
    if (m_wake) {
        inputs.sleepMinutesLeft = m_wake->SleepMinutesLeft();
        inputs.sleepMinutesSet = m_wake->SleepMinutesSet();
        inputs.alarmRinging = m_wake->Ringing();
    }
    inputs.recording = m_recording;
    return inputs;
}

void CKestoCommandCentre::OnMenuCommand(int commandId, int fromTray) {
    // Most commands hand the focus back to the main window afterwards. Exit and Show Quarvel
    // return before that, and so does a command id that is not a sleep entry.
    switch (commandId) {
    case menu::kPlay: {
        qint32 station = 0;
        Play(station, m_main);
        break;
    }
    case menu::kStop:
        Stop();
        break;
    case menu::kStationInfo:
        EditSelectedStation();
        break;
    case menu::kRecord:
        SetRecording(!m_recording);
        break;
    case menu::kNextStation:
        NextStation();
        break;
    case menu::kPrevStation:
        PreviousStation();
        break;
    case menu::kShowPlaylist:
        ShowPlaylist(!(m_playlist != nullptr && m_playlist->IsShown()));
        break;
    case menu::kSwitchToMinibar:
        if (m_main != nullptr) {
            m_main->SetMiniBar(m_main->IsMini() == 1 ? 0 : 1);
        }
        break;
    case menu::kAlwaysOnTop: {
        int onTop = SettingDefaults::kAlwaysOnTop;
        m_settings.ReadAlwaysOnTop(onTop);
        // Toggles the stored value: any nonzero value turns always on top off, and zero turns it
        // on.
        ApplyAlwaysOnTop(onTop != 0 ? 0 : 1);
        break;
    }
    case menu::kOptions:
        RunOptions();
        break;
    case menu::kUpdateDatabase:
        if (StartDatabaseUpdater() == kUpdaterNotStarted) {
            Messages::Inform(text::kUpdaterNotStarted);
        }
        break;
    case menu::kVisitWebsite:
        OpenWebPage(MakerServerUrl(MakerServerAddress(), text::kProductPagePath).toString());
        break;
    case menu::kOnlineHelp:
        OpenWebPage(QUrl::fromLocalFile(HelpPagePath()).toString());
        break;
    case menu::kAbout:
        if (m_parts.showAbout) {
            m_parts.showAbout(m_dialogParent);
        }
        break;
    case menu::kOpenAddress:
    case menu::kImportPlaylist:
    case menu::kExportPlaylist:
    case menu::kImportStationList:
        if (m_parts.runFileCommand) {
            m_parts.runFileCommand(*this, commandId, m_dialogParent);
        }
        break;
    case menu::kExit:
        ExitPlayer(fromTray);
        return;
    case menu::kShowQuarvel:
        RaiseMainWindow();
        return;
    case menu::kSleepOther:
        AskSleepMinutes();
        break;
    case menu::kAlarm:
        RunAlarmDialog();
        break;
    case menu::kSnooze:
        SnoozeAlarm();
        break;
    default:
        // Entries not named above are the sleep timer's presets; SleepMinutesOf gives a negative
        // value for anything else, which is ignored.
        if (SleepMinutesOf(commandId) < 0) {
            return;
        }
        SetSleepTimer(SleepMinutesOf(commandId));
        break;
    }
    if (m_main != nullptr) {
        m_main->TakeFocus();
    }
}

// The setting is written before the window changes. A window failure is reported in preference to
// a failed write, even though the write has already been attempted.
int CKestoCommandCentre::ApplyAlwaysOnTop(int value) {
    const int written = m_settings.WriteAlwaysOnTop(value);
    if (m_main != nullptr && !m_main->SetTopmost(value != 0)) {
        return kTopmostWindowFailed;
    }
    return written == 1 ? kCommandOk : kTopmostSaveFailed;
}

OptionsChoice CKestoCommandCentre::LoadOptions() const {
    OptionsChoice choice;
    // An unread tray setting leaves 0, which means the icon is enabled. startAtLogin is 1 only
    // when a login entry can be read.
    choice.trayDisabled = 0;
    m_settings.ReadTrayIcon(choice.trayDisabled);
    choice.noTrayHost = m_trayHosts && !m_trayHosts->HostAvailable();
    m_settings.ReadRecordingFolder(choice.recordingFolder);
    // The box shows what the window does, whatever is (or is not) stored.
    if (m_main != nullptr) {
        choice.alwaysOnTop = m_main->IsTopmost() ? 1 : 0;
    } else {
        choice.alwaysOnTop = SettingDefaults::kAlwaysOnTop;
        m_settings.ReadAlwaysOnTop(choice.alwaysOnTop);
    }
    QString entry;
    choice.startAtLogin = m_settings.ReadRunAtLogon(entry) == 1 ? 1 : 0;
    choice.usageReports = SettingDefaults::kUsageReports;
    m_settings.ReadUsageReports(choice.usageReports);
    choice.keepAwake = alarmstore::ReadKeepAwake() ? 1 : 0;
    return choice;
}

void CKestoCommandCentre::RunOptions() {
    OptionsChoice choice = LoadOptions();
    if (!m_parts.runOptionsDialog || !m_parts.runOptionsDialog(choice, m_dialogParent)) {
        return; // Cancel changes nothing
    }
    ApplyOptions(choice);
}

// Each write sits before `&& saved`, so it still runs after an earlier one failed; saved only
// records whether any of them failed.
void CKestoCommandCentre::ApplyOptions(const OptionsChoice &choice) {
    if (choice.trayDisabled != 0 && m_trayShown) {
        if (m_tray && m_tray->RemoveIcon() == 1) {
            m_trayShown = false;
        }
    } else if (choice.trayDisabled == 0 && !m_trayShown) {
        if (AddTrayIcon() == 1) {
            m_trayShown = true;
        } // else the icon docks when a tray host appears
    }
    // Once the icon is disabled or docked, the deadline has nothing left to report.
    if (choice.trayDisabled != 0 || m_trayShown) {
        m_trayHostDeadline.stop(); // nothing left to say about a missing tray
    }
    bool saved = m_settings.WriteTrayIcon(choice.trayDisabled) == 1;

    // A failed topmost change of the window alone is not a failed save; a failed write is.
    saved = m_settings.WriteAlwaysOnTop(choice.alwaysOnTop) == 1 && saved;
    if (m_main != nullptr) {
        m_main->SetTopmost(choice.alwaysOnTop != 0);
    }

    if (choice.startAtLogin != 0) {
        saved = m_settings.WriteRunAtLogon(QCoreApplication::applicationFilePath(),
                                           {text::kAutostartOption}) == 1 &&
                saved;
    } else {
        QString entry;
        if (m_settings.ReadRunAtLogon(entry) == 1) {
            saved = m_settings.DeleteRunAtLogon() == 1 && saved; // a missing entry is already saved
        }
    }
    saved = m_settings.WriteUsageReports(choice.usageReports) == 1 && saved;
    saved = alarmstore::WriteKeepAwake(choice.keepAwake != 0) == 1 && saved;
    // The keep-awake choice takes effect now, whether or not its write succeeded.
    SetKeepAwake(choice.keepAwake != 0);
    // The next recording goes there; one under way keeps its folder.
    saved = m_settings.WriteRecordingFolder(choice.recordingFolder.trimmed()) == 1 && saved;
    if (!saved) {
        Messages::Inform(text::kOptionsSaveFailed);
    }

    // The player lives hidden in the tray and the tray is going: end it, to come back shown. The
    // exit saves the window as hidden, so "Show Quarvel" is written once it has.
    if (choice.trayDisabled != 0 && m_main != nullptr && !m_main->IsShown()) {
        // Forced with 1, because hiding into the tray would leave no way back.
        ExitPlayer(1);
        m_settings.WriteShowQuarvel(1);
    }
}

// Nothing is done while any report is known or in flight. The decision stores both known flags,
// and at most one report, a hit or a use report, is sent per call.
void CKestoCommandCentre::RunUsageCheck() {
    if (m_hitKnown != 0 || m_hitInFlight != 0 || m_useKnown != 0 || m_useInFlight != 0) {
        return;
    }
    int allowed = SettingDefaults::kUsageReports;
    m_settings.ReadUsageReports(allowed);
    if (allowed == 0) {
        return;
    }
    int covert = SettingDefaults::kCovert;
    ReadCovert(covert);
    int report = SettingDefaults::kReport;
    ReadReport(report);
    int useTime = SettingDefaults::kUseTime;
    ReadUseTime(useTime);
    const UsageDecision decision = DecideUsageReport(covert, report, useTime);
    m_hitKnown = decision.hitKnown;
    m_useKnown = decision.useKnown;
    if (decision.send == UsageSend::Nothing) {
        return;
    }
    if (!m_usage && m_parts.makeUsageSender) {
        m_usage = m_parts.makeUsageSender();
    }
    const UsageKind kind = decision.send == UsageSend::Hit ? UsageKind::Hit : UsageKind::UseReport;
    // A reference to the counter of the kind being sent. It is cleared at once when there is no
    // sender or Send returns 0; otherwise it stays 1 until the callback.
    int &inFlight = kind == UsageKind::Hit ? m_hitInFlight : m_useInFlight;
    inFlight = 1;
    const QPointer<CKestoCommandCentre> self(this);
    if (!m_usage || m_usage->Send(kind, [self, kind](int delivered) {
            if (self) {
                self->OnUsageReportFinished(kind, delivered);
            }
        }) == 0) {
        inFlight = 0;
    }
}

// A delivery of 1 stores the matching flag for later decisions. The in-flight counter is cleared
// whatever the outcome.
void CKestoCommandCentre::OnUsageReportFinished(UsageKind kind, int delivered) {
    if (kind == UsageKind::Hit) {
        if (delivered == 1) {
            WriteCovert(1);
        }
        m_hitInFlight = 0;
    } else {
        if (delivered == 1) {
            WriteReport(1);
        }
        m_useInFlight = 0;
    }
}

} // namespace quarvel
