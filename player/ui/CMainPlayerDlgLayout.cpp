// The skinned controls and the two views: the buttons made from their table, and switching between
// the full view and the mini bar, with the status line, slider and docked playlist following.

#include "CMainPlayerDlg.h"
#include "WindowTexts.h"

#include "CPlaylistDlg.h"
#include "WindowSnapping.h"

#include "player/app/CKestoCommandCentre.h"
#include "player/skin/CScrollText.h"
#include "player/skin/CSkinBitmap.h"
#include "player/skin/CSkinButton.h"
#include "player/skin/CSkinSlider.h"
#include "player/skin/SkinResources.h"

#include <QLabel>
#include <QPixmap>

namespace quarvel {

namespace {

// Which view shows a button: Full and Mini buttons are hidden in the other view, and Both buttons
// are moved to the position for the current view.
enum class Layout { Full, Mini, Both };

struct ButtonPlace {
    int id;
    const char *name;
    Layout layout;
    std::array<int, 4> bitmaps; // normal, hover, pressed, disabled
    QPoint fullPosition;
    QPoint miniPosition;
    // Only the position for the button's own view is used and the other stays zero. The tool tip
    // pointer is dereferenced for every row, so none may be null.
    const text::UiText *toolTip;
};

// In creation order: presets, full-view transport, mini-bar transport, then the frame buttons.
const std::array<ButtonPlace, 22> &ButtonTable() {
    // Built once, on first use, as a function-local static. CreateButtons, SwitchToMiniBar and
    // SwitchToFullView all walk it, so a new button needs only a row here. The mini-bar transport
    // rows repeat one bitmap for all four states.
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
// Space kept free below the window when the playlist is docked below and shown.
constexpr int kPlaylistHeight = 252;
// Passed to KeepAboveBottom as the height for the mini bar, where the full view passes its own
// shape's height.
constexpr int kMiniTrigger = 107;
// Vertical offset given to MoveDockedPlaylist on each switch. It matches the 104 − 18 difference
// between the two views' heights given in the header.
constexpr int kLayoutShift = 86;
// The recording lamp: the whole mark in the title bar between the name and the window buttons in
// the full view (the sound view has the place right of the tagline); in the mini bar the lamp
// alone, in the gap between the name's underline (which ends at x 57) and the status box (whose
// edge is at x 68), where it hides neither.
constexpr QPoint kFullRecordMark{228, 4};
// The mini lamp is cropped from the top-left of the same bitmap that the full view shows whole.
constexpr QRect kMiniRecordMark{58, 4, 10, 10};

} // namespace

// Makes one CSkinButton per table row, sets its tool tip and routes its Command signal, which
// carries the row's id, to OnCommand. On the first failure that button is deleted and false is
// returned, which makes Initialise fail; buttons made earlier stay as children in m_buttons.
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

// Buttons are looked up by id, so a missing one is skipped. After the skin and buttons change, the
// window moves only vertically, so that its shape stays above the screen's usable bottom with room
// for a docked playlist. For example, a shape top of 900 kept at 850 moves the window up 50.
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
        // The difference is applied to the widget's own position, because the shape's top need not
        // equal y().
        move(x(), y() + kept.y() - shape.top);
    }
    if (m_status != nullptr) {
        m_status->setGeometry(kMiniStatusRect);
        m_status->SetFont(m_smallFont);
        m_status->SetPeriod(kMiniStatusPeriod);
        m_status->SetBackgroundColour(kStatusBackground);
        m_status->SetTextColour(kStatusTextColour);
        // Stop then Start makes the scroller run again with the new geometry, font and period.
        m_status->Stop();
        m_status->Start();
    }
    if (m_volume != nullptr) {
        m_volume->hide(); // outside the mini bar's outline
    }
    PlaceSoundView(true);
    // Set before PlaceRecordMark, which reads it to pick the cropped lamp.
    m_isMini = 1;
    PlaceRecordMark();
    update();
    // The docked playlist is moved up by kLayoutShift.
    m_commandCentre.MoveDockedPlaylist(QPoint(0, 0), QPoint(0, -kLayoutShift), 1);
}

void CMainPlayerDlg::SwitchToFullView() {
    // Read before anything changes: the docked playlist moves back down only when leaving the mini
    // bar, so the first full view at start-up, with m_isMini still 0, shifts nothing.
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
    PlaceSoundView(false);
    update();
    // Cleared before PlaceRecordMark so that it places the whole mark.
    m_isMini = 0;
    PlaceRecordMark();
    if (wasMini) {
        m_commandCentre.MoveDockedPlaylist(QPoint(0, 0), QPoint(0, kLayoutShift), 1);
    }
}

// The lamp's visibility starts from IsRecording and then follows RecordingChanged. Its pixmap and
// geometry come later from PlaceRecordMark, which each view switch calls, so Initialise makes the
// mark before it chooses the first view.
void CMainPlayerDlg::CreateRecordMark() {
    m_recordMark = new QLabel(this);
    m_recordMark->setObjectName(QStringLiteral("RecordMark"));
    m_recordMark->setAccessibleName(text::kRecordingName);
    m_recordMark->setToolTip(text::kRecordingName);
    m_recordMark->setVisible(m_commandCentre.IsRecording());
    connect(&m_commandCentre, &CKestoCommandCentre::RecordingChanged, m_recordMark, &QWidget::setVisible);
}

// Loads the bitmap on every call at the window's current device pixel ratio. In the mini bar the
// 10 × 10 logical crop is taken in device pixels, so at ratio 2 a 20 × 20 region is copied, then
// marked with ratio 2 so it draws at 10 × 10.
void CMainPlayerDlg::PlaceRecordMark() {
    if (m_recordMark == nullptr) {
        return;
    }
    CSkinBitmap bitmap;
    bitmap.LoadFromResource(skin::kIdRecordMark);
    const QPixmap mark = bitmap.Pixmap(devicePixelRatioF());
    if (m_isMini == 1) {
        const qreal ratio = mark.devicePixelRatio();
        QPixmap part = mark.copy(QRect(QPoint(0, 0), kMiniRecordMark.size() * ratio));
        part.setDevicePixelRatio(ratio);
        m_recordMark->setPixmap(part);
        m_recordMark->setGeometry(kMiniRecordMark);
    } else {
        m_recordMark->setPixmap(mark);
        m_recordMark->setGeometry(QRect(kFullRecordMark, bitmap.Image().size()));
    }
    // Raised so it sits above the window's other children.
    m_recordMark->raise();
}

bool CMainPlayerDlg::PlaylistDockedBelowAndShown() const {
    // Docked below means IsBottomBinded is nonzero; a hidden playlist needs no room.
    return m_playlist != nullptr && m_playlist->isVisible() && m_playlist->IsBottomBinded() != 0;
}

// Any value other than 1 gives the full view.
void CMainPlayerDlg::SetMiniBar(int mini) {
    if (mini == 1) {
        SwitchToMiniBar();
    } else {
        SwitchToFullView();
    }
}

} // namespace quarvel
