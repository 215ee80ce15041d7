#pragma once

// The player's controller. It owns the station database, the stream player and the settings,
// holds the selection and the play state, and carries out every user command that touches them.
// Windows call it; it answers through the narrow views of CommandViews.h and posted notifications.
//
// Threads: everything runs on the user-interface thread except OnPlayerStatus, which the stream
// player calls from its reader or output thread. The members that call touches are atomic.

#include "platform/CSettingsStore.h"
#include "player/app/CommandViews.h"
#include "player/app/DirectoryClient.h"
#include "player/app/KeepAwake.h"
#include "player/app/MenuEntries.h"
#include "player/app/PlayerParts.h"
#include "player/app/PlaylistModel.h"
#include "player/app/StationAccess.h"
#include "player/app/StationImport.h"
#include "player/app/StationListFile.h"
#include "player/app/StreamControl.h"
#include "player/app/WakeControl.h"
#include "player/stream/PlayerStatusSink.h"
#include "stationdb/StationDatabase.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <span>

namespace quarvel {

class DesktopLauncher;

// Command-centre results.
inline constexpr int kCommandOk = 0;
inline constexpr int kPlaybackFailed = 47;
inline constexpr int kUpdaterNotStarted = 51;
inline constexpr int kNoStation = 56;
// Results of applying always on top.
inline constexpr int kTopmostSaveFailed = 39;
inline constexpr int kTopmostWindowFailed = 73;

// Play states.
inline constexpr int kStateNetworkEnded = 0; // always followed by kStateIdle
inline constexpr int kStateEnded = 1;
inline constexpr int kStatePlaying = 3;
inline constexpr int kStateIdle = 6;
inline constexpr int kStateTuning = 7;
inline constexpr int kStateReconnecting = 8;
inline constexpr int kStateAwaitingSound = 9; // the sound server is away; playing resumes when it is back

// How long after start a tray host may take to appear before the player says there is none: a
// panel that starts with the desktop session has docked its tray by then. The settings may change
// it within the bounds (the end-to-end tests shorten it).
inline constexpr std::chrono::milliseconds kTrayHostWait{SettingDefaults::kTrayHostWaitMs};
inline constexpr std::chrono::milliseconds kTrayHostWaitMin{1000};
inline constexpr std::chrono::milliseconds kTrayHostWaitMax{600000};

class CKestoCommandCentre final : public QObject, public PlayerStatusSink {
    Q_OBJECT

public:
    // stream null: the real stream player, loaded from its module (see LateStreamControl).
    // launcher: not owned, outlives this object.
    CKestoCommandCentre(std::unique_ptr<StreamControl> stream, DesktopLauncher &launcher,
                        QString databasePath);
    ~CKestoCommandCentre() override;
    CKestoCommandCentre(const CKestoCommandCentre &) = delete;
    CKestoCommandCentre &operator=(const CKestoCommandCentre &) = delete;

    // --- Wiring (views are not owned) ----------------------------------------------------------
    void SetParts(PlayerParts parts) { m_parts = std::move(parts); }
    // The window the parts' dialogs run above.
    void SetDialogParent(QWidget *parent) { m_dialogParent = parent; }
    // Ends the program's event loop once the settings are saved.
    void SetQuitHook(std::function<void()> quit) { m_quit = std::move(quit); }
    void AttachMainWindow(MainWindowView *view) { m_main = view; }
    void AttachPlaylist(PlaylistView *view) { m_playlist = view; }
    MainWindowView *MainView() const { return m_main; }
    PlaylistView *Playlist() const { return m_playlist; }

    // --- Database (CKestoCommandCentre.cpp) ----------------------------------------------------
    // PrepareDatabase starts the slow part of the open on a worker thread, so the window can be
    // built meanwhile; the next OpenDatabase waits for it and finishes it.
    void PrepareDatabase();
    DatabaseResult OpenDatabase();
    DatabaseResult CloseDatabase();
    // The catalogue as the station finder and editor use it. A change made through it leaves the
    // playlist model possibly out of date until ReloadPlaylist.
    StationAccess &Stations() { return m_stations; }
    // The playlist's stations, read from the database when it opens and after every change the
    // command centre makes.
    PlaylistModel &PlaylistRows() { return m_playlistRows; }
    const PlaylistModel &PlaylistRows() const { return m_playlistRows; }
    void ReloadPlaylist();
    // The name of the station at a 1-based position: the playlist model's, or the database's while
    // the model may be out of date; empty when there is none.
    QString StationNameAt(int position);
    // The RadioID of a 1-based playlist position, 0 when there is none.
    qint32 RadioIdAtPosition(int position) const;

    // --- Playback (CKestoCommandCentrePlayback.cpp) --------------------------------------------
    // Loads the stream player ahead of the first playback (StreamControl::Preload).
    void PreloadStream() { m_stream->Preload(); }
    // What the listener hears at atNs (StreamControl::ReadHeard). User-interface thread.
    int ReadHeard(std::int64_t atNs, std::span<float> out) { return m_stream->ReadHeard(atNs, out); }
    int Play(qint32 &stationId, PlayStatusReceiver *requester);
    // Plays an address that is not in the catalogue: no playlist position, the status line shows
    // the name (the address when there is none). Results as Play.
    int PlayAddress(const QString &address, const QString &name, PlayStatusReceiver *requester);
    // Plays a station that is not stored (a search result of the community directory) as
    // PlayAddress plays an address.
    int PlayUnlisted(const CRadioSet &unlisted, PlayStatusReceiver *requester);
    // As the main window's Play button: the selected station, unless it already plays.
    void PlaySelected();
    int Stop();
    // The name shown for what plays: the opened address's, else the playing position's station.
    QString PlayingName();
    // What the playing stream says is playing; empty when it names nothing or nothing plays.
    QString StreamTitle() const { return m_streamTitle; }
    // Why the last Play failed, in words; empty when it did not fail or the reason is unknown.
    QString LastPlayFailure() const { return m_lastPlayFailure; }
    void OnPlayerStatus(int *state) override;          // any thread
    void OnOpened(std::int32_t result) override;       // any thread
    void OnStreamTitle(const QString &title) override; // any thread

    // --- Recording (CKestoCommandCentreRecording.cpp) ------------------------------------------
    // Starts or ends recording what plays. Off when nothing plays: on asked of an idle player
    // waits for the next station that plays (a command line's --record on). False when nothing
    // changed now.
    bool SetRecording(bool on);
    bool IsRecording() const { return m_recording; }
    // Where recordings go: the folder chosen in Options, else `<music folder>/Quarvel`.
    QString RecordingFolder() const;
    // The folder used when none is chosen: the XDG music folder's (~/Music without one) "Quarvel".
    static QString DefaultRecordingFolder();
    void OnRecording(bool recording, const QString &message) override; // any thread
    int SetVolume(int volume);
    // 0 (silent) to 100: the main window's slider when there is one, else the last volume set.
    int Volume() const;
    // Moves the main window's slider (which sets the stream's volume), or sets the volume.
    void ChangeVolume(int volume);

    // --- Selection and playlist (CKestoCommandCentrePlaylist.cpp) ------------------------------
    void NextStation();
    void PreviousStation();
    bool GoToPlayingStation();
    void EditSelectedStation();
    // Swaps the selected station with its neighbour (delta -1: up, +1: down).
    void MoveSelectedStation(int delta);
    void RemoveSelectedStation();
    void OpenStationFinder();
    // Another window changed the playlist (an import): reload it and choose the selection again,
    // as after the finder.
    void RefreshAfterPlaylistChange();

    // --- Files and imports (CKestoCommandCentreFiles.cpp) --------------------------------------
    // A dropped address or playlist file.
    void OpenAddress(const QString &address);
    // An import of stations into the catalogue or onto the playlist's end, run step by step by
    // its caller. After a playlist import, RefreshAfterPlaylistChange.
    std::unique_ptr<StationImport> NewImport(QList<CRadioSet> stations, StationImport::Target target,
                                             QList<playlistfile::Skipped> skipped, QList<int> numbers);
    // The playlist's stations as a playlist file lists them; false when the playlist is unreadable.
    bool PlaylistForExport(QList<playlistfile::Entry> &entries);
    // The genre and country tables a station list is checked against.
    stationlist::Lookups StationListLookups();

    // --- Windows (CKestoCommandCentreWindows.cpp) ----------------------------------------------
    void ShowPlaylist(bool show);
    void MoveDockedPlaylist(const QPoint &oldPoint, const QPoint &newPoint, int bottomOnly);
    void ShowMainWindow(int show);
    // Shows the main window, restores it when minimised and gives it the focus.
    void RaiseMainWindow();
    void MinimiseMainWindow(int flag);
    // Hides the player into the tray while it has an icon there (unless force is 1), else ends it.
    // The first hide of an installation has the tray say that the player plays on there.
    void ExitPlayer(int force);

    // --- Menu, options, tray, updater and usage reports (CKestoCommandCentreDesktop.cpp) -------
    void ShowPopupMenu(int fromTray);
    // What the menu's entries depend on, as things stand now.
    MenuInputs MenuState() const;
    // Carries out a menu entry; Exit ends the player even with the tray icon when fromTray is 1.
    void OnMenuCommand(int commandId, int fromTray);
    // Writes "AlwaysOnTop" and applies it to the main window: 0, kTopmostSaveFailed or
    // kTopmostWindowFailed.
    int ApplyAlwaysOnTop(int value);
    // Runs the options dialog and applies and saves what it returns.
    void RunOptions();
    // What the options dialog starts with: the settings, and the main window's real topmost state.
    OptionsChoice LoadOptions() const;
    void ApplyOptions(const OptionsChoice &choice);
    // At start: reads the tray option (writing 0 when it is missing) and shows the icon. Without a
    // tray host the player runs as with the icon disabled, docks the icon when a host appears, and
    // if none has come TrayHostWait() after this, says so once per installation without waiting.
    void SetUpTray();
    // The wait for a tray host at start is over (the single-shot timer's end; tests call it).
    void OnTrayHostDeadline();
    // True while the wait for a tray host at start runs.
    bool AwaitingTrayHost() const { return m_trayHostDeadline.isActive(); }
    // How long the wait for a tray host runs from start: the setting, or kTrayHostWait.
    std::chrono::milliseconds TrayHostWait() const;
    void OnTrayClick(TrayClick click);
    // The player was started by the login autostart entry (--autostart): only then may its window
    // stay hidden in the tray at start, as it was left.
    void SetStartedAtLogin(bool atLogin) { m_startedAtLogin = atLogin; }
    bool MayStartHidden() const { return m_startedAtLogin && m_trayShown; }
    void OpenWebPage(const QString &url);
    int StartDatabaseUpdater();
    // On every start of playback while no report is known or under way.
    void RunUsageCheck();
    bool UsageReportInFlight() const { return m_hitInFlight || m_useInFlight; }

    // --- Sleep timer and wake-up alarm (CKestoCommandCentreWake.cpp) ---------------------------
    // Reads the alarm's settings and starts looking at the clock; once, at start.
    void StartWake();
    // The sleep timer and the alarm at work, made at first use.
    WakeControl &Wake();
    // 0: off. While it runs the main window's tool tip says when the player stops.
    void SetSleepTimer(int minutes);
    // Asks for the minutes ("Other...") and sets the timer.
    void AskSleepMinutes();
    bool AlarmRinging() const { return m_wake && m_wake->Ringing(); }
    void SnoozeAlarm();
    // Runs the alarm dialog; OK saves and applies what it returns.
    void RunAlarmDialog();
    // Saves the alarm's settings (the times before now count as handled) and applies them.
    void ApplyAlarm(const AlarmSettings &settings);
    // Rings now as the alarm will (the dialog's Test).
    void TestAlarm(const AlarmSettings &settings);
    // What the status line says first while the alarm rings ("Alarm 07:00"); empty otherwise.
    QString AlarmStatus() const;
    // The machine woke up: the alarm and the sleep timer look at the clock, and a station that
    // was playing reconnects at once instead of waiting for its stall watch.
    void OnMachineResumed();
    // Holding off the machine's sleep while playing (the option; on by default).
    void SetKeepAwake(bool keep);

    // --- State: user-interface thread unless marked ---------------------------------------------
    int SelectedPosition() const { return m_selectedPosition; }
    void SetSelectedPosition(int position);
    int PlayingPosition() const { return m_playingPosition.load(); }
    void SetPlayingPosition(int position) { m_playingPosition.store(position); }
    bool IsPlaying() const { return m_playing.load() != 0; }
    int PlayState() const { return m_playState.load(); }
    bool TrayShown() const { return m_trayShown; }
    void SetTrayShown(bool shown) { m_trayShown = shown; }
    const CSettingsStore &Settings() const { return m_settings; }

    // --- The community station directory (CKestoCommandCentreDirectory.cpp) ---------------------
    // Made on first use, with the servers of the setting "Directory Servers" when it is set.
    DirectoryClient &Directory();

Q_SIGNALS:
    // All on the user-interface thread.
    // The playing stream's title changed; empty: it names nothing.
    void StreamTitleChanged(const QString &title);
    // The play state changed, or the station it applies to.
    void PlayStateChanged(int state);
    // The station the last Play started could be opened (it plays, or soon will), or not.
    void PlayOpened(bool opened);
    // The selected position changed (0: none).
    void SelectionChanged(int position);
    // 0 (silent) to 100.
    void VolumeChanged(int volume);
    // A recording began or ended.
    void RecordingChanged(bool recording);

private:
    // The database key kept in the settings; empty when there is none.
    DatabaseKey KeptDatabaseKey() const;
    // Playback.
    void SetStreamTitle(const QString &title);
    void FailPlay(bool windowPart, const QString &name);
    // The open under way failed after Play had returned (the stream player's result).
    void FailOpen(std::int32_t result);
    int PlayStation(const CRadioSet &station, int startPosition, PlayStatusReceiver *requester);
    int OpenStation(const CRadioSet &station, int startPosition, PlayStatusReceiver *requester);
    void PlayPending();
    void Post(int status);
    void NotePlayState();
    // A user's start of a station from the directory counts there as a click; reconnects never
    // come through here.
    void NoteDirectoryPlay(const CRadioSet &station);
    // Selection.
    void ReselectAfterPlaylistChange();
    void StepSelection(int index);
    // Tray and usage reports.
    void WatchTrayHosts();
    void OnTrayHostAppeared();
    int AddTrayIcon();
    // Hands the tray icon what plays and when the sleep timer stops.
    void RefreshTrayToolTip();
    void OnUsageReportFinished(UsageKind kind, int delivered);
    // Sleep timer and alarm.
    void NoteUserCommand();
    void OnSleepChanged();
    void OnAlarmHandled(const QDateTime &occurrence, bool disable);
    void OnRingingChanged();

    std::unique_ptr<StreamControl> m_stream; // user-interface thread
    DesktopLauncher &m_launcher;
    const QString m_databasePath;
    StationDatabase m_database;
    StationAccess m_stations{m_database, [this] { m_playlistStale = true; }};
    std::future<std::unique_ptr<StationDatabase::Prepared>> m_preparedDatabase;
    CSettingsStore m_settings;
    PlayerParts m_parts;
    QWidget *m_dialogParent = nullptr; // not owned
    std::function<void()> m_quit;

    // User-interface thread.
    MainWindowView *m_main = nullptr;
    PlaylistView *m_playlist = nullptr;
    PlayStatusReceiver *m_requester = nullptr;
    QPointer<QObject> m_requesterObject;
    std::atomic<bool> m_hasRequester{false}; // read by OnPlayerStatus
    bool m_readerReady = false;
    // A play asked for while the stream player was still loading, carried out when it is there.
    struct PendingPlay {
        CRadioSet station;
        int startPosition = 0;
        PlayStatusReceiver *requester = nullptr;
        QPointer<QObject> requesterObject;
    };
    std::optional<PendingPlay> m_pendingPlay;
    bool m_trayShown = false;
    bool m_startedAtLogin = false;
    QTimer m_trayHostDeadline; // runs from start until a tray host comes or the wait is over
    bool m_playlistWasVisible = false;
    ScreenRect m_savedMainRect;
    int m_selectedPosition = 0;
    QString m_streamTitle;
    QString m_lastPlayFailure;
    QString m_addressName; // the opened address's name while it plays
    QString m_openingName; // the name of the station whose open is under way
    int m_volume = -1;     // the last volume set, -1 before the first
    int m_reportedState = kStateIdle;
    bool m_recording = false;         // as the stream player last said
    bool m_recordWhenPlaying = false; // --record on came while nothing played
    PlaylistModel m_playlistRows;
    bool m_playlistStale = false; // stations may have changed since m_playlistRows was read
    int m_hitKnown = 0;
    int m_hitInFlight = 0;
    int m_useKnown = 0;
    int m_useInFlight = 0;

    // Shared with the stream player's threads.
    std::atomic<int> m_playState{kStateIdle};
    std::atomic<int> m_playing{0};
    std::atomic<int> m_playingPosition{0};
    std::atomic<unsigned> m_playback{0}; // counts Play calls: titles of an older one are dropped
    // Set while a Play ends the playback before it: that one's stop reports are not the new
    // station's and reach nobody. Cleared by the new playback's first word or a user's Stop.
    std::atomic<bool> m_endingPrevious{false};

    // The network goes before the client, so no answer reaches a client that is gone.
    std::unique_ptr<DirectoryClient> m_directory;
    std::unique_ptr<DirectoryNetwork> m_directoryNetwork;
    // User-interface thread; the target before the control that drives it.
    std::unique_ptr<WakeTarget> m_wakeTarget;
    std::unique_ptr<WakeControl> m_wake;
    std::unique_ptr<SleepInhibitor> m_sleepInhibitor;
    std::unique_ptr<KeepAwake> m_keepAwake;
    bool m_ownCommand = false; // a Play of the player's own (a reconnect), not the user's

    // Declared last: they go first, the menu before the tray icon before the tray hosts' watcher
    // before the usage reporter.
    std::unique_ptr<UsageSender> m_usage;
    std::unique_ptr<TrayHostWatcher> m_trayHosts;
    std::unique_ptr<TrayIconControl> m_tray;
    std::unique_ptr<PopupMenu> m_menu;
};

} // namespace quarvel
