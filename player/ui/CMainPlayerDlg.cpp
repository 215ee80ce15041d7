// The main window's set-up and teardown, and its life as a window: placement, focus, minimising,
// staying on top, dragging and the window manager's events.

#include "CMainPlayerDlg.h"

#include "CPlaylistDlg.h"
#include "SkinWindowPlacement.h"
#include "WindowTexts.h"

#include "platform/ProductTexts.h"
#include "player/app/CKestoCommandCentre.h"
#include "player/app/StartupTrace.h"
#include "player/skin/CScrollText.h"
#include "player/skin/CSkinSlider.h"
#include "player/skin/SkinResources.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QWindow>

namespace quarvel {

namespace {

constexpr QRect kVolumeRect{279, 18, 20, 72};
constexpr int kVolumeBackground = 211;
constexpr QRgb kThumbColour = 0xFF999999;
constexpr QRgb kSelectionColour = 0xFF4040FF;
constexpr QRgb kChannelColour = 0xFFC4C4FF;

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
    CreateSoundView();
    CreateRecordMark();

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
    // While the database is still being opened on the worker (see CPlayerApp): the native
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
    } else if (!m_commandCentre.MayStartHidden()) {
        // A start from the desktop asks for the window; only the login start keeps it in the tray.
        show();
        settings.WriteShowQuarvel(1);
    }
    return true;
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
