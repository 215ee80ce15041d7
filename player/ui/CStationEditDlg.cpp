/*
 * Dialog form for one station: fourteen fields laid out from kPlaces, plus Save and Cancel, all
 * backed by a StationEditor that holds the values and decides when saving is allowed. The
 * constructor builds the widgets, loads the editor, fills the three kinds of lists and then pushes
 * the loaded fields into the controls. Each user edit reaches OnChange, which pulls the whole form
 * into the editor and refreshes Save. m_pushing mutes this while the code itself fills controls.
 * Save asks a yes/no question and stores the station before closing with Accepted.
 */
#include "CStationEditDlg.h"

#include "DialogUnits.h"
#include "FinderWindowTexts.h"
#include "WindowTexts.h"

#include "platform/Messages.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quarvel {

namespace {

// Where each field sits in the form's grid: its label above it.
struct FieldPlace {
    int id;
    const text::UiText *label;
    // Form row. Build gives each form row two grid rows: the label at 2 × row and the field at 2 ×
    // row + 1.
    int row;
    int column;
    int columnSpan;
    // Minimum width in dialog units, converted to pixels through DialogUnits::X.
    int widthUnits;
    // True makes a combo box. False makes a line edit limited to StationEditor::kMaxFieldLength.
    bool list;
};

// The table's order is also the tab order. Columns run 0 to 2, so a span of 3 fills a whole row.
const FieldPlace kPlaces[] = {
    {editor::kStationName, &text::kLabelStationName, 0, 0, 2, 195, false},
    {editor::kFrequency, &text::kLabelFrequency, 0, 2, 1, 51, false},
    {editor::kGenreOne, &text::kLabelGenreOne, 1, 0, 1, 80, true},
    {editor::kGenreTwo, &text::kLabelGenreTwo, 1, 1, 1, 80, true},
    {editor::kGenreThree, &text::kLabelGenreThree, 1, 2, 1, 85, true},
    {editor::kStationUrl, &text::kLabelStationUrl, 2, 0, 3, 254, false},
    {editor::kStreamUrl, &text::kLabelStreamUrl, 3, 0, 3, 254, false},
    {editor::kStreamFormat, &text::kLabelStreamFormat, 4, 0, 1, 61, true},
    {editor::kLanguageOne, &text::kLabelLanguageOne, 4, 1, 1, 85, false},
    {editor::kLanguageTwo, &text::kLabelLanguageTwo, 4, 2, 1, 85, false},
    {editor::kCountry, &text::kLabelCountry, 5, 0, 1, 62, true},
    {editor::kState, &text::kLabelState, 5, 1, 1, 85, false},
    {editor::kCity, &text::kLabelCity, 5, 2, 1, 85, false},
    {editor::kComments, &text::kLabelComments, 6, 0, 3, 254, false},
};

} // namespace

CStationEditDlg::CStationEditDlg(StationAccess &stations, qint32 radioId, QWidget *parent)
    : QDialog(parent)
    , m_editor(stations, radioId) {
    setObjectName(QStringLiteral("CStationEditDlg"));
    setProperty("templateId", kTemplateId);
    setWindowTitle(text::kEditorCaption);
    setModal(true);
    Build();
    // Save stays disabled until a change reaches OnChange, because everything done during
    // construction runs with m_pushing set.
    m_save->setEnabled(false);
    m_editor.Load();
    // Adding the first item to an empty combo moves its index from -1 to 0 and emits
    // currentIndexChanged. Muting here keeps that from reaching the editor.
    m_pushing = true;
    for (const int id : {editor::kGenreOne, editor::kGenreTwo, editor::kGenreThree}) {
        Combo(id)->addItems(m_editor.Genres());
    }
    Combo(editor::kStreamFormat)->addItems(m_editor.StreamFormats());
    Combo(editor::kCountry)->addItems(m_editor.Countries());
    m_pushing = false;
    setWindowTitle(m_editor.Caption());
    setAccessibleName(m_editor.Caption());
    // Pushed after the lists are filled, so setList can find the loaded values among the items.
    Push(m_editor.Fields());
}

void CStationEditDlg::Build() {
    const DialogUnits du(fontMetrics());
    auto *group = new QGroupBox(text::kEditorGroup, this);
    group->setAccessibleName(text::kEditorGroup);
    auto *grid = new QGridLayout(group);
    grid->setHorizontalSpacing(du.X(8));
    grid->setVerticalSpacing(du.Y(2));
    QList<QWidget *> order;
    for (const FieldPlace &place : kPlaces) {
        QWidget *field = nullptr;
        if (place.list) {
            auto *combo = new QComboBox(group);
            // The index is ignored: any change re-reads the whole form.
            connect(combo, &QComboBox::currentIndexChanged, this, [this] { OnChange(); });
            field = combo;
        } else {
            auto *edit = new QLineEdit(group);
            edit->setMaxLength(StationEditor::kMaxFieldLength);
            connect(edit, &QLineEdit::textChanged, this, [this] { OnChange(); });
            field = edit;
        }
        field->setMinimumWidth(du.X(place.widthUnits));
        field->setProperty("controlId", place.id);
        // The label text is trimmed before it is used as the field's accessible name.
        field->setAccessibleName(place.label->Translated().trimmed());
        auto *label = new QLabel(*place.label, group);
        // The buddy lets the label's shortcut move focus to its field.
        label->setBuddy(field);
        grid->addWidget(label, place.row * 2, place.column, 1, place.columnSpan);
        grid->addWidget(field, place.row * 2 + 1, place.column, 1, place.columnSpan);
        m_controls.insert(place.id, field);
        order.append(field);
    }

    m_save = new QPushButton(text::kSave, this);
    m_save->setDefault(true);
    auto *cancel = new QPushButton(text::kCancel, this);
    cancel->setAutoDefault(false);
    for (auto [button, id] : {std::pair{m_save, editor::kSave}, std::pair{cancel, editor::kCancel}}) {
        button->setMinimumSize(du.Size(50, 14)); // grown to the label where the font needs more
        button->setProperty("controlId", id);
        button->setAccessibleName(button->text());
        m_controls.insert(id, button);
        order.append(button);
    }
    // Save goes through the overridden accept(), so the question is asked. Cancel rejects
    // directly.
    connect(m_save, &QPushButton::clicked, this, &CStationEditDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CStationEditDlg::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addSpacing(du.X(9));
    buttons->addWidget(cancel);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(du.X(7), du.Y(7), du.X(9), du.Y(8));
    outer->addWidget(group);
    outer->addSpacing(du.Y(4));
    outer->addLayout(buttons);
    // At least 284 × 250 dialog units, and larger where the laid-out content needs more.
    resize(du.Size(284, 250).expandedTo(sizeHint()));
    // Chains the tab order: the fields in table order, then Save, then Cancel.
    for (int i = 1; i < order.size(); ++i) {
        setTabOrder(order.at(i - 1), order.at(i));
    }
}

// qobject_cast gives null when the id is unknown or the control is a combo box. Combo() behaves
// the same way in reverse.
QLineEdit *CStationEditDlg::Edit(int controlId) const {
    return qobject_cast<QLineEdit *>(Control(controlId));
}

QComboBox *CStationEditDlg::Combo(int controlId) const {
    return qobject_cast<QComboBox *>(Control(controlId));
}

// A value not found in a list selects the first item. For example, findText returns -1 for a
// missing genre, and max(0, -1) picks index 0. Matching is exact and case-sensitive.
void CStationEditDlg::Push(const StationFields &fields) {
    m_pushing = true;
    const auto setList = [this](int id, const QString &value) {
        QComboBox *combo = Combo(id);
        combo->setCurrentIndex(
            std::max(0, combo->findText(value, Qt::MatchFixedString | Qt::MatchCaseSensitive)));
    };
    Edit(editor::kStationName)->setText(fields.stationName);
    Edit(editor::kFrequency)->setText(fields.frequency);
    setList(editor::kGenreOne, fields.genreOne);
    setList(editor::kGenreTwo, fields.genreTwo);
    setList(editor::kGenreThree, fields.genreThree);
    Edit(editor::kStationUrl)->setText(fields.stationUrl);
    Edit(editor::kStreamUrl)->setText(fields.streamUrl);
    setList(editor::kStreamFormat, fields.streamFormat);
    Edit(editor::kLanguageOne)->setText(fields.languageOne);
    Edit(editor::kLanguageTwo)->setText(fields.languageTwo);
    setList(editor::kCountry, fields.country);
    Edit(editor::kState)->setText(fields.state);
    Edit(editor::kCity)->setText(fields.city);
    Edit(editor::kComments)->setText(fields.comments);
    for (const int id :
         {editor::kStationName, editor::kFrequency, editor::kStationUrl, editor::kStreamUrl,
          editor::kLanguageOne, editor::kLanguageTwo, editor::kState, editor::kCity, editor::kComments}) {
        // Moves each cursor to the start, so long values show their beginning.
        Edit(id)->setCursorPosition(0);
    }
    // Cleared only after every field is set, so none of these changes reached OnChange or the
    // editor.
    m_pushing = false;
}

// Combo boxes give their shown item's text. Line edits give their text as typed, untrimmed.
StationFields CStationEditDlg::Pull() const {
    StationFields fields;
    fields.stationName = Edit(editor::kStationName)->text();
    fields.frequency = Edit(editor::kFrequency)->text();
    fields.genreOne = Combo(editor::kGenreOne)->currentText();
    fields.genreTwo = Combo(editor::kGenreTwo)->currentText();
    fields.genreThree = Combo(editor::kGenreThree)->currentText();
    fields.stationUrl = Edit(editor::kStationUrl)->text();
    fields.streamUrl = Edit(editor::kStreamUrl)->text();
    fields.streamFormat = Combo(editor::kStreamFormat)->currentText();
    fields.languageOne = Edit(editor::kLanguageOne)->text();
    fields.languageTwo = Edit(editor::kLanguageTwo)->text();
    fields.country = Combo(editor::kCountry)->currentText();
    fields.state = Edit(editor::kState)->text();
    fields.city = Edit(editor::kCity)->text();
    fields.comments = Edit(editor::kComments)->text();
    return fields;
}

void CStationEditDlg::Prefill(const QString &name, const QString &streamUrl) {
    // Cut to the same length the line edits allow.
    Edit(editor::kStationName)->setText(name.left(StationEditor::kMaxFieldLength));
    Edit(editor::kStreamUrl)->setText(streamUrl.left(StationEditor::kMaxFieldLength));
    // OnChange is also called directly, so the editor and Save reflect both filled-in values.
    OnChange();
}

void CStationEditDlg::OnChange() {
    // Ignores changes made by Push and by the list filling in the constructor.
    if (m_pushing) {
        return;
    }
    m_editor.Change(Pull());
    m_save->setEnabled(m_editor.SaveEnabled());
}

void CStationEditDlg::accept() {
    const QString question = m_editor.SaveQuestion();
    // Without a question, or while saving is disabled, the dialog stays open and nothing is
    // stored.
    if (question.isEmpty() || !m_editor.SaveEnabled()) {
        return;
    }
    // The default answer is No. Anything but Yes leaves the dialog open.
    if (Messages::Ask(question, MessageButtons::YesNo, MessageAnswer::No) != MessageAnswer::Yes) {
        return;
    }
    // The form is handed to the editor once more just before Save, so the newest values are the
    // ones stored.
    m_editor.Change(Pull());
    m_editor.Save();
    QDialog::accept();
}

} // namespace quarvel
