/*
 * Builds the options dialog from an OptionsChoice and reads a new OptionsChoice back from its
 * controls. The constructor lays out three groups (program, desktop, recordings) and an OK/Cancel
 * box. Run shows the dialog modally and copies Choice() into the caller's struct only when it ends
 * with OK. Each check box carries a "controlId" property, which Box() searches to hand back the
 * box for an id. The no-tray-host flag has no control, so it is kept as it came and returned
 * unchanged.
 */
#include "COptionsDlg.h"

#include "WindowTexts.h"

#include "player/app/CKestoCommandCentre.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace quarvel {

namespace {
// checked is an int flag, so any nonzero value ticks the box. The controlId is stored as a dynamic
// property so that Box() can find the box again by id.
QCheckBox *MakeBox(const QString &label, int controlId, int checked, QWidget *parent) {
    auto *box = new QCheckBox(label, parent);
    box->setProperty("controlId", controlId);
    box->setAccessibleName(label);
    box->setChecked(checked != 0);
    return box;
}
} // namespace

COptionsDlg::COptionsDlg(const OptionsChoice &choice, QWidget *parent)
    : QDialog(parent)
    , m_noTrayHostShown(choice.noTrayHost) {
    setObjectName(QStringLiteral("OptionsDlg"));
    setWindowTitle(text::kOptionsCaption);
    setProperty("controlId", kTemplateId);

    auto *program = new QGroupBox(text::kOptionsProgramGroup, this);
    m_alwaysOnTop = MakeBox(text::kOptionsAlwaysOnTop, kAlwaysOnTopBox, choice.alwaysOnTop, program);
    m_disableTray = MakeBox(text::kOptionsDisableTray, kDisableTrayBox, choice.trayDisabled, program);
    m_usageReports = MakeBox(text::kOptionsUsageReports, kUsageReportsBox, choice.usageReports, program);
    auto *programLayout = new QVBoxLayout(program);
    programLayout->addWidget(m_alwaysOnTop);
    programLayout->addWidget(m_disableTray);
    if (choice.noTrayHost) {
        // A line of its own, so the box keeps its text; greyed and under the box's text, as a hint.
        m_noTrayHost = new QLabel(text::kOptionsNoTrayHost, program);
        m_noTrayHost->setObjectName(QStringLiteral("noTrayHostHint"));
        m_noTrayHost->setEnabled(false);
        // Indent equals indicator width plus label spacing, so the hint's text starts under the
        // tray box's text rather than under its square. For example, a 13 px indicator and 6 px
        // spacing give a 19 px left margin.
        const int indent = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_disableTray) +
                           style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, m_disableTray);
        m_noTrayHost->setContentsMargins(indent, 0, 0, 0);
        // The hint is not the box's buddy, so it is also set as the box's accessible description
        // so that screen readers announce it with the box.
        m_disableTray->setAccessibleDescription(text::kOptionsNoTrayHost);
        programLayout->addWidget(m_noTrayHost);
    }
    programLayout->addWidget(m_usageReports);

    auto *desktop = new QGroupBox(text::kOptionsDesktopGroup, this);
    m_startAtLogin = MakeBox(text::kOptionsStartAtLogin, kStartAtLoginBox, choice.startAtLogin, desktop);
    m_keepAwake = MakeBox(text::kOptionsKeepAwake, kKeepAwakeBox, choice.keepAwake, desktop);
    auto *desktopLayout = new QVBoxLayout(desktop);
    desktopLayout->addWidget(m_startAtLogin);
    desktopLayout->addWidget(m_keepAwake);

    auto *recordings = new QGroupBox(text::kOptionsRecordingGroup, this);
    // Fetched once. It is used both as the greyed placeholder and as the chooser's starting folder
    // while the line is empty.
    m_defaultRecordingFolder = CKestoCommandCentre::DefaultRecordingFolder();
    m_recordingFolder = new QLineEdit(choice.recordingFolder, recordings);
    m_recordingFolder->setAccessibleName(text::kOptionsRecordingFolder);
    m_recordingFolder->setPlaceholderText(m_defaultRecordingFolder);
    // About 40 average characters wide. For example, a 7 px average character width gives 280 px.
    m_recordingFolder->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    auto *choose = new QPushButton(text::kOptionsRecordingChoose, recordings);
    choose->setAccessibleName(text::kOptionsRecordingChoose);
    // The chooser starts at the typed folder, or at the default when the line is empty. A
    // cancelled chooser returns an empty string, which leaves the line as it was.
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString start =
            m_recordingFolder->text().isEmpty() ? m_defaultRecordingFolder : m_recordingFolder->text();
        const QString folder = QFileDialog::getExistingDirectory(this, text::kOptionsRecordingFolder, start);
        if (!folder.isEmpty()) {
            m_recordingFolder->setText(folder);
        }
    });
    auto *recordingsLayout = new QHBoxLayout(recordings);
    recordingsLayout->addWidget(m_recordingFolder, 1);
    recordingsLayout->addWidget(choose);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(text::kOk, QDialogButtonBox::AcceptRole);
    ok->setProperty("controlId", 1);
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(text::kCancel, QDialogButtonBox::RejectRole);
    cancel->setProperty("controlId", 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(program);
    layout->addWidget(desktop);
    layout->addWidget(recordings);
    layout->addWidget(buttons);
    // Pins the dialog to its layout's size hint, so the user cannot resize it, and its size
    // follows whether the hint line is present.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Reads every control as it stands now, with each box as 0 or 1. The folder is trimmed, so a line
// holding only spaces comes back empty, which means the default folder.
OptionsChoice COptionsDlg::Choice() const {
    OptionsChoice choice;
    choice.alwaysOnTop = m_alwaysOnTop->isChecked() ? 1 : 0;
    choice.startAtLogin = m_startAtLogin->isChecked() ? 1 : 0;
    choice.trayDisabled = m_disableTray->isChecked() ? 1 : 0;
    choice.usageReports = m_usageReports->isChecked() ? 1 : 0;
    choice.noTrayHost = m_noTrayHostShown;
    choice.keepAwake = m_keepAwake->isChecked() ? 1 : 0;
    choice.recordingFolder = m_recordingFolder->text().trimmed();
    return choice;
}

// Linear search over the five check boxes by their controlId property. Any other id gives null,
// including the OK and Cancel buttons' ids, because they are not in the list.
QCheckBox *COptionsDlg::Box(int controlId) const {
    for (QCheckBox *box : {m_alwaysOnTop, m_disableTray, m_startAtLogin, m_usageReports, m_keepAwake}) {
        if (box->property("controlId").toInt() == controlId) {
            return box;
        }
    }
    return nullptr;
}

// The dialog lives on the stack for the duration of exec(). On Cancel or close, choice is left
// untouched. On OK, it is replaced whole by Choice().
bool COptionsDlg::Run(OptionsChoice &choice, QWidget *parent) {
    COptionsDlg dialog(choice, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    choice = dialog.Choice();
    return true;
}

} // namespace quarvel
