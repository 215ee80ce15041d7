// Windows that fit their texts whatever the font: no button, label, box or header shows less than
// it asks for, and a list cell that is cut anyway shows its whole text as a tool tip.

#include "FinderDialogTest.h"

#include "player/ui/AlarmDialog.h"
#include "player/ui/CAboutDlg.h"
#include "player/ui/COptionsDlg.h"
#include "player/ui/CStationEditDlg.h"
#include "player/ui/CutCellToolTip.h"
#include "player/ui/ImportDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quarvel {
namespace {

// "text: 80x20 of 96x22" for every visible control smaller than its size hint.
QStringList Clipped(QWidget &top) {
    // Each match gives one line, "name: 80x20 of 96x22"; an empty list means nothing is cut. Only
    // buttons, labels with text and combo boxes are measured, and other widgets are passed over.
    QStringList clipped;
    for (QWidget *widget : top.findChildren<QWidget *>()) {
        // Hidden widgets are skipped because only what is on screen can be seen cut.
        if (!widget->isVisible()) {
            continue;
        }
        QString name;
        QSize wanted;
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            name = button->text();
            wanted = button->sizeHint();
        } else if (auto *label = qobject_cast<QLabel *>(widget);
                   label != nullptr && !label->text().isEmpty()) {
            name = label->text();
            // A word-wrapped label can always narrow by wrapping, so only its height counts: the
            // height it needs at its present width. Any other label must reach its minimum size
            // hint.
            wanted = label->wordWrap() ? QSize(0, label->heightForWidth(label->width()))
                                       : label->minimumSizeHint();
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            // A combo box has no text of its own, so its accessible name names it in the report.
            name = combo->accessibleName();
            wanted = combo->minimumSizeHint();
        } else {
            continue;
        }
        // One short dimension is enough. A 96x22 label laid out at 96x20 is reported even though
        // its width fits.
        if (widget->width() < wanted.width() || widget->height() < wanted.height()) {
            clipped.append(QStringLiteral("%1: %2x%3 of %4x%5")
                               .arg(name)
                               .arg(widget->width())
                               .arg(widget->height())
                               .arg(wanted.width())
                               .arg(wanted.height()));
        }
    }
    return clipped;
}

// The application's font for one test, put back after.
class FontScope {
public:
    // Scales the current point size, so a factor of 1.75 turns a 10-point font into 17.5 points.
    // The destructor puts the saved font back so later tests get the old size, and copying is
    // deleted so that restore happens exactly once.
    explicit FontScope(double factor)
        : m_saved(QApplication::font()) {
        QFont font = m_saved;
        font.setPointSizeF(m_saved.pointSizeF() * factor);
        QApplication::setFont(font);
    }
    ~FontScope() { QApplication::setFont(m_saved); }
    FontScope(const FontScope &) = delete;
    FontScope &operator=(const FontScope &) = delete;

private:
    QFont m_saved;
};

class LayoutFitTest : public testing::FinderDialogTest, public ::testing::WithParamInterface<double> {};

TEST_P(LayoutFitTest, NoControlOfTheDialogsIsClipped) {
    // The font is set before Open so the dialog is laid out with it from the start.
    const FontScope font(GetParam());
    Open();
    // Lets the pending show and layout events run, so the sizes read next are the final ones.
    QApplication::processEvents();
    // CTest runs these cases a second time on a screen Qt scales by 2 (layout_fit_scale2).
    if (const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR"); !scale.isEmpty()) {
        ASSERT_DOUBLE_EQ(m_dialog->devicePixelRatioF(), scale.toDouble());
    }
    EXPECT_EQ(Clipped(*m_dialog), QStringList{}) << "finder";
    // Every header whole, in both modes' columns.
    QTreeView *list = m_dialog->List();
    for (int column = 0; column < list->model()->columnCount(); ++column) {
        const QString header = list->model()->headerData(column, Qt::Horizontal).toString();
        // Each header section must be at least as wide as the text advance of its title in the
        // list's font.
        EXPECT_GE(list->header()->sectionSize(column), list->fontMetrics().horizontalAdvance(header))
            << header.toStdString();
    }

    // Each factory makes one of the other dialogs. Each dialog is shown, checked and then
    // destroyed when its unique_ptr leaves the loop body.
    const std::function<std::unique_ptr<QWidget>()> dialogs[] = {
        [this] { return std::make_unique<CStationEditDlg>(m_centre->Stations(), 1); },
        [this] { return std::make_unique<CStationEditDlg>(m_centre->Stations(), -1); },
        [] { return std::make_unique<COptionsDlg>(OptionsChoice{}); },
        [] { return std::make_unique<CAboutDlg>(QStringLiteral("http://127.0.0.1:1/support/")); },
        [] { return std::make_unique<OpenAddressDialog>(); },
        [this] {
            return std::make_unique<AlarmDialog>(AlarmSettings{}, m_centre->PlaylistRows(),
                                                 [](const AlarmSettings &) {});
        },
    };
    for (const auto &make : dialogs) {
        std::unique_ptr<QWidget> dialog = make();
        dialog->show();
        QApplication::processEvents();
        EXPECT_EQ(Clipped(*dialog), QStringList{}) << dialog->metaObject()->className();
    }
}

// The case name is "Large" for any factor above 1.0 and "Default" otherwise.
INSTANTIATE_TEST_SUITE_P(Fonts, LayoutFitTest, ::testing::Values(1.0, 1.75),
                         [](const auto &param) { return param.param > 1.0 ? "Large" : "Default"; });

TEST_F(LayoutFitTest, ACutNameShowsWholeAsItsToolTipAndAWholeOneHasNone) {
    Open();
    CRadioSet bravo = Stored(2);
    // Twenty X characters make the name too long for the name column when the dialog is at its
    // smallest.
    bravo.StationName =
        QStringLiteral("Bravo ") + QString(20, QLatin1Char('X')) + QStringLiteral(" the whole night long");
    ASSERT_EQ(m_centre->Stations().UpdateStation(bravo), kDbSuccess);
    Click(finder::kCountryRadio);
    Choose(finder::kMainCombo, QStringLiteral("Norway"));
    QTreeView *list = m_dialog->List();
    // Shrinks the dialog to its minimum size hint, which narrows the column until the long name is
    // cut.
    m_dialog->resize(m_dialog->minimumSizeHint());
    QApplication::processEvents();
    ASSERT_EQ(Names(), (QStringList{QStringLiteral("Alpha FM"), bravo.StationName}));
    const QModelIndex alpha = list->model()->index(0, StationListModel::kName);
    const QModelIndex cut = list->model()->index(1, StationListModel::kName);
    EXPECT_FALSE(CutCellToolTip::IsCut(*list, alpha));
    ASSERT_TRUE(CutCellToolTip::IsCut(*list, cut));

    const QPoint at = list->visualRect(cut).center();
    // A tool tip help event at the cut cell's centre, with viewport and global positions, just as
    // a hovering mouse would send.
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), bravo.StationName);
    const QPoint whole = list->visualRect(alpha).center();
    QHelpEvent none(QEvent::ToolTip, whole, list->viewport()->mapToGlobal(whole));
    QApplication::sendEvent(list->viewport(), &none);
    // The whole name gets no tool tip, so the tip shown before must go away. It fades rather than
    // vanishing, hence the wait of up to three seconds.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000)); // it fades out
}

} // namespace
} // namespace quarvel
