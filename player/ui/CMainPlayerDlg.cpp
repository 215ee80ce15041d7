#include "CMainPlayerDlg.h"

#include "CPlaylistDlg.h"
#include "SkinWindowPlacement.h"
#include "StatusTextRules.h"

#include "platform/SharedTexts.h"
#include "player/app/CKestoCommandCentre.h"
#include "player/app/StartupTrace.h"
#include "player/skin/CScrollText.h"
#include "player/skin/CSkinButton.h"
#include "player/skin/CSkinSlider.h"
#include "player/skin/SkinResources.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QWindow>

namespace quarvel {

namespace {

enum class Layout { Full, Mini, Both };

struct ButtonPlace {
    int id;
    const char *name;
    Layout layout;
    std::array<int, 4> bitmaps; // normal, hover, pressed, disabled
    QPoint fullPosition;
    QPoint miniPosition;
    const QString *toolTip;
};

// In creation order: presets, full-view transport, mini-bar transport, then the frame buttons.
const std::array<ButtonPlace, 22> &ButtonTable() {
    static const std::array<ButtonPlace, 22> table{{
        {1501, "Preset1", Layout::Full, {133, 135, 136, 137}, {42, 84}, {}, &text::kTipPresetOne},
        {1502, "Preset2", Layout::Full, {133, 135, 136, 137}, {63, 84}, {}, &text::kTipPresetTwo},
        {1503, "Preset3", Layout::Full, {133, 135, 136, 137}, {83, 84}, {}, &text::kTipPresetThree},
        {1504, "Preset4", Layout::Full, {133, 135, 136, 137}, {105, 84}, {}, &text::kTipPresetFour},
        {1505, "Preset5", Layout::Full, {133, 135, 136, 137}, {125, 84}, {}, &text::kTipPresetFive},
        {1506, "Preset6", Layout::Full, {133, 135, 136, 137}, {146, 84}, {}, &text::kTipPresetSix},
        {1551, "Play", Layout::Full, {138, 139, 140, 141}, {166, 76}, {}, &text::kTipPlay},
        {1552, "Stop", Layout::Full, {146, 147, 148, 149}, {195, 76}, {}, &text::kTipStop},
        {1553, "Info", Layout::Full, {150, 151, 152, 153}, {225, 76}, {}, &text::kTipInfo},
        {1554, "Open", Layout::Full, {154, 155, 156, 157}, {253, 76}, {}, &text::kTipOpenPlaylist},
        {1555, "Prev", Layout::Full, {158, 159, 160, 161}, {11, 11}, {}, &text::kTipPrevious},
        {1556, "Next", Layout::Full, {162, 163, 164, 165}, {60, 11}, {}, &text::kTipNext},
        {1557, "Center", Layout::Full, {224, 223, 222, 221}, {44, 4}, {}, &text::kTipCenter},
        {1561, "Play", Layout::Mini, {185, 185, 185, 185}, {}, {180, 6}, &text::kTipPlay},
        {1562, "Stop", Layout::Mini, {186, 186, 186, 186}, {}, {195, 6}, &text::kTipStop},
        {1563, "Prev", Layout::Mini, {188, 188, 188, 188}, {}, {210, 6}, &text::kTipPrevious},
        {1564, "Next", Layout::Mini, {187, 187, 187, 187}, {}, {225, 6}, &text::kTipNext},
        {1601, "Menu", Layout::Both, {169, 170, 171, 172}, {5, 6}, {6, 6}, &text::kTipMenu},
        {1605, "Exit", Layout::Both, {173, 174, 175, 176}, {283, 6}, {285, 6}, &text::kTipExit},
        {1602, "Mini", Layout::Both, {177, 178, 179, 180}, {261, 6}, {261, 6}, &text::kTipMinimize},
        {1603, "Minibar", Layout::Full, {181, 182, 183, 184}, {272, 6}, {}, &text::kTipMinibar},
        {1604, "MainDlg", Layout::Mini, {181, 182, 183, 184}, {}, {273, 6}, &text::kTipMainView},
    }};
    return table;
}

// Buttons are keyed by pure red (0x0000FF as the bitmaps' colour reference).
constexpr QRgb kButtonKey = 0xFFFF0000;
// Status line: text 0xFFF0F0 and background 0 as colour references (blue, green, red).
constexpr QRgb kStatusTextColour = 0xFFF0F0FF;
constexpr QRgb kStatusBackground = 0xFF000000;
constexpr QRect kFullStatusRect{22, 40, 252, 23};
constexpr QRect kMiniStatusRect{71, 2, 107, 12};
constexpr int kFullStatusPeriod = 40;
constexpr int kMiniStatusPeriod = 70;
constexpr QRect kVolumeRect{279, 18, 20, 72};
constexpr int kVolumeBackground = 211;
constexpr QRgb kThumbColour = 0xFF999999;
constexpr QRgb kSelectionColour = 0xFF4040FF;
constexpr QRgb kChannelColour = 0xFFC4C4FF;
constexpr int kPlaylistHeight = 252;
constexpr int kMiniTrigger = 107;
constexpr int kLayoutShift = 86;

// End-to-end tests read the status line from the file this variable names, one text per line.
void LogStatusForTests(const QString &text) {
    static const QString path = qEnvironmentVariable("QUARVEL_STATUS_LOG");
    if (path.isEmpty()) {
        return;
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        file.write(text.trimmed().toUtf8() + '\n');
    }
}

} // namespace

CMainPlayerDlg::CMainPlayerDlg(CKestoCommandCentre &commandCentre, std::function<void(int)> exitPlayer)
    : CSkinDialog(kTemplateId)
    , m_commandCentre(commandCentre)
    , m_exitPlayer(std::move(exitPlayer)) {
    setObjectName(QStringLiteral("MainPlayerDlg"));
    setAcceptDrops(true);
}

CMainPlayerDlg::~CMainPlayerDlg() {
    m_commandCentre.AttachMainWindow(nullptr);
    delete m_playlist; // saves its place and docking while the database is still open
    m_playlist = nullptr;
    m_commandCentre.AttachPlaylist(nullptr);
    m_commandCentre.CloseDatabase();
}

bool CMainPlayerDlg::Initialise() {
    setWindowIcon(skin::ProgramIcon());
    setWindowTitle(text::kProductName);
    SetSkin(skin::kIdFullBackground);
    if (!CreateButtons()) {
        return false;
    }
    StartupTrace().Mark("skin and buttons");

    const CSettingsStore &settings = m_commandCentre.Settings();
    int volume = SettingDefaults::kVolume;
    settings.ReadVolume(volume);
    m_volume = new CSkinSlider(this);
    m_volume->setProperty("controlId", control::kVolumeSlider);
    m_volume->setAccessibleName(text::kVolumeName);
    m_volume->setGeometry(kVolumeRect);
    m_volume->SetBackground(kVolumeBackground);
    m_volume->setRange(0, 100);
    m_volume->setTickInterval(10);
    m_volume->setValue(volume);
    m_volume->SetThumbColour(kThumbColour);
    m_volume->SetSelectionColour(kSelectionColour);
    m_volume->SetChannelColour(kChannelColour);
    connect(m_volume, &QSlider::valueChanged, this,
            [this](int position) { m_commandCentre.SetVolume(100 - position); });

    m_largeFont = QFont(text::kStatusFontFamily);
    m_largeFont.setPointSizeF(14.0);
    m_smallFont = QFont(text::kStatusFontFamily);
    m_smallFont.setPointSizeF(8.0);
    m_status = new CScrollText(this);
    m_status->setProperty("controlId", control::kStatusText);
    m_status->setObjectName(QStringLiteral("StatusText"));

    int isMini = SettingDefaults::kIsMini;
    settings.ReadIsMini(isMini);
    if (isMini == 1) {
        SwitchToMiniBar();
    } else {
        SwitchToFullView();
    }

    SetStoppedState();
    EnableControl(control::kInfo, false);
    EnableControl(control::kPlayFull, false);
    EnableControl(control::kPlayMini, false);

    const QPoint defaults(SettingDefaults::kPlayerLeft, SettingDefaults::kPlayerTop);
    ScreenRect stored;
    PlaceSavedWindow(*this, settings.ReadPlayerRect(stored) == 1 ? QPoint(stored.left, stored.top) : defaults,
                     defaults);
    ApplyAlwaysOnTop();

    StartupTrace().Mark("status line, slider and layout");
    // While the database key is still being derived on the worker (see CPlayerApp): the native
    // window, so that showing it later only maps it, and the playlist window, whose list shows the
    // playlist model once the database has filled it.
    winId();
    m_playlist = new CPlaylistDlg(m_commandCentre, this);
    if (!m_playlist->Initialise()) {
        return false;
    }
    StartupTrace().Mark("native window and playlist window");
    if (m_commandCentre.OpenDatabase() != kDbSuccess) {
        return false;
    }
    StartupTrace().Mark("station database open");
    m_commandCentre.AttachMainWindow(this);
    m_commandCentre.AttachPlaylist(m_playlist);

    RefreshPresets(1);
    EnableControl(control::kCenter, false);

    int selected = SettingDefaults::kCurrentPlaylistId;
    settings.ReadCurrentPlaylistId(selected);
    m_commandCentre.SetSelectedPosition(selected);
    if (selected != 0) {
        EnableControl(control::kPlayFull, true);
        EnableControl(control::kPlayMini, true);
        EnableControl(control::kInfo, true);
        BuildStatusText(selected);
        m_playlist->SelectPosition(selected);
    } else {
        BuildStatusText(0);
    }

    StartupTrace().Mark("presets and status text");
    int showQuarvel = SettingDefaults::kShowQuarvel;
    const bool showKnown = settings.ReadShowQuarvel(showQuarvel) == 1;
    if (!showKnown || showQuarvel != 0) {
        show();
        int playlistVisible = SettingDefaults::kPLVisible;
        if (settings.ReadPLVisible(playlistVisible) == 1 && playlistVisible != 0) {
            m_commandCentre.ShowPlaylist(true);
        }
    } else if (!m_commandCentre.TrayShown()) {
        show();
        settings.WriteShowQuarvel(1);
    }
    return true;
}

bool CMainPlayerDlg::CreateButtons() {
    for (const ButtonPlace &place : ButtonTable()) {
        auto *button = new CSkinButton(this);
        if (!button->CreateSkinButton(QString::fromLatin1(place.name), place.bitmaps[0], place.bitmaps[1],
                                      place.bitmaps[2], place.bitmaps[3], kButtonKey, this, place.id)) {
            delete button;
            return false;
        }
        button->SetToolTipText(*place.toolTip, true);
        connect(button, &CSkinButton::Command, this, &CMainPlayerDlg::OnCommand);
        m_buttons.insert(place.id, button);
    }
    return true;
}

void CMainPlayerDlg::OnCommand(int controlId) {
    if (controlId >= control::kPreset1 && controlId < control::kPreset1 + 6) {
        OnPreset(controlId - control::kPreset1 + 1);
        return;
    }
    switch (controlId) {
    case control::kPlayFull:
    case control::kPlayMini:
        if (m_commandCentre.SelectedPosition() != 0) {
            qint32 station = 0;
            m_commandCentre.Play(station, this);
        }
        break;
    case control::kStopFull:
    case control::kStopMini:
        m_commandCentre.Stop();
        break;
    case control::kInfo:
        m_commandCentre.EditSelectedStation();
        break;
    case control::kOpen:
        m_commandCentre.ShowPlaylist(!(m_playlist != nullptr && m_playlist->isVisible()));
        break;
    case control::kPrevFull:
    case control::kPrevMini:
        m_commandCentre.PreviousStation();
        break;
    case control::kNextFull:
    case control::kNextMini:
        m_commandCentre.NextStation();
        break;
    case control::kCenter:
        m_commandCentre.GoToPlayingStation();
        break;
    case control::kMenu:
        m_commandCentre.ShowPopupMenu(0);
        break;
    case control::kMinimize:
        m_commandCentre.MinimiseMainWindow(1);
        break;
    case control::kMinibar:
        SwitchToMiniBar();
        break;
    case control::kMainView:
        SwitchToFullView();
        break;
    case control::kExit:
        m_exitPlayer(0);
        break;
    default:
        break;
    }
}

void CMainPlayerDlg::OnPreset(int number) {
    qint32 station = m_commandCentre.RadioIdAtPosition(number);
    if (station == 0) {
        return;
    }
    m_commandCentre.SetSelectedPosition(number);
    if (m_playlist != nullptr) {
        m_playlist->SelectPosition(number);
    }
    if (!m_commandCentre.IsPlaying()) {
        m_commandCentre.Play(station, this);
    } else if (m_commandCentre.PlayingPosition() == number) {
        BuildStatusText(number); // already tuned to it: no reconnection
    } else {
        m_commandCentre.Stop();
        m_commandCentre.Play(station, this);
    }
}

namespace {
// The address a drop carries: the first URL (a local file as its path), else the text.
QString DroppedAddress(const QMimeData *data) {
    if (data == nullptr) {
        return {};
    }
    if (data->hasUrls() && !data->urls().isEmpty()) {
        const QUrl url = data->urls().constFirst();
        return url.isLocalFile() ? url.toLocalFile() : url.toString();
    }
    return data->hasText() ? data->text().trimmed().section(QLatin1Char('\n'), 0, 0).trimmed() : QString();
}
} // namespace

void CMainPlayerDlg::dragEnterEvent(QDragEnterEvent *event) {
    if (!DroppedAddress(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void CMainPlayerDlg::dropEvent(QDropEvent *event) {
    const QString address = DroppedAddress(event->mimeData());
    if (address.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // The dialogs it may open must not run inside the drop's own event handling.
    QMetaObject::invokeMethod(
        this, [this, address] { m_commandCentre.OpenAddress(address); }, Qt::QueuedConnection);
}

void CMainPlayerDlg::BuildStatusText(int position) {
    PlaybackSnapshot state;
    state.selectedPosition = position;
    state.connecting =
        m_commandCentre.PlayState() == kStateTuning || m_commandCentre.PlayState() == kStateReconnecting;
    state.playing = m_commandCentre.IsPlaying();
    state.playingPosition = m_commandCentre.PlayingPosition();
    state.streamTitle = m_commandCentre.StreamTitle();
    if (state.playingPosition == 0) {
        state.addressName = m_commandCentre.PlayingName();
    }
    const QString name = position != 0 ? m_commandCentre.StationNameAt(position) : QString();
    if (const std::optional<QString> status = StatusTextFor(state, name)) {
        SetStatusText(*status);
    }
}

void CMainPlayerDlg::SetStatusText(const QString &text) {
    m_statusText = text;
    LogStatusForTests(text);
    if (m_status != nullptr) {
        m_status->SetText(text);
        if (!m_status->IsRunning()) {
            m_status->Start();
        }
    }
}

void CMainPlayerDlg::RedrawStatusText() {
    BuildStatusText(m_commandCentre.SelectedPosition());
}

void CMainPlayerDlg::SetPlayingState() {
    EnableControl(control::kPlayFull, false);
    EnableControl(control::kPlayMini, false);
    EnableControl(control::kStopFull, true);
    EnableControl(control::kStopMini, true);
}

void CMainPlayerDlg::SetStoppedState() {
    EnableControl(control::kPlayFull, true);
    EnableControl(control::kPlayMini, true);
    EnableControl(control::kStopFull, false);
    EnableControl(control::kStopMini, false);
}

void CMainPlayerDlg::OnPlayStatus(int status) {
    const int selected = m_commandCentre.SelectedPosition();
    switch (status) {
    case kPlayStatusPlaying:
        BuildStatusText(selected);
        EnableControl(control::kCenter, true);
        SetPlayingState();
        if (selected != m_commandCentre.PlayingPosition()) {
            EnableControl(control::kPlayFull, true);
        }
        RefreshPresets(1);
        break;
    case kPlayStatusBuffering:
    case kPlayStatusReconnecting: {
        const QString name = m_commandCentre.PlayingName();
        const QString text = status == kPlayStatusBuffering
                                 ? text::kBuffering + name + text::kPleaseWait + text::kStatusGap
                                 : text::kReconnectingTo + name + text::kReconnectingEnd + text::kStatusGap;
        m_statusText = text;
        LogStatusForTests(text);
        if (m_status != nullptr) {
            m_status->SetText(text);
        }
        SetPlayingState();
        if (status == kPlayStatusBuffering) {
            EnableControl(control::kCenter, false);
            RefreshPresets(0);
        } else {
            RefreshPresets(1); // an outage may last: another station can be chosen meanwhile
        }
        break;
    }
    case kPlayStatusStopped:
        BuildStatusText(selected);
        EnableControl(control::kCenter, false);
        SetStoppedState();
        break;
    default:
        break; // the end of a file is shown by the stopped state that follows, if any
    }
}

void CMainPlayerDlg::OnSelectionChange(int position) {
    m_commandCentre.SetSelectedPosition(position);
    if (position == 0) {
        EnableControl(control::kPlayFull, false);
        EnableControl(control::kPlayMini, false);
        EnableControl(control::kInfo, false);
        return;
    }
    if (m_commandCentre.IsPlaying()) {
        SetPlayingState();
        const bool other = position != m_commandCentre.PlayingPosition();
        EnableControl(control::kPlayFull, other);
        EnableControl(control::kPlayMini, other);
    } else {
        SetStoppedState();
    }
    if (m_commandCentre.PlayState() == kStateTuning) {
        EnableControl(control::kPlayFull, false);
        EnableControl(control::kPlayMini, false);
        EnableControl(control::kStopFull, true);
        EnableControl(control::kStopMini, true);
    }
    EnableControl(control::kInfo, true);
}

void CMainPlayerDlg::EnableControl(int controlId, bool enable) {
    if (CSkinButton *button = m_buttons.value(controlId)) {
        button->setEnabled(enable);
    }
}

int CMainPlayerDlg::VolumePosition() const {
    return m_volume != nullptr ? m_volume->value() : SettingDefaults::kVolume;
}

void CMainPlayerDlg::SetVolumePosition(int position) {
    if (m_volume != nullptr) {
        m_volume->setValue(position);
    }
}

void CMainPlayerDlg::RefreshPresets(int flag) {
    if (flag == 0) {
        for (int n = 0; n < 6; ++n) {
            EnableControl(control::kPreset1 + n, false);
        }
        return;
    }
    const PlaylistModel &playlist = m_commandCentre.PlaylistRows();
    if (playlist.RowCount() == 0) {
        return;
    }
    for (int n = 1; n <= 6; ++n) {
        CSkinButton *preset = m_buttons.value(control::kPreset1 + n - 1);
        if (preset == nullptr) {
            continue;
        }
        if (n > playlist.RowCount()) {
            preset->setEnabled(false); // its tool tip keeps its last text
            continue;
        }
        preset->setEnabled(true);
        preset->SetToolTipText(playlist.NameAtRow(n - 1), true);
    }
}

void CMainPlayerDlg::SwitchToMiniBar() {
    SetSkin(skin::kIdMiniBackground);
    for (const ButtonPlace &place : ButtonTable()) {
        CSkinButton *button = m_buttons.value(place.id);
        if (button == nullptr) {
            continue;
        }
        if (place.layout == Layout::Full) {
            button->hide();
        } else {
            button->move(place.miniPosition);
            button->show();
        }
    }
    const int reserve = PlaylistDockedBelowAndShown() ? kPlaylistHeight : 0;
    const QPoint kept = KeepAboveBottom(ShapeRect(), UsableBottom(), kMiniTrigger, reserve);
    const ScreenRect shape = ShapeRect();
    if (kept.y() != shape.top) {
        move(x(), y() + kept.y() - shape.top);
    }
    if (m_status != nullptr) {
        m_status->setGeometry(kMiniStatusRect);
        m_status->SetFont(m_smallFont);
        m_status->SetPeriod(kMiniStatusPeriod);
        m_status->SetBackgroundColour(kStatusBackground);
        m_status->SetTextColour(kStatusTextColour);
        m_status->Stop();
        m_status->Start();
    }
    if (m_volume != nullptr) {
        m_volume->hide(); // outside the mini bar's outline
    }
    update();
    m_isMini = 1;
    m_commandCentre.MoveDockedPlaylist(QPoint(0, 0), QPoint(0, -kLayoutShift), 1);
}

void CMainPlayerDlg::SwitchToFullView() {
    const bool wasMini = m_isMini == 1;
    SetSkin(skin::kIdFullBackground);
    for (const ButtonPlace &place : ButtonTable()) {
        CSkinButton *button = m_buttons.value(place.id);
        if (button == nullptr) {
            continue;
        }
        if (place.layout == Layout::Mini) {
            button->hide();
        } else {
            button->move(place.fullPosition);
            button->show();
        }
    }
    const int reserve = PlaylistDockedBelowAndShown() ? kPlaylistHeight : 0;
    const ScreenRect shape = ShapeRect();
    const QPoint kept = KeepAboveBottom(shape, UsableBottom(), shape.bottom - shape.top, reserve);
    if (kept.y() != shape.top) {
        move(x(), y() + kept.y() - shape.top);
    }
    if (m_status != nullptr) {
        m_status->setGeometry(kFullStatusRect);
        m_status->SetFont(m_largeFont);
        m_status->SetPeriod(kFullStatusPeriod);
        m_status->SetBackgroundColour(kStatusBackground);
        m_status->SetTextColour(kStatusTextColour);
        m_status->Stop();
        m_status->Start();
    }
    if (m_volume != nullptr) {
        m_volume->show();
    }
    update();
    m_isMini = 0;
    if (wasMini) {
        m_commandCentre.MoveDockedPlaylist(QPoint(0, 0), QPoint(0, kLayoutShift), 1);
    }
}

bool CMainPlayerDlg::PlaylistDockedBelowAndShown() const {
    return m_playlist != nullptr && m_playlist->isVisible() && m_playlist->IsBottomBinded() != 0;
}

ScreenRect CMainPlayerDlg::WindowRect() const {
    return WindowRectOf(*this);
}

ScreenRect CMainPlayerDlg::ShapeRect() const {
    return ShapeRectOf(*this);
}

void CMainPlayerDlg::MoveTo(const QPoint &topLeft) {
    move(topLeft);
}

void CMainPlayerDlg::ShowWindow(bool show) {
    setVisible(show);
}

void CMainPlayerDlg::Minimise(bool minimise) {
    if (minimise) {
        showMinimized();
    } else {
        showNormal();
    }
}

void CMainPlayerDlg::TakeFocus() {
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

int CMainPlayerDlg::UsableBottom() const {
    const QScreen *where = screen();
    if (where == nullptr) {
        return 0;
    }
    const QRect available = where->availableGeometry();
    return available.top() + available.height();
}

void CMainPlayerDlg::SetMiniBar(int mini) {
    if (mini == 1) {
        SwitchToMiniBar();
    } else {
        SwitchToFullView();
    }
}

bool CMainPlayerDlg::SetTopmost(bool topmost) {
    const Qt::WindowFlags flags =
        topmost ? (windowFlags() | Qt::WindowStaysOnTopHint) : (windowFlags() & ~Qt::WindowStaysOnTopHint);
    QWindow *window = windowHandle();
    if (window == nullptr) {
        setWindowFlags(flags); // not created yet: taken when it is
        return true;
    }
    // Changing the widget's flags would recreate and hide a shown window; telling the window
    // system keeps it where it is and as it is.
    overrideWindowFlags(flags);
    window->setFlags(flags);
    return window->flags().testFlag(Qt::WindowStaysOnTopHint) == topmost;
}

bool CMainPlayerDlg::IsTopmost() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void CMainPlayerDlg::ApplyAlwaysOnTop() {
    int onTop = SettingDefaults::kAlwaysOnTop;
    const CSettingsStore &settings = m_commandCentre.Settings();
    settings.ReadAlwaysOnTop(onTop);
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop != 0);
    settings.WriteAlwaysOnTop(onTop);
}

QPoint CMainPlayerDlg::AdjustDragPosition(const QPoint &proposed) {
    std::optional<ScreenRect> partner;
    if (m_playlist != nullptr && m_playlist->isVisible()) {
        partner = m_playlist->ShapeRect();
    }
    return SnapDraggedWindow(*this, proposed, partner).position;
}

void CMainPlayerDlg::moveEvent(QMoveEvent *event) {
    CSkinDialog::moveEvent(event);
    if (!isMinimized()) {
        m_commandCentre.MoveDockedPlaylist(event->oldPos(), event->pos(), 0);
    }
}

void CMainPlayerDlg::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) {
        if (m_isMini == 1) {
            SwitchToFullView();
        } else {
            SwitchToMiniBar();
        }
        return;
    }
    CSkinDialog::mouseDoubleClickEvent(event);
}

void CMainPlayerDlg::closeEvent(QCloseEvent *event) {
    // The window manager's close is the player's exit (which may only hide it to the tray).
    event->ignore();
    m_exitPlayer(0);
}

void CMainPlayerDlg::keyPressEvent(QKeyEvent *event) {
    // A dialog would close on Escape; the player's window stays.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    CSkinDialog::keyPressEvent(event);
}

} // namespace quarvel
