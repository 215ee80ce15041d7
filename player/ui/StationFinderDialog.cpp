/*
 * Builds the station finder window and serves as the view of a StationFinder, m_finder, which
 * holds the logic. The dialog lays out the controls and registers each one under a finder control
 * id in m_controls. It forwards the user's actions to the finder. The finder in turn drives the
 * window through id-based calls that enable, show, relabel and fill controls and that put rows
 * into the StationListModel. Build must come before Init, index preparation waits for the event
 * loop, and only the Close button ends the dialog.
 */
#include "StationFinderDialog.h"

#include "CutCellToolTip.h"

#include "DialogUnits.h"
#include "FinderWindowTexts.h"
#include "StationListModel.h"

#include "player/app/FinderTexts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace quarvel {

StationFinderDialog::StationFinderDialog(CKestoCommandCentre &commandCentre, qint32 playingRadioId,
                                         StationFinder::EditorRunner editor, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_finder(commandCentre, *this, playingRadioId, std::move(editor)) {
    setObjectName(QStringLiteral("StationFinderDialog"));
    setProperty("templateId", kTemplateId);
    setWindowTitle(text::kFinderCaption);
    setAccessibleName(text::kFinderCaption);
    setModal(true);
    Build();
    m_finder.Init();
    // The main combo has the keyboard focus when the window opens.
    Control(finder::kMainCombo)->setFocus();
    // Once the dialog is up: the names are ready before a user can type.
    QTimer::singleShot(0, this, [this] { m_finder.PrepareIndex(); });
}

StationFinderDialog::~StationFinderDialog() = default;

void StationFinderDialog::Register(QWidget *widget, int controlId, const QString &accessibleName) {
    // The controlId property and m_controls both tie the widget to the finder's id; Control(id)
    // looks it up there.
    widget->setProperty("controlId", controlId);
    widget->setAccessibleName(accessibleName);
    m_controls.insert(controlId, widget);
}

void StationFinderDialog::Build() {
    // Every size below is in units of the dialog's own font, so the layout grows with it.
    const DialogUnits du(fontMetrics());
    auto *group = new QGroupBox(text::kFinderGroup, this);
    group->setAccessibleName(text::kFinderGroup);

    auto *howTo = new QLabel(text::kFinderHowTo, group);
    howTo->setAccessibleName(text::kFinderHowTo);
    auto *country = new QRadioButton(QStringLiteral("&") + text::kFinderCountry, group);
    Register(country, finder::kCountryRadio, text::kFinderCountry);
    auto *genre = new QRadioButton(QStringLiteral("&") + text::kFinderGenre, group);
    Register(genre, finder::kGenreRadio, text::kFinderGenre);
    auto *mainCombo = new QComboBox(group);
    // At least the template's width, wider where the font needs it for the prompt.
    const auto fitCombo = [&du](QComboBox *combo, const QString &prompt) {
        combo->setMinimumContentsLength(static_cast<int>(prompt.size()));
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumWidth(du.X(100));
    };
    fitCombo(mainCombo, text::kSelectCountry);
    Register(mainCombo, finder::kMainCombo, text::kFinderChoiceBox);

    auto *refine = new QLabel(text::kFinderRefine, group);
    refine->setWordWrap(true);
    refine->setFixedWidth(du.X(127));
    Register(refine, finder::kRefineText, text::kFinderRefine);
    auto *state = new QComboBox(group);
    fitCombo(state, text::kSelectState);
    Register(state, finder::kStateCombo, text::kFinderStateBox);
    auto *city = new QComboBox(group);
    fitCombo(city, text::kSelectCity);
    Register(city, finder::kCityCombo, text::kFinderCityBox);

    auto *searchLabel = new QLabel(QStringLiteral("&") + text::kFinderSearchLabel, group);
    m_search = new QLineEdit(group);
    m_search->setPlaceholderText(text::kFinderSearchHint);
    m_search->setClearButtonEnabled(true);
    Register(m_search, finder::kSearchField, text::kFinderSearchField);
    searchLabel->setBuddy(m_search);
    auto *searchButton = new QPushButton(text::kFinderSearchButton, group);
    searchButton->setMinimumHeight(du.Y(14));
    // Not auto-default; Enter in the search field is handled by the event filter.
    searchButton->setAutoDefault(false);
    Register(searchButton, finder::kSearchButton, text::kFinderSearchButton);
    auto *online = new QCheckBox(text::kFinderOnline, group);
    Register(online, finder::kOnlineCheck, text::kFinderOnline);
    auto *note = new QLabel(group);
    note->setWordWrap(true);
    Register(note, finder::kSearchNote, text::kFinderSearchNote);
    // Hidden until the finder shows it with a text.
    note->hide();

    m_model = new StationListModel(this);
    m_list = new QTreeView(group);
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionsMovable(false);
    // Widths are applied before the minimum size below, which sums the station columns' widths.
    ApplyColumnWidths();
    // Wide enough for every column at its width, as the template's list is.
    int columnsWidth = 0;
    for (int column = 0; column < StationListModel::kColumnCount; ++column) {
        columnsWidth += StationListModel::ColumnWidth(column);
    }
    // Counts both frame sides and the vertical scroll bar. Columns totalling 500 px with a 1 px
    // frame and a 16 px bar need 518 px, unless du.X(362) is wider.
    const int frameAndBar =
        2 * m_list->frameWidth() + m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_list->setMinimumSize(std::max(du.X(362), columnsWidth + frameAndBar), du.Y(94));
    // The list itself gets key presses, and its viewport gets mouse presses; both go to
    // eventFilter.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    // Cut cells in either mode show their whole text as a tool tip.
    CutCellToolTip::Install(m_list);
    Register(m_list, finder::kStationList, text::kFinderStationList);

    // The template's width, or more where a translation of any text the button shows needs it.
    const auto makeButton = [&](int id, const QString &label, const QStringList &laterTexts = {}) {
        auto *button = new QPushButton(label, group);
        int width = du.X(75);
        for (const QString &shown : laterTexts + QStringList{label}) {
            button->setText(shown);
            width = std::max(width, button->sizeHint().width());
        }
        // Grown to the label where the font or the scale needs more height.
        button->setMinimumSize(width, du.Y(14));
        button->setAutoDefault(false);
        Register(button, id, label);
        return button;
    };
    auto *playlist = makeButton(finder::kPlaylistButton, text::kAddToPlaylist, {text::kRemoveFromPlaylist});
    auto *testPlay =
        makeButton(finder::kTestPlayButton, text::kTestPlay,
                   {text::kConnecting, text::kBufferingButton, text::kStopPlay, text::kFailedToPlay});
    auto *add = makeButton(finder::kAddButton, text::kAddNewStation);
    auto *edit = makeButton(finder::kEditButton, text::kEditThisStation);
    auto *remove = makeButton(finder::kDeleteButton, text::kDeleteThisStation);
    auto *close = makeButton(finder::kCloseButton, text::kClose);
    close->setDefault(true);
    auto *fetching = new QLabel(text::kFetchingStation, group);
    Register(fetching, finder::kFetchingText, text::kFetchingStation);
    fetching->hide();

    // Rows and columns as the template places them.
    auto *choice = new QVBoxLayout;
    auto *modes = new QHBoxLayout;
    modes->addWidget(country);
    modes->addSpacing(du.X(28));
    modes->addWidget(genre);
    modes->addStretch();
    choice->addLayout(modes);
    choice->addWidget(mainCombo);
    auto *top = new QHBoxLayout;
    top->addWidget(howTo, 0, Qt::AlignTop);
    top->addSpacing(du.X(51));
    top->addLayout(choice);
    top->addStretch();

    auto *narrowing = new QHBoxLayout;
    narrowing->addWidget(refine);
    narrowing->addStretch();
    narrowing->addWidget(state);
    narrowing->addSpacing(du.X(6));
    narrowing->addWidget(city);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(searchButton);
    searchRow->addSpacing(du.X(6));
    searchRow->addWidget(online);

    auto *stationRow = new QHBoxLayout;
    stationRow->addWidget(playlist);
    stationRow->addStretch();
    stationRow->addWidget(add);
    stationRow->addSpacing(du.X(7));
    stationRow->addWidget(edit);
    stationRow->addSpacing(du.X(6));
    stationRow->addWidget(remove);

    auto *lastRow = new QHBoxLayout;
    lastRow->addWidget(testPlay);
    lastRow->addWidget(fetching);
    lastRow->addStretch();
    lastRow->addWidget(close);

    auto *inside = new QVBoxLayout(group);
    inside->setContentsMargins(du.X(7), du.Y(8), du.X(7), du.Y(6));
    inside->addLayout(searchRow);
    inside->addWidget(note);
    inside->addSpacing(du.Y(4));
    inside->addLayout(top);
    inside->addSpacing(du.Y(4));
    inside->addLayout(narrowing);
    inside->addWidget(m_list, 1);
    inside->addSpacing(du.Y(3));
    inside->addLayout(stationRow);
    inside->addSpacing(du.Y(3));
    inside->addLayout(lastRow);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(du.X(7), du.Y(4), du.X(7), du.Y(7));
    outer->addWidget(group);
    // Starts at least 390 by 210 dialog units, and larger where the size hint asks for more.
    resize(du.Size(390, 210).expandedTo(sizeHint()));

    // The keyboard follows the template's order of controls.
    // The search by name comes first, as it stands first.
    QWidget *order[] = {m_search, searchButton, online,   country, genre, mainCombo, state, city,
                        m_list,   playlist,     testPlay, add,     edit,  remove,    close};
    // Links each control to the next, so Tab goes through the array from the search field to
    // Close.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    connect(country, &QRadioButton::clicked, this, [this] { m_finder.CountryMode(); });
    connect(genre, &QRadioButton::clicked, this, [this] { m_finder.GenreMode(); });
    // activated: only the user's choices, never the finder's own filling and selecting.
    connect(mainCombo, &QComboBox::activated, this, [this](int index) { m_finder.MainChoice(index); });
    connect(state, &QComboBox::activated, this, [this](int index) { m_finder.StateChoice(index); });
    connect(city, &QComboBox::activated, this, [this](int index) { m_finder.CityChoice(index); });
    // textChanged also fires when Escape clears the field, so the finder sees the empty text and
    // returns to browsing.
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString &typed) { m_finder.SearchText(typed); });
    connect(searchButton, &QPushButton::clicked, this, [this] { m_finder.SearchEnter(); });
    connect(online, &QCheckBox::toggled, this, [this](bool checked) { m_finder.OnlineCheck(checked); });
    // Filters the search field's Escape, Enter and Down keys.
    m_search->installEventFilter(this);
    // Scrolled to the last rows: the directory's next page.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        const QScrollBar *bar = m_list->verticalScrollBar();
        // Fires once within half a page of the bottom: with maximum 1000 and pageStep 200, any
        // value of 900 or more calls ListEnd, on each change in that zone. A maximum of 0 means
        // that every row fits and no more are asked for.
        if (bar->maximum() > 0 && value >= bar->maximum() - bar->pageStep() / 2) {
            m_finder.ListEnd();
        }
    });
    connect(playlist, &QPushButton::clicked, this, [this] { m_finder.PlaylistButton(); });
    connect(testPlay, &QPushButton::clicked, this, [this] { m_finder.TestPlayButton(); });
    connect(add, &QPushButton::clicked, this, [this] { m_finder.AddButton(); });
    connect(edit, &QPushButton::clicked, this, [this] { m_finder.EditButton(); });
    connect(remove, &QPushButton::clicked, this, [this] { m_finder.DeleteButton(); });
    connect(close, &QPushButton::clicked, this, [this] {
        // The finder can refuse, for example while it still has to stop something; the dialog then
        // stays open.
        if (m_finder.CloseButton()) {
            accept();
        }
    });
}

QComboBox *StationFinderDialog::Combo(int controlId) const {
    // Null for an unknown id or a control that is not a combo box.
    return qobject_cast<QComboBox *>(Control(controlId));
}

// Empty, so Escape and any other reject leave the finder open; only Close accepts.
void StationFinderDialog::reject() {}

void StationFinderDialog::closeEvent(QCloseEvent *event) {
    // Only Close ends the finder, so that a running test play is always stopped first.
    event->ignore();
}

void StationFinderDialog::ApplyColumnWidths() {
    // Directory rows and station rows use different column widths and a different name column.
    const bool directory = m_model->ShowsDirectory();
    for (int column = 0; column < m_model->columnCount(); ++column) {
        m_list->setColumnWidth(column, directory ? StationListModel::DirectoryColumnWidth(column)
                                                 : StationListModel::ColumnWidth(column));
        // Names are long: their column takes whatever width is left; the others fit their contents
        // and headers, so that no header is cut ("Name.", "On Playlist"). A cut name shows
        // whole as its tool tip.
        const int nameColumn = directory ? static_cast<int>(StationListModel::kDirectoryName)
                                         : static_cast<int>(StationListModel::kName);
        // Only the name column stretches; the others size to their contents, and ResizeToContents
        // overrides the width just set for them.
        m_list->header()->setSectionResizeMode(column, column == nameColumn ? QHeaderView::Stretch
                                                                            : QHeaderView::ResizeToContents);
    }
}

bool StationFinderDialog::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Escape with an empty field passes on to the dialog, where reject does nothing.
        if (key->key() == Qt::Key_Escape && !m_search->text().isEmpty()) {
            m_search->clear(); // back to browsing
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter searches; it never reaches the default button.
            m_finder.SearchEnter();
            return true;
        }
        // Down moves into the list only when it has rows and is enabled; otherwise the field keeps
        // the key.
        if (key->key() == Qt::Key_Down && m_model->rowCount() > 0 && m_list->isEnabled()) {
            // Down goes on into what was found, at its first row.
            m_list->setFocus(Qt::OtherFocusReason);
            m_list->setCurrentIndex(m_model->index(0, 0));
            return true;
        }
    }
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The press is not consumed, so the view still selects the row. A press below the last row
        // reports -1.
        if (mouse->button() == Qt::LeftButton && m_list->isEnabled()) {
            const QModelIndex index = m_list->indexAt(mouse->position().toPoint());
            m_finder.RowClick(index.isValid() ? index.row() : -1);
        }
    } else if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter chooses the current row, as a click does; it never reaches the default button.
            const QModelIndex current = m_list->currentIndex();
            if (current.isValid()) {
                m_finder.RowClick(current.row());
            }
            // Consumed even when there is no current row, so Enter never closes the window through
            // the default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void StationFinderDialog::EnableControl(int controlId, bool enable) {
    QWidget *control = Control(controlId);
    if (control == nullptr) {
        return;
    }
    control->setEnabled(enable);
    // A test play disables every control, the focused one too; the first control usable again
    // (Stop Play while it plays) takes the keyboard focus back.
    QWidget *focused = focusWidget();
    // Controls that take no focus, such as labels, never take the focus back.
    if (enable && (focused == nullptr || !focused->isEnabled()) && control->focusPolicy() != Qt::NoFocus) {
        control->setFocus();
    }
}

void StationFinderDialog::ShowControl(int controlId, bool show) {
    if (QWidget *control = Control(controlId)) {
        control->setVisible(show);
    }
}

void StationFinderDialog::SetControlText(int controlId, const QString &text) {
    QWidget *control = Control(controlId);
    // Only buttons and labels take a text; other controls are left as they are. The accessible
    // name follows the shown text.
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        button->setText(text);
        button->setAccessibleName(text);
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        label->setText(text);
        label->setAccessibleName(text);
    }
}

void StationFinderDialog::FillCombo(int controlId, const QStringList &items) {
    QComboBox *combo = Combo(controlId);
    if (combo == nullptr) {
        return;
    }
    // The combo's signals are blocked while it is cleared and refilled, so the finder gets no
    // change signals from its own filling.
    const QSignalBlocker blocker(combo);
    combo->clear();
    if (items.isEmpty()) {
        // An empty list leaves the combo empty and the focus where it was.
        return;
    }
    combo->addItems(items);
    combo->setCurrentIndex(0);
    // The freshly filled combo takes the focus, with its first item current.
    combo->setFocus();
}

void StationFinderDialog::SelectComboItem(int controlId, int index) {
    if (QComboBox *combo = Combo(controlId)) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(index);
    }
}

void StationFinderDialog::ShowRows(const QList<FinderRow> &rows) {
    const bool wasDirectory = m_model->ShowsDirectory();
    m_model->SetRows(rows);
    // Widths are reapplied only when the mode changes from directory rows to station rows.
    if (wasDirectory) {
        ApplyColumnWidths();
    }
}

void StationFinderDialog::ShowDirectoryRows(const QList<DirectoryRow> &rows, bool append) {
    const bool wasDirectory = m_model->ShowsDirectory();
    m_model->SetDirectoryRows(rows, append);
    // Appending another page of directory rows keeps the widths already set.
    if (!wasDirectory) {
        ApplyColumnWidths();
    }
}

void StationFinderDialog::SetRowOnPlaylist(int row, bool onPlaylist) {
    m_model->SetOnPlaylist(row, onPlaylist);
}

void StationFinderDialog::SelectRow(int row) {
    const QModelIndex index = m_model->index(row, 0);
    // Makes the row current and selects it as a whole row, clearing any other selection; scrollTo
    // then brings it into view.
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_list->scrollTo(index);
}

void StationFinderDialog::SetBusy(bool busy) {
    // Qt stacks override cursors, so each SetBusy(true) needs its own SetBusy(false) to bring the
    // normal cursor back.
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

} // namespace quarvel
