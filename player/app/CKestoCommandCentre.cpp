#include "CKestoCommandCentre.h"

#include "CTrayIcon.h"
#include "StartupSteps.h"
#include "StreamPlayerControl.h"
#include "UsageRules.h"

#include "platform/AppPaths.h"
#include "platform/DesktopLauncher.h"
#include "platform/MakerServer.h"
#include "platform/Messages.h"
#include "platform/SharedTexts.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QUrl>

#include <algorithm>

namespace quarvel {

namespace {
// The playlist window's height: the room made for it below the main window.
constexpr int kPlaylistHeight = 252;
} // namespace

CKestoCommandCentre::CKestoCommandCentre(std::unique_ptr<StreamControl> stream, DesktopLauncher &launcher,
                                         QString databasePath)
    : m_stream(stream ? std::move(stream) : std::make_unique<StreamPlayerControl>(this))
    , m_launcher(launcher)
    , m_databasePath(std::move(databasePath)) {}

CKestoCommandCentre::~CKestoCommandCentre() {
    m_database.Close();
    // Closing the stream joins the reader's thread, so no status arrives after this.
    m_stream->Close();
    m_stream.reset();
}

qint32 CKestoCommandCentre::RadioIdAtPosition(int position) const {
    return m_playlistRows.RadioIdAtRow(position - 1);
}

void CKestoCommandCentre::ReloadPlaylist() {
    m_playlistRows.Reload(m_database);
}

void CKestoCommandCentre::SetSelectedPosition(int position) {
    if (position == m_selectedPosition) {
        return;
    }
    m_selectedPosition = position;
    Q_EMIT SelectionChanged(position);
}

void CKestoCommandCentre::NotePlayState() {
    // Also after a change of station in the same state: listeners read the station again.
    m_reportedState = m_playState.load();
    Q_EMIT PlayStateChanged(m_reportedState);
}

int CKestoCommandCentre::Play(qint32 &stationId, PlayStatusReceiver *requester) {
    m_playState.store(kStateTuning);
    const int startPosition = m_selectedPosition;
    if (stationId == 0) {
        if (m_selectedPosition == 0) {
            FailPlay(false, {});
            return kNoStation;
        }
        stationId = RadioIdAtPosition(m_selectedPosition);
    }
    CRadioSet station;
    if (m_database.GetStation(stationId, station) != kDbSuccess) {
        FailPlay(false, {});
        return kNoStation;
    }
    m_addressName.clear();
    return PlayStation(station, startPosition, requester);
}

int CKestoCommandCentre::PlayAddress(const QString &address, const QString &name,
                                     PlayStatusReceiver *requester) {
    m_playState.store(kStateTuning);
    CRadioSet station;
    station.StreamURL = address.trimmed();
    if (station.StreamURL.isEmpty()) {
        FailPlay(false, {});
        return kNoStation;
    }
    station.StationName = name.trimmed().isEmpty() ? station.StreamURL : name.trimmed();
    m_addressName = station.StationName;
    // The address has no place on the playlist: nothing stays selected while it plays.
    SetSelectedPosition(0);
    if (m_playlist != nullptr) {
        m_playlist->SelectPosition(0);
        m_playlist->EnableEdit(false);
    }
    if (m_main != nullptr) {
        MainWindowView *main = m_main;
        QMetaObject::invokeMethod(
            this, [main] { main->OnSelectionChange(0); }, Qt::QueuedConnection);
    }
    return PlayStation(station, 0, requester);
}

QString CKestoCommandCentre::PlayingName() {
    const int position = m_playingPosition.load();
    if (position == 0 && !m_addressName.isEmpty()) {
        return m_addressName;
    }
    return StationNameAt(position);
}

int CKestoCommandCentre::PlayStation(const CRadioSet &station, int startPosition,
                                     PlayStatusReceiver *requester) {
    const bool windowPart = m_main != nullptr && requester == m_main;
    if (windowPart) {
        m_main->EnableControl(control::kPlayFull, false);
        m_main->EnableControl(control::kPlayMini, false);
        m_main->EnableControl(control::kStopFull, true);
        m_main->EnableControl(control::kStopMini, true);
        m_main->SetStatusText(text::kTuningTo + station.StationName + text::kPleaseWait + text::kStatusGap);
        m_main->RefreshPresets(0);
        if (m_playlist != nullptr) {
            m_playlist->EnableControl(control::kPlaylistRemove, false);
            m_playlist->EnableControl(control::kPlaylistUp, false);
            m_playlist->EnableControl(control::kPlaylistDown, false);
        }
    }

    if (m_main != nullptr) {
        SetVolume(100 - m_main->VolumePosition());
    }
    if (!m_readerReady) {
        m_readerReady = true;
        if (m_stream->Initialize() != 0) {
            m_readerReady = false;
            FailPlay(windowPart, station.StationName);
            return kPlaybackFailed;
        }
    }

    m_stream->Stop();
    m_playback.fetch_add(1);
    SetStreamTitle({});
    m_requester = requester;
    m_requesterObject = requester != nullptr ? requester->ReceiverObject() : nullptr;
    m_hasRequester.store(requester != nullptr);

    if (m_stream->Open(station.StreamURL) != 0) {
        m_playingPosition.store(0);
        FailPlay(windowPart, station.StationName);
        return kPlaybackFailed;
    }
    m_playing.store(1);
    m_playingPosition.store(startPosition);
    NotePlayState();
    return kCommandOk;
}

void CKestoCommandCentre::FailPlay(bool windowPart, const QString &name) {
    m_playState.store(kStateIdle);
    NotePlayState();
    if (!windowPart || name.isEmpty()) {
        return;
    }
    m_main->EnableControl(control::kPlayFull, true);
    m_main->EnableControl(control::kPlayMini, true);
    m_main->SetStatusText(text::kFailedToConnect + name + text::kStatusGap);
    m_main->RefreshPresets(1);
    if (m_playlist != nullptr) {
        m_playlist->EnableControl(control::kPlaylistRemove, true);
        m_playlist->EnableControl(control::kPlaylistUp, true);
        m_playlist->EnableControl(control::kPlaylistDown, true);
    }
}

int CKestoCommandCentre::Stop() {
    return m_stream->Stop() == 0 ? kCommandOk : kPlaybackFailed;
}

void CKestoCommandCentre::OnPlayerStatus(int *state) {
    // Reader or output thread: only atomics are touched here; the windows learn by a posted call.
    if (state == nullptr || !m_hasRequester.load()) {
        return;
    }
    const int value = *state;
    m_playState.store(value);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_playState.load() != m_reportedState) {
                NotePlayState();
            }
        },
        Qt::QueuedConnection);
    switch (value) {
    case kStateEnded:
        m_playing.store(0);
        m_playingPosition.store(0);
        Post(kPlayStatusEnded);
        break;
    case kStatePlaying:
        Post(kPlayStatusPlaying);
        // The usage check reads the settings: it runs on the user-interface thread.
        QMetaObject::invokeMethod(this, &CKestoCommandCentre::RunUsageCheck, Qt::QueuedConnection);
        break;
    case kStateIdle:
        m_playingPosition.store(0);
        m_playing.store(0);
        Post(kPlayStatusStopped);
        break;
    case kStateReconnecting:
        Post(kPlayStatusReconnecting);
        break;
    case kStateTuning:
        Post(kPlayStatusBuffering);
        break;
    default:
        break;
    }
}

void CKestoCommandCentre::OnStreamTitle(const QString &title) {
    // Reader thread: the title travels by value to the user-interface thread.
    QMetaObject::invokeMethod(
        this,
        [this, title, playback = m_playback.load()] {
            if (playback == m_playback.load()) { // not from a playback that has since ended
                SetStreamTitle(title);
            }
        },
        Qt::QueuedConnection);
}

void CKestoCommandCentre::SetStreamTitle(const QString &title) {
    if (title == m_streamTitle) {
        return;
    }
    m_streamTitle = title;
    Q_EMIT StreamTitleChanged(m_streamTitle);
    if (m_main != nullptr) {
        m_main->RedrawStatusText();
    }
}

void CKestoCommandCentre::Post(int status) {
    QMetaObject::invokeMethod(
        this,
        [this, status] {
            if (status == kPlayStatusEnded || status == kPlayStatusStopped) {
                SetStreamTitle({});
            }
            if (m_requester != nullptr && m_requesterObject != nullptr) {
                m_requester->OnPlayStatus(status);
            }
        },
        Qt::QueuedConnection);
}

int CKestoCommandCentre::SetVolume(int volume) {
    const int result = m_stream->SetVolume(volume);
    if (volume != m_volume) {
        m_volume = volume;
        Q_EMIT VolumeChanged(volume);
    }
    return result;
}

int CKestoCommandCentre::Volume() const {
    if (m_main != nullptr) {
        return 100 - m_main->VolumePosition();
    }
    return m_volume >= 0 ? m_volume : 100 - SettingDefaults::kVolume;
}

void CKestoCommandCentre::ChangeVolume(int volume) {
    volume = std::clamp(volume, 0, 100);
    if (m_main != nullptr) {
        m_main->SetVolumePosition(100 - volume); // the slider tells the stream
    } else {
        SetVolume(volume);
    }
}

void CKestoCommandCentre::PlaySelected() {
    if (m_selectedPosition == 0) {
        return;
    }
    const int state = m_playState.load();
    const bool busy = state == kStatePlaying || state == kStateTuning || state == kStateReconnecting;
    if (busy && IsPlaying() && m_playingPosition.load() == m_selectedPosition) {
        return; // already tuned to it: no reconnection
    }
    qint32 station = 0;
    Play(station, m_main);
}

void CKestoCommandCentre::NextStation() {
    if (m_selectedPosition != 0) {
        StepSelection(m_selectedPosition);
    }
}

void CKestoCommandCentre::PreviousStation() {
    if (m_selectedPosition != 0) {
        StepSelection(m_selectedPosition - 2);
    }
}

void CKestoCommandCentre::StepSelection(int index) {
    if (index < 0 || index >= m_playlistRows.RowCount()) {
        return; // no wrap-around at either end
    }
    const int position = index + 1;
    SetSelectedPosition(position);
    if (m_playlist != nullptr) {
        m_playlist->EnableControl(control::kPlaylistRemove, position != m_playingPosition.load());
        m_playlist->SelectPosition(position);
    }
    if (m_main != nullptr) {
        MainWindowView *main = m_main;
        QMetaObject::invokeMethod(
            this, [main, position] { main->OnSelectionChange(position); }, Qt::QueuedConnection);
        m_main->RedrawStatusText();
    }
}

bool CKestoCommandCentre::GoToPlayingStation() {
    if (!IsPlaying()) {
        return false;
    }
    SetSelectedPosition(m_playingPosition.load());
    if (m_playlist != nullptr) {
        m_playlist->SelectPosition(m_selectedPosition);
    }
    Post(kPlayStatusPlaying);
    return true;
}

void CKestoCommandCentre::EditSelectedStation() {
    if (m_selectedPosition == 0) {
        return;
    }
    if (m_hooks.editStation && m_hooks.editStation(RadioIdAtPosition(m_selectedPosition))) {
        ReloadPlaylist();
    }
    if (m_playlist != nullptr) {
        m_playlist->SelectPosition(m_selectedPosition);
    }
}

void CKestoCommandCentre::MoveSelectedStation(int delta) {
    const int selected = m_selectedPosition;
    const int target = selected + delta;
    if (selected < 1 || target < 1 || target > m_playlistRows.RowCount()) {
        return; // first row up, last row down: nothing to do
    }
    PlaylistEntries entries;
    if (m_database.LoadPlaylist(entries) == kDbSuccess && selected <= entries.size() &&
        target <= entries.size()) {
        std::swap(entries[selected - 1].RadioID, entries[target - 1].RadioID);
        m_database.SavePlaylist(entries);
    }
    ReloadPlaylist();

    SetSelectedPosition(target);
    if (IsPlaying()) {
        const int playing = m_playingPosition.load();
        if (playing == target) {
            m_playingPosition.store(selected);
        } else if (playing == selected) {
            m_playingPosition.store(target);
        }
    }
    if (m_playlist != nullptr) {
        m_playlist->SelectPosition(target);
    }
    if (m_main != nullptr) {
        m_main->RefreshPresets(1);
    }
}

void CKestoCommandCentre::RemoveSelectedStation() {
    if (m_selectedPosition == 0) {
        return;
    }
    const qint32 radioId = RadioIdAtPosition(m_selectedPosition);
    CRadioSet station;
    if (m_database.GetStation(radioId, station) == kDbSuccess && station.RadioID == radioId) {
        station.Playlist = 0;
        m_database.UpdateStation(station);
    }
    m_database.RemovePlaylistEntry(radioId);
    PlaylistEntries entries;
    if (m_database.LoadPlaylist(entries) == kDbSuccess) {
        m_database.SavePlaylist(quarvel::RenumberPlaylist(entries));
    }
    if (m_playingPosition.load() >= m_selectedPosition) {
        m_playingPosition.store(m_playingPosition.load() - 1);
    }
    ReloadPlaylist();
    ReselectAfterPlaylistChange();
}

void CKestoCommandCentre::ReselectAfterPlaylistChange() {
    if (IsPlaying()) {
        SetSelectedPosition(m_playingPosition.load());
        if (m_playlist != nullptr) {
            m_playlist->SelectPosition(m_selectedPosition);
            m_playlist->EnableEdit(true);
            m_playlist->EnableControl(control::kPlaylistRemove, false);
        }
    } else {
        SetSelectedPosition(0);
        if (m_playlist != nullptr) {
            m_playlist->EnableEdit(false);
        }
    }
    if (m_main != nullptr) {
        MainWindowView *main = m_main;
        const int position = m_selectedPosition;
        QMetaObject::invokeMethod(
            this, [main, position] { main->OnSelectionChange(position); }, Qt::QueuedConnection);
        m_main->RefreshPresets(1);
        m_main->RedrawStatusText();
    }
}

void CKestoCommandCentre::OpenStationFinder() {
    // The finder guards the station that plays, which is not always the selected one; and its
    // playlist changes can move that station, so its position is looked up again afterwards.
    const qint32 playingId = IsPlaying() ? RadioIdAtPosition(m_playingPosition.load()) : 0;
    if (m_hooks.findStations) {
        m_hooks.findStations(playingId);
    }
    ReloadPlaylist();
    if (playingId != 0 && IsPlaying()) {
        const int row = m_playlistRows.RowOfRadioId(playingId);
        if (row >= 0) {
            m_playingPosition.store(row + 1);
        }
    }
    ReselectAfterPlaylistChange();
}

void CKestoCommandCentre::RefreshAfterPlaylistChange() {
    // Imports only append: the playing station keeps its position.
    ReloadPlaylist();
    ReselectAfterPlaylistChange();
}

void CKestoCommandCentre::OpenAddress(const QString &address) {
    if (m_fileHooks.openAddress) {
        m_fileHooks.openAddress(address);
    }
}

void CKestoCommandCentre::ShowPlaylist(bool show) {
    if (m_playlist == nullptr) {
        return;
    }
    if (show) {
        // Make room below the main window for a playlist docked under it.
        if (m_main != nullptr && m_playlist->IsBottomBinded() != 0) {
            const ScreenRect extent = m_main->ShapeRect();
            const int newTop = extent.top + (m_main->UsableBottom() - extent.bottom) - kPlaylistHeight;
            if (extent.top >= newTop) {
                const ScreenRect window = m_main->WindowRect();
                const int dy = newTop - extent.top;
                m_main->MoveTo(QPoint(window.left, window.top + dy));
                m_playlist->MoveTo(QPoint(m_playlist->WindowRect().left, extent.bottom + dy));
            }
        }
        m_playlist->ShowWindow(true);
    } else {
        m_playlist->ShowWindow(false);
    }
    if (m_main != nullptr) {
        m_main->TakeFocus();
    }
}

void CKestoCommandCentre::MoveDockedPlaylist(const QPoint &oldPoint, const QPoint &newPoint, int bottomOnly) {
    if (m_playlist == nullptr || m_playlist->IsBinded() == 0 ||
        (bottomOnly != 0 && m_playlist->IsBottomBinded() == 0)) {
        return;
    }
    const ScreenRect rect = m_playlist->WindowRect();
    const QPoint offset = newPoint - oldPoint;
    m_playlist->MoveTo(QPoint(rect.left, rect.top) + offset);
}

void CKestoCommandCentre::ShowMainWindow(int show) {
    if (m_main == nullptr) {
        return;
    }
    if (show != 0) {
        if (m_playlistWasVisible) {
            ShowPlaylist(true);
        }
        m_main->ShowWindow(true);
        m_main->TakeFocus();
        return;
    }
    m_playlistWasVisible = m_playlist != nullptr && m_playlist->IsShown();
    if (m_playlistWasVisible) {
        m_playlist->ShowWindow(false);
    }
    m_main->ShowWindow(false);
}

void CKestoCommandCentre::RaiseMainWindow() {
    if (m_main == nullptr) {
        return;
    }
    if (!m_main->IsShown()) {
        ShowMainWindow(1);
    }
    if (m_main->IsMinimised()) {
        MinimiseMainWindow(0);
    }
    m_main->TakeFocus();
}

void CKestoCommandCentre::MinimiseMainWindow(int flag) {
    if (m_main == nullptr) {
        return;
    }
    if (flag != 0) {
        m_savedMainRect = m_main->WindowRect();
        m_playlistWasVisible = m_playlist != nullptr && m_playlist->IsShown();
        m_main->Minimise(true);
    } else {
        m_main->Minimise(false);
    }
}

void CKestoCommandCentre::ShowPopupMenu(int fromTray) {
    if (!m_menu && m_desktop.makeMenu) {
        m_menu = m_desktop.makeMenu();
        if (!m_menu) {
            Messages::Inform(text::kInsufficientOfMemory);
            return;
        }
    }
    if (m_menu) {
        m_menu->DisplaySystemMenu(fromTray);
    }
}

void CKestoCommandCentre::ExitPlayer(int force) {
    if (m_trayShown && force == 0) {
        ShowMainWindow(0); // playback goes on from the tray
        return;
    }
    m_stream->Stop();
    if (m_main != nullptr) {
        const bool playlistShown = m_playlist != nullptr && m_playlist->IsShown();
        m_settings.WritePLVisible(playlistShown ? 1 : (m_playlistWasVisible ? 1 : 0));
        m_settings.WritePlayerRect(m_main->IsMinimised() ? m_savedMainRect : m_main->WindowRect());
        m_settings.WriteShowQuarvel(m_main->IsShown() ? 1 : 0);
        m_settings.WriteIsMini(m_main->IsMini());
        m_settings.WriteCurrentPlaylistId(m_selectedPosition);
        m_settings.WriteVolume(m_main->VolumePosition());
    }
    if (m_hooks.quit) {
        m_hooks.quit();
    }
}

void CKestoCommandCentre::OpenWebPage(const QString &url) {
    if (!m_launcher.OpenUrl(QUrl::fromUserInput(url))) {
        Messages::Inform(text::kNoBrowser);
    }
}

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

void CKestoCommandCentre::PrepareDatabase() {
    m_preparedDatabase =
        std::async(std::launch::async, [path = m_databasePath] { return StationDatabase::Prepare(path); });
}

DatabaseResult CKestoCommandCentre::OpenDatabase() {
    const DatabaseResult result = m_preparedDatabase.valid() ? m_database.Open(m_preparedDatabase.get())
                                                             : m_database.Open(m_databasePath);
    if (result == kDbSuccess) {
        ReloadPlaylist();
    } else {
        m_playlistRows.Clear();
    }
    return result;
}

DatabaseResult CKestoCommandCentre::CloseDatabase() {
    m_playlistRows.Clear(); // a closed database has no playlist
    return m_database.Close();
}

QString CKestoCommandCentre::StationNameAt(int position) {
    CRadioSet station;
    m_database.GetStation(RadioIdAtPosition(position), station);
    return station.StationName;
}

void CKestoCommandCentre::SetUpTray() {
    if (LoadTraySetting(m_settings) != 0) {
        return; // the icon is disabled
    }
    if (AddTrayIcon() == 1) {
        m_trayShown = true;
    } else {
        // Without a tray the player behaves as with the icon disabled: closing it ends it.
        Messages::Inform(text::kTrayIconFailed);
    }
}

// --- Pop-up menu, options, tray icon and usage reports ------------------------------------------

int CKestoCommandCentre::AddTrayIcon() {
    if (!m_tray) {
        auto clicked = [this](TrayClick click) { OnTrayClick(click); };
        m_tray = m_desktop.makeTray ? m_desktop.makeTray(clicked) : std::make_unique<CTrayIcon>(clicked);
    }
    return m_tray ? m_tray->AddIcon() : 0;
}

void CKestoCommandCentre::OnTrayClick(TrayClick click) {
    if (click == TrayClick::Right) {
        ShowPopupMenu(1);
        return;
    }
    RaiseMainWindow();
}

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
    return inputs;
}

void CKestoCommandCentre::OnMenuCommand(int commandId, int fromTray) {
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
        if (m_desktop.showAbout) {
            m_desktop.showAbout();
        }
        break;
    case menu::kOpenAddress:
    case menu::kImportPlaylist:
    case menu::kExportPlaylist:
    case menu::kImportStationList:
        if (m_fileHooks.runFileCommand) {
            m_fileHooks.runFileCommand(commandId);
        }
        break;
    case menu::kExit:
        ExitPlayer(fromTray);
        return;
    default:
        return;
    }
    if (m_main != nullptr) {
        m_main->TakeFocus();
    }
}

int CKestoCommandCentre::ApplyAlwaysOnTop(int value) {
    const int written = m_settings.WriteAlwaysOnTop(value);
    if (m_main != nullptr && !m_main->SetTopmost(value != 0)) {
        return kTopmostWindowFailed;
    }
    return written == 1 ? kCommandOk : kTopmostSaveFailed;
}

OptionsChoice CKestoCommandCentre::LoadOptions() const {
    OptionsChoice choice;
    choice.trayDisabled = 0;
    m_settings.ReadTrayIcon(choice.trayDisabled);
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
    return choice;
}

void CKestoCommandCentre::RunOptions() {
    OptionsChoice choice = LoadOptions();
    if (!m_desktop.runOptionsDialog || !m_desktop.runOptionsDialog(choice)) {
        return; // Cancel changes nothing
    }
    ApplyOptions(choice);
}

void CKestoCommandCentre::ApplyOptions(const OptionsChoice &choice) {
    if (choice.trayDisabled != 0 && m_trayShown) {
        if (m_tray && m_tray->RemoveIcon() == 1) {
            m_trayShown = false;
        }
    } else if (choice.trayDisabled == 0 && !m_trayShown) {
        if (AddTrayIcon() == 1) {
            m_trayShown = true;
        }
    }
    bool saved = m_settings.WriteTrayIcon(choice.trayDisabled) == 1;

    // A failed topmost change of the window alone is not a failed save; a failed write is.
    saved = m_settings.WriteAlwaysOnTop(choice.alwaysOnTop) == 1 && saved;
    if (m_main != nullptr) {
        m_main->SetTopmost(choice.alwaysOnTop != 0);
    }

    if (choice.startAtLogin != 0) {
        saved = m_settings.WriteRunAtLogon(QCoreApplication::applicationFilePath()) == 1 && saved;
    } else {
        QString entry;
        if (m_settings.ReadRunAtLogon(entry) == 1) {
            saved = m_settings.DeleteRunAtLogon() == 1 && saved; // a missing entry is already saved
        }
    }
    saved = m_settings.WriteUsageReports(choice.usageReports) == 1 && saved;
    if (!saved) {
        Messages::Inform(text::kOptionsSaveFailed);
    }

    // The player lives hidden in the tray and the tray is going: end it, to come back shown. The
    // exit saves the window as hidden, so "Show Quarvel" is written once it has.
    if (choice.trayDisabled != 0 && m_main != nullptr && !m_main->IsShown()) {
        ExitPlayer(1);
        m_settings.WriteShowQuarvel(1);
    }
}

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
    if (!m_usage && m_desktop.makeUsageSender) {
        m_usage = m_desktop.makeUsageSender();
    }
    const UsageKind kind = decision.send == UsageSend::Hit ? UsageKind::Hit : UsageKind::UseReport;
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
