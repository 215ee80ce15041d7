/*
 * Skinned playlist window that shows the command centre's playlist model in a tree view and
 * forwards its six buttons to the command centre. Initialise must run after construction: it sets
 * the skin, makes the buttons from kButtons, sets up the list, reads the docking flags and places
 * the window. Mouse presses on the list are filtered so that only a hit on a row's text selects
 * it. Positions are 1-based, 0 means none, and they are kept by the command centre and passed on
 * to the main window. Drags snap to the main window and update the docking flags, which the
 * destructor writes back to settings with the window's rect.
 */
#include "CPlaylistDlg.h"

#include "CutCellToolTip.h"

#include "CMainPlayerDlg.h"
#include "SkinWindowPlacement.h"
#include "WindowTexts.h"

#include "player/app/CKestoCommandCentre.h"
#include "player/skin/CSkinButton.h"
#include "player/skin/SkinResources.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTreeView>

#include <array>

namespace quarvel {

namespace {

// One skin button: its id, the name and four bitmap ids handed in order to CreateSkinButton, its
// top-left corner in the window, and its tool tip.
struct ButtonPlace {
    int id;
    const char *name;
    std::array<int, 4> bitmaps;
    QPoint position;
    const text::UiText *toolTip;
};

// This table drives both CreateButtons and the placement in Initialise. The ids become the keys of
// m_buttons, which EnableControl and Button() look up.
const std::array<ButtonPlace, 6> kButtons{{
    {1611, "Close", {173, 174, 175, 176}, {286, 7}, &text::kTipClosePlaylist},
    {1612, "Add", {190, 191, 192, 193}, {17, 227}, &text::kTipAddStation},
    {1613, "Edit", {194, 195, 196, 197}, {47, 227}, &text::kTipEditStation},
    {1614, "Remove", {198, 199, 200, 201}, {76, 227}, &text::kTipRemoveStation},
    {1615, "Up", {214, 214, 214, 215}, {226, 224}, &text::kTipMoveUp},
    {1616, "Up", {216, 216, 216, 217}, {226, 235}, &text::kTipMoveDown},
}};

// Opaque pure red in QRgb form, passed to every button as its colour key.
constexpr QRgb kButtonKey = 0xFFFF0000;
// In window coordinates the list spans x 10 to 290 and y 28 to 216, which is just above the Add,
// Edit and Remove row at y 227.
constexpr QRect kListRect{10, 28, 280, 188};
// Starting widths for the four columns. The column that SetUpList sets to Stretch takes the
// leftover space, so its entry here does not hold.
constexpr std::array<int, 4> kColumnWidths{20, 100, 40, 100};
constexpr int kPlaylistBackground = 189;

} // namespace

CPlaylistDlg::CPlaylistDlg(CKestoCommandCentre &commandCentre, CMainPlayerDlg *mainWindow)
    : CSkinDialog(kTemplateId, mainWindow)
    , m_commandCentre(commandCentre)
    , m_mainWindow(mainWindow) {
    setObjectName(QStringLiteral("PlaylistDlg"));
    setWindowTitle(text::kPlaylistWindowTitle);
}

CPlaylistDlg::~CPlaylistDlg() {
    // The rect is saved only while it overlaps the window's current screen. For example, on a
    // screen spanning x 0 to 1920, a window whose left edge is at 2000 is not saved. With no
    // screen, the empty QRect passes only rects that cover the origin. The docking flags are
    // written in every case.
    const CSettingsStore &settings = m_commandCentre.Settings();
    const ScreenRect rect = WindowRect();
    const QScreen *where = screen();
    const QRect screenArea = where != nullptr ? where->geometry() : QRect();
    if (rect.left <= screenArea.left() + screenArea.width() && rect.right >= screenArea.left() &&
        rect.top <= screenArea.top() + screenArea.height() && rect.bottom >= screenArea.top()) {
        settings.WritePlaylistRect(rect);
    }
    settings.WritePLBinded(m_binded);
    settings.WritePLBottomBinded(m_bottomBinded);
}

bool CPlaylistDlg::Initialise() {
    SetSkin(kPlaylistBackground);
    // A failed button aborts before the list is made, and Initialise returns false.
    if (!CreateButtons()) {
        return false;
    }
    SetUpList();
    for (const ButtonPlace &place : kButtons) {
        // Every lookup finds a button, because CreateButtons returned true only after inserting
        // each entry of kButtons.
        m_buttons.value(place.id)->move(place.position);
        m_buttons.value(place.id)->show();
    }
    const CSettingsStore &settings = m_commandCentre.Settings();
    settings.ReadPLBinded(m_binded);
    settings.ReadPLBottomBinded(m_bottomBinded);
    int selected = 0;
    // Edit, Remove, Up and Down start enabled only when the read succeeds (returns 1) and the
    // stored id is nonzero.
    EnableEdit(settings.ReadCurrentPlaylistId(selected) == 1 && selected != 0);

    // Hidden, at the saved place, or left-aligned with the main window 3 pixels above its bottom.
    ScreenRect saved;
    // Falls back to the window's current position when there is no main window to sit under.
    QPoint beneath = pos();
    if (m_mainWindow != nullptr) {
        const ScreenRect owner = m_mainWindow->WindowRect();
        beneath = QPoint(owner.left, owner.bottom - 3);
    }
    if (settings.ReadPlaylistRect(saved) == 1) {
        // Handed both the saved corner and the spot under the main window.
        PlaceSavedWindow(*this, QPoint(saved.left, saved.top), beneath);
    } else {
        move(beneath);
    }
    return true;
}

bool CPlaylistDlg::CreateButtons() {
    // On failure only the failing button is deleted. The ones made before it stay in m_buttons as
    // children of the dialog.
    for (const ButtonPlace &place : kButtons) {
        auto *button = new CSkinButton(this);
        if (!button->CreateSkinButton(QString::fromLatin1(place.name), place.bitmaps[0], place.bitmaps[1],
                                      place.bitmaps[2], place.bitmaps[3], kButtonKey, this, place.id)) {
            delete button;
            return false;
        }
        button->SetToolTipText(*place.toolTip, true);
        // All buttons feed the one slot, which dispatches on the control id.
        connect(button, &CSkinButton::Command, this, &CPlaylistDlg::OnCommand);
        m_buttons.insert(place.id, button);
    }
    return true;
}

void CPlaylistDlg::SetUpList() {
    m_list = new QTreeView(this);
    // The model belongs to the command centre. The view only shows it, so moves and removals made
    // there appear without further calls here.
    m_list->setModel(&m_commandCentre.PlaylistRows());
    m_list->setObjectName(QStringLiteral("PlaylistList"));
    m_list->setProperty("controlId", control::kPlaylistList);
    m_list->setGeometry(kListRect);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    // With no focus, the keyboard cannot move the selection, so it changes only through
    // OnListClick and SelectPosition.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (int column = 0; column < 4; ++column) {
        m_list->setColumnWidth(column, kColumnWidths.at(static_cast<std::size_t>(column)));
    }
    // The name takes what the other columns leave; a name cut all the same shows whole as its
    // tool tip.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(PlaylistModel::kNameColumn, QHeaderView::Stretch);
    CutCellToolTip::Install(m_list);
    m_list->setStyleSheet(QStringLiteral("QTreeView { background: black; color: white; }"
                                         "QTreeView::item:selected { background: #1c4f9c; color: white; }"));
    // Filtering the viewport lets eventFilter see mouse events before the view's own selection
    // handling runs.
    m_list->viewport()->installEventFilter(this);
}

// Positions are 1-based: 3 selects row 2. A position of 0, or one past the last row, gives an
// invalid index and leaves the selection cleared.
void CPlaylistDlg::SelectPosition(int position) {
    if (m_list == nullptr) {
        return;
    }
    m_list->clearSelection();
    const QModelIndex index = m_list->model()->index(position - 1, 0);
    if (position > 0 && index.isValid()) {
        m_list->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_list->scrollTo(index);
    }
}

void CPlaylistDlg::EnableControl(int controlId, bool enable) {
    // QMap::value gives null for an unknown id, so such ids are ignored.
    if (CSkinButton *button = m_buttons.value(controlId)) {
        button->setEnabled(enable);
    }
}

void CPlaylistDlg::EnableEdit(bool enable) {
    for (const int id :
         {control::kPlaylistEdit, control::kPlaylistRemove, control::kPlaylistUp, control::kPlaylistDown}) {
        EnableControl(id, enable);
    }
}

void CPlaylistDlg::OnCommand(int controlId) {
    // Ids not in the table fall to default and do nothing. Close hides the window through the
    // command centre rather than directly.
    switch (controlId) {
    case control::kPlaylistClose:
        m_commandCentre.ShowPlaylist(false);
        break;
    case control::kPlaylistAdd:
        m_commandCentre.OpenStationFinder();
        break;
    case control::kPlaylistEdit:
        m_commandCentre.EditSelectedStation();
        break;
    case control::kPlaylistRemove:
        m_commandCentre.RemoveSelectedStation();
        break;
    case control::kPlaylistUp:
        MoveSelectedUp();
        break;
    case control::kPlaylistDown:
        MoveSelectedDown();
        break;
    default:
        break;
    }
}

bool CPlaylistDlg::eventFilter(QObject *watched, QEvent *event) {
    // Presses, double clicks and moves on the list are all consumed, so the view never selects by
    // itself, including by dragging. A press with any button other than the left does nothing at
    // all.
    if (m_list != nullptr && watched == m_list->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                OnListClick(mouse->position().toPoint());
            }
            return true; // the selection is this window's to set
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            // The press before it selected the row; a double click on a row's text plays it.
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                OnListClick(mouse->position().toPoint());
                // OnListClick has just set the position, and it is 0 when the click missed the
                // row's text, so a double click on empty space plays nothing.
                if (m_commandCentre.SelectedPosition() != 0) {
                    m_commandCentre.PlaySelected();
                }
            }
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            return true;
        }
    }
    return CSkinDialog::eventFilter(watched, event);
}

// A hit requires x to lie within the cell's left edge plus the text's advance plus 6 px. For
// example, with the cell at x 20 and text 50 px wide, clicks up to x 76 select, and further right
// clears the selection.
void CPlaylistDlg::OnListClick(const QPoint &position) {
    int selected = 0;
    const QModelIndex index = m_list->indexAt(position);
    if (index.isValid()) {
        // Only the text of a row counts as a hit on it, not the empty space beside it.
        const QRect cell = m_list->visualRect(index);
        const QString cellText = index.data().toString();
        const int textWidth = m_list->fontMetrics().horizontalAdvance(cellText) + 6;
        if (!cellText.isEmpty() && position.x() <= cell.left() + textWidth) {
            selected = index.row() + 1;
        }
    }
    // Set even when it is 0, so a click on empty space also clears the command centre's selection.
    m_commandCentre.SetSelectedPosition(selected);
    if (selected != 0) {
        EnableEdit(true);
        SelectPosition(selected);
        if (m_commandCentre.IsPlaying()) {
            // While playing, Remove is disabled for the row that is playing. For example, with
            // position 2 playing, selecting 2 disables Remove and selecting 3 enables it.
            EnableControl(control::kPlaylistRemove, selected != m_commandCentre.PlayingPosition());
        }
    } else {
        m_list->clearSelection();
        EnableEdit(false);
    }
    if (m_mainWindow != nullptr) {
        CMainPlayerDlg *main = m_mainWindow;
        // OnSelectionChange is queued, so it runs after this handler returns. RedrawStatusText
        // runs at once. The lambda copies both the pointer and the position.
        QMetaObject::invokeMethod(
            main, [main, selected] { main->OnSelectionChange(selected); }, Qt::QueuedConnection);
        m_mainWindow->RedrawStatusText();
    }
}

void CPlaylistDlg::MoveSelectedUp() {
    m_commandCentre.MoveSelectedStation(-1);
}

void CPlaylistDlg::MoveSelectedDown() {
    m_commandCentre.MoveSelectedStation(+1);
}

void CPlaylistDlg::ShowWindow(bool show) {
    setVisible(show);
}

ScreenRect CPlaylistDlg::WindowRect() const {
    return WindowRectOf(*this);
}

ScreenRect CPlaylistDlg::ShapeRect() const {
    return ShapeRectOf(*this);
}

void CPlaylistDlg::MoveTo(const QPoint &topLeft) {
    move(topLeft);
}

// Every drag step overwrites both docking flags with the snap result. With no main window there is
// no partner to snap to.
QPoint CPlaylistDlg::AdjustDragPosition(const QPoint &proposed) {
    // Only the user's drags change the docking; the program's own moves go through MoveTo.
    std::optional<ScreenRect> partner;
    if (m_mainWindow != nullptr) {
        partner = m_mainWindow->ShapeRect();
    }
    const PartnerSnap snap = SnapDraggedWindow(*this, proposed, partner);
    m_binded = snap.binded ? 1 : 0;
    m_bottomBinded = snap.bottomBinded ? 1 : 0;
    return snap.position;
}

void CPlaylistDlg::keyPressEvent(QKeyEvent *event) {
    // Escape is swallowed here and never reaches CSkinDialog's handler. All other keys go on to
    // it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    CSkinDialog::keyPressEvent(event);
}

} // namespace quarvel
