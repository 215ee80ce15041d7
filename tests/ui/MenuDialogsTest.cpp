/*
 * Tests the player's menu and dialogs against the real main window and a command centre built on a
 * fake stream and launcher. MenuWindowTest builds a one-station database, then the centre, the
 * window and the menu dialog in that order. It destroys them in reverse, because the window and
 * menu take the centre by reference. Menu tests read action states from a freshly built popup,
 * change state through OnMenuCommand or the window, and read again. The dialog tests build the
 * alarm, options, about and open-address dialogs on their own and drive child widgets found by
 * accessible name, title, text or object name.
 */
#include "platform/AppPaths.h"
#include "platform/MessageRecorder.h"
#include "player/app/CKestoCommandCentre.h"
#include "player/app/MenuEntries.h"
#include "player/skin/CHyperLink.h"
#include "player/ui/AlarmDialog.h"
#include "player/ui/CAboutDlg.h"
#include "player/ui/CKestoMenuDlg.h"
#include "player/ui/CMainPlayerDlg.h"
#include "player/ui/COptionsDlg.h"
#include "player/ui/ImportDialogs.h"

#include "tests/app/CommandCentreFakes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace quarvel {
namespace {

using testing::FakeLauncher;
using testing::FakeStream;

// Copies one action's text, enabled and checked flags, so the values stay readable after the popup
// that held the action is destroyed.
struct ActionState {
    QString text;
    bool enabled;
    bool checked;
};

// The real main window over a one-station playlist, and the menu the Menu button would open.
class MenuWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Setup stops here if building the database gives an empty result, since the centre below
        // opens the file at DatabasePath().
        ASSERT_FALSE(testing::BuildOneStationDatabase(12).isEmpty());
        // The centre owns a new FakeStream but only refers to the fixture's m_launcher, which is
        // why the launcher is a member declared before m_centre.
        m_centre =
            std::make_unique<CKestoCommandCentre>(std::make_unique<FakeStream>(), m_launcher, DatabasePath());
        m_window = std::make_unique<CMainPlayerDlg>(*m_centre, [](int) {});
        // The window must initialise before the menu dialog is built over the same centre.
        ASSERT_TRUE(m_window->Initialise());
        m_menu = std::make_unique<CKestoMenuDlg>(*m_centre);
    }
    void TearDown() override {
        // Reverse of SetUp: the menu and window go before the centre they refer to.
        m_menu.reset();
        m_window.reset();
        m_centre.reset();
    }

    // Builds a new popup on every call, so each result reflects the centre and window as they are
    // now. Actions are keyed by the int in their data. Separators are skipped. QMap::insert keeps
    // only the last action for a repeated key. The popup is freed on return, and only copies leave
    // this method.
    QMap<int, ActionState> Actions() const {
        QMap<int, ActionState> states;
        const std::unique_ptr<QMenu> popup = m_menu->BuildMenu();
        for (const QAction *action : popup->actions()) {
            if (!action->isSeparator()) {
                states.insert(action->data().toInt(),
                              {action->text(), action->isEnabled(), action->isChecked()});
            }
        }
        return states;
    }

    MessageRecorder m_messages;
    FakeLauncher m_launcher;
    std::unique_ptr<CKestoCommandCentre> m_centre;
    std::unique_ptr<CMainPlayerDlg> m_window;
    std::unique_ptr<CKestoMenuDlg> m_menu;
};

TEST_F(MenuWindowTest, MenuShowsTheWindowsStateAsItIs) {
    QMap<int, ActionState> actions = Actions();
    // Only top-level entries are counted; the sleep timer's seven choices sit in its own submenu.
    ASSERT_EQ(actions.size(), 22);
    EXPECT_EQ(actions[menu::kRecord].text, QStringLiteral("Record"));
    EXPECT_FALSE(actions[menu::kRecord].enabled); // nothing plays
    EXPECT_FALSE(actions[menu::kRecord].checked);
    EXPECT_EQ(actions[menu::kOpenAddress].text, QStringLiteral("Open Stream Address..."));
    EXPECT_TRUE(actions[menu::kImportStationList].enabled);
    EXPECT_EQ(actions[menu::kOptions].text, QStringLiteral("Quarvel Options"));
    EXPECT_EQ(actions[menu::kVisitWebsite].text, QStringLiteral("Visit Quarvel Website"));
    EXPECT_FALSE(actions[menu::kPlay].enabled); // nothing selected yet
    EXPECT_TRUE(actions[menu::kAlwaysOnTop].checked);
    EXPECT_FALSE(actions[menu::kSwitchToMinibar].checked);

    // Selecting row 1 enables Play. Each of the three commands flips one default: the minibar goes
    // from off to on, the playlist is shown, and always-on-top goes from on to off.
    m_centre->SetSelectedPosition(1);
    m_centre->OnMenuCommand(menu::kSwitchToMinibar, 0);
    m_centre->OnMenuCommand(menu::kShowPlaylist, 0);
    m_centre->OnMenuCommand(menu::kAlwaysOnTop, 0);
    EXPECT_EQ(m_window->IsMini(), 1);
    EXPECT_FALSE(m_window->IsTopmost());
    actions = Actions();
    EXPECT_TRUE(actions[menu::kPlay].enabled);
    EXPECT_TRUE(actions[menu::kSwitchToMinibar].checked);
    EXPECT_TRUE(actions[menu::kShowPlaylist].checked);
    EXPECT_FALSE(actions[menu::kAlwaysOnTop].checked);

    // Events are processed so the window's minimised state has taken effect before the menu is
    // rebuilt. Then the playlist and minibar entries turn disabled, while the minibar keeps its
    // check.
    m_window->showMinimized();
    QCoreApplication::processEvents();
    actions = Actions();
    EXPECT_FALSE(actions[menu::kShowPlaylist].enabled);
    EXPECT_FALSE(actions[menu::kSwitchToMinibar].enabled);
    EXPECT_TRUE(actions[menu::kSwitchToMinibar].checked);
}

TEST_F(MenuWindowTest, SleepTimerSubmenuSaysTheMinutesLeftAndTheToolTipTheStop) {
    m_centre->SetDialogParent(m_window.get());
    QMap<int, ActionState> actions = Actions();
    EXPECT_EQ(actions[menu::kSleepTimer].text, QStringLiteral("Sleep Timer"));
    EXPECT_FALSE(actions[menu::kSnooze].enabled); // no alarm rings
    EXPECT_EQ(actions[menu::kAlarm].text, QStringLiteral("Alarm..."));

    // This popup is held in a local because the submenu pointer belongs to it, whereas the popup
    // built inside Actions() is freed when that call returns.
    const std::unique_ptr<QMenu> popup = m_menu->BuildMenu();
    const QMenu *submenu = nullptr;
    for (const QAction *action : popup->actions()) {
        if (action->data().toInt() == menu::kSleepTimer) {
            submenu = action->menu();
        }
    }
    ASSERT_NE(submenu, nullptr);
    QStringList texts;
    for (const QAction *action : submenu->actions()) {
        texts.append(action->text());
    }
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("Off"), QStringLiteral("15 minutes"), QStringLiteral("30 minutes"),
                           QStringLiteral("45 minutes"), QStringLiteral("60 minutes"),
                           QStringLiteral("90 minutes"), QStringLiteral("Other...")}));
    // With no timer running, the first entry, Off, is the checked one.
    EXPECT_TRUE(submenu->actions().at(0)->isChecked());

    // After a 30-minute timer starts, the top entry's text carries the minutes left and the window
    // tooltip gives the stop time.
    m_centre->OnMenuCommand(menu::kSleep30, 0);
    actions = Actions();
    EXPECT_EQ(actions[menu::kSleepTimer].text, QStringLiteral("Sleep Timer (30 min left)"));
    EXPECT_TRUE(m_window->toolTip().startsWith(QStringLiteral("Quarvel stops at ")));
    // PrepareSubmenu builds the same seven entries straight from MenuState without a popup. Index
    // 2 is "30 minutes" in the order Off, 15, 30.
    const QList<MenuEntry> running = PrepareSubmenu(menu::kSleepTimer, m_centre->MenuState());
    ASSERT_EQ(running.size(), 7);
    EXPECT_FALSE(running.at(0).checked); // Off
    EXPECT_TRUE(running.at(2).checked);  // 30 minutes

    // Turning the timer off restores the plain label and empties the tooltip.
    m_centre->OnMenuCommand(menu::kSleepOff, 0);
    EXPECT_EQ(Actions()[menu::kSleepTimer].text, QStringLiteral("Sleep Timer"));
    EXPECT_TRUE(m_window->toolTip().isEmpty());
}

TEST_F(MenuWindowTest, AlarmDialogShowsAndReturnsTheSettingsAndTestRingsWithThem) {
    ASSERT_GE(m_centre->PlaylistRows().RowCount(), 1);
    AlarmSettings settings;
    settings.enabled = true;
    settings.time = QTime(6, 45);
    settings.days = 0x1F;
    settings.radioId = m_centre->PlaylistRows().RadioIdAtRow(0);
    settings.volume = 60;
    settings.fadeInSeconds = 180;
    settings.stopAfterMinutes = 120;
    QList<AlarmSettings> tested;
    // Every press of Test hands the dialog's current settings to this callback, which records
    // them.
    AlarmDialog dialog(settings, m_centre->PlaylistRows(),
                       [&tested](const AlarmSettings &test) { tested.append(test); });
    // An untouched dialog returns exactly the settings it was given.
    EXPECT_EQ(dialog.Settings(), settings);

    // Every day, 07:30, never stops, no fade; Test rings with what the dialog shows.
    QComboBox *days = nullptr;
    QComboBox *stopAfter = nullptr;
    for (QComboBox *box : dialog.findChildren<QComboBox *>()) {
        if (box->accessibleName() == QStringLiteral("Days")) {
            days = box;
        } else if (box->accessibleName() == QStringLiteral("Stop after")) {
            stopAfter = box;
        }
    }
    ASSERT_NE(days, nullptr);
    ASSERT_NE(stopAfter, nullptr);
    // Per the checks below, index 1 of Days gives alarm::kEveryDay, and the last Stop after entry
    // gives 0 minutes.
    days->setCurrentIndex(1);
    stopAfter->setCurrentIndex(stopAfter->count() - 1);
    // findChild returns the first QTimeEdit, so this relies on the dialog having one time field.
    dialog.findChild<QTimeEdit *>()->setTime(QTime(7, 30));
    for (QSpinBox *spin : dialog.findChildren<QSpinBox *>()) {
        if (spin->accessibleName() == QStringLiteral("Fade in")) {
            spin->setValue(0);
        }
    }
    // One click should fire the callback once, with the values just set rather than those passed
    // in.
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Test")) {
            button->click();
        }
    }
    ASSERT_EQ(tested.size(), 1);
    EXPECT_EQ(tested.at(0).days, alarm::kEveryDay);
    EXPECT_EQ(tested.at(0).time, QTime(7, 30));
    EXPECT_EQ(tested.at(0).stopAfterMinutes, 0);
    EXPECT_EQ(tested.at(0).fadeInSeconds, 0);
    // Settings() and the Test callback report the same values.
    EXPECT_EQ(dialog.Settings(), tested.at(0));
}

TEST(OptionsDialogTest, BoxesShowAndReturnTheChoice) {
    // The four leading fields are set positionally. The three clicks below flip the first, second
    // and fourth, turning {1, 0, 1, 1} into {0, 1, 1, 0}.
    const OptionsChoice choice{1, 0, 1, 1};
    COptionsDlg dialog(choice);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quarvel Options"));
    EXPECT_EQ(dialog.Choice(), choice);
    QStringList groups;
    for (const QGroupBox *group : dialog.findChildren<QGroupBox *>()) {
        groups.append(group->title());
    }
    EXPECT_EQ(groups, (QStringList{QStringLiteral("Program Settings"), QStringLiteral("Desktop"),
                                   QStringLiteral("Recordings")}));
    // An empty folder line means the default folder, which it shows greyed.
    ASSERT_NE(dialog.RecordingFolder(), nullptr);
    EXPECT_TRUE(dialog.RecordingFolder()->text().isEmpty());
    // The placeholder shows a path ending in /Quarvel while the text itself stays empty.
    EXPECT_TRUE(dialog.RecordingFolder()->placeholderText().endsWith(QStringLiteral("/Quarvel")));
    QCheckBox *login = dialog.Box(COptionsDlg::kStartAtLoginBox);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->text(), QStringLiteral("Start Quarvel when I log in"));
    EXPECT_EQ(dialog.Box(COptionsDlg::kUsageReportsBox)->text(),
              QStringLiteral("Send the two usage reports (installation id, version, system name)"));
    login->click();
    dialog.Box(COptionsDlg::kAlwaysOnTopBox)->click();
    dialog.Box(COptionsDlg::kUsageReportsBox)->click();
    // Choice() trims the surrounding spaces, so " /srv/radio " is returned as "/srv/radio".
    dialog.RecordingFolder()->setText(QStringLiteral(" /srv/radio "));
    OptionsChoice changed{0, 1, 1, 0};
    changed.recordingFolder = QStringLiteral("/srv/radio");
    EXPECT_EQ(dialog.Choice(), changed);
}

TEST(OptionsDialogTest, KeepAwakeBoxIsOnByDefaultAndReturned) {
    // A value-initialised choice still shows the keep-awake box checked. A click clears it, and
    // Choice() then reports 0.
    const COptionsDlg dialog(OptionsChoice{});
    QCheckBox *keep = dialog.Box(COptionsDlg::kKeepAwakeBox);
    ASSERT_NE(keep, nullptr);
    EXPECT_EQ(keep->text(), QStringLiteral("Keep the computer awake while playing"));
    EXPECT_TRUE(keep->isChecked());
    keep->click();
    EXPECT_EQ(dialog.Choice().keepAwake, 0);
}

TEST(OptionsDialogTest, ADesktopWithoutATrayIsSaidUnderTheTrayBox) {
    OptionsChoice choice{1, 0, 0, 1};
    {
        // With noTrayHost false, there is no hint label, and no label anywhere in the dialog
        // carries the hint text.
        const COptionsDlg withTray(choice);
        EXPECT_EQ(withTray.NoTrayHostHint(), nullptr);
        for (const QLabel *label : withTray.findChildren<QLabel *>()) {
            EXPECT_NE(label->text(), QStringLiteral("(no tray on this desktop)"));
        }
    }
    // Only this flag changes. It adds a disabled hint and leaves the tray box usable, and Choice()
    // hands noTrayHost back unchanged.
    choice.noTrayHost = true;
    const COptionsDlg dialog(choice);
    QLabel *hint = dialog.NoTrayHostHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), QStringLiteral("(no tray on this desktop)"));
    EXPECT_FALSE(hint->isEnabled());
    QCheckBox *tray = dialog.Box(COptionsDlg::kDisableTrayBox);
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->text(), QStringLiteral("Disable Quarvel Tray Icon"));
    EXPECT_TRUE(tray->isEnabled()); // the icon can still be chosen for when a tray comes
    EXPECT_EQ(dialog.Choice(), choice);
}

TEST(AboutDialogTest, ShowsTheLogoVersionAndSupportLink) {
    const QString support = QStringLiteral("http://127.0.0.1:1/support/");
    // The link target is passed through as given and must be classed as a web link.
    CAboutDlg about(support);
    EXPECT_TRUE(about.LogoLoaded());
    ASSERT_NE(about.SupportLink(), nullptr);
    EXPECT_EQ(about.SupportLink()->Kind(), LinkKind::Web);
    EXPECT_EQ(about.SupportLink()->Target(), support);
    QStringList texts;
    for (const QLabel *label : about.findChildren<QLabel *>()) {
        texts.append(label->text());
    }
    // The version label is built from the build-time QUARVEL_VERSION_STRING macro.
    EXPECT_TRUE(texts.contains(QStringLiteral("Quarvel ") + QStringLiteral(QUARVEL_VERSION_STRING)));
    const QString licences = texts.join(QLatin1Char('\n'));
    // All label texts are joined, so a library counts as named if any label mentions it.
    for (const char *library : {"Qt", "FFmpeg", "SQLCipher", "libarchive", "PulseAudio"}) {
        EXPECT_TRUE(licences.contains(QLatin1String(library))) << library;
    }
    // The logo is painted without its green surround.
    about.show();
    // grab() renders the whole shown dialog. No pixel may be pure green, which means the logo's
    // green surround was not painted.
    const QImage shot = about.grab().toImage();
    bool anyGreen = false;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            anyGreen = anyGreen || shot.pixel(x, y) == qRgb(0, 255, 0);
        }
    }
    EXPECT_FALSE(anyGreen);
    QWidget *place = nullptr;
    for (QWidget *child : about.findChildren<QWidget *>()) {
        // The logo's placeholder is found by its controlId property. The last match wins.
        if (child->property("controlId").toInt() == CAboutDlg::kLogoPlace) {
            place = child;
        }
    }
    ASSERT_NE(place, nullptr);
    // The placeholder's rectangle is mapped into dialog coordinates, which are also the
    // coordinates of the grabbed image.
    const QRect logoRect(place->mapTo(&about, QPoint(0, 0)), place->size());
    int logoPixels = 0;
    for (int y = logoRect.top(); y <= logoRect.bottom(); ++y) {
        for (int x = logoRect.left(); x <= logoRect.right(); ++x) {
            // Pixels that differ from the grey 0xBF background count as logo. More than 500 of
            // them means a logo was actually drawn in its place.
            logoPixels += shot.pixel(x, y) != qRgb(0xBF, 0xBF, 0xBF) ? 1 : 0;
        }
    }
    EXPECT_GT(logoPixels, 500);
}

TEST(OpenAddressDialogTest, EveryControlIsNamedAndPlayWaitsForAnAddress) {
    OpenAddressDialog dialog;
    // The dialog is shown so that isVisible() holds for its controls in the accessibility check.
    dialog.show();
    auto *address = dialog.findChild<QLineEdit *>(QStringLiteral("Address"));
    auto *play = dialog.findChild<QPushButton *>(QStringLiteral("Play"));
    ASSERT_NE(address, nullptr);
    ASSERT_NE(play, nullptr);
    // Every visible control that can take focus must have an accessible name. A failure prints the
    // widget's class.
    for (QWidget *control : dialog.findChildren<QWidget *>()) {
        if (control->focusPolicy() != Qt::NoFocus && control->isVisible()) {
            EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
        }
    }
    // Play starts disabled while the address is empty.
    EXPECT_FALSE(play->isEnabled());
    address->setFocus();
    // The typed address has spaces around it. Address() returns it trimmed, and typing enables
    // Play.
    QTest::keyClicks(address, QStringLiteral("  http://127.0.0.1:9/x  "));
    EXPECT_TRUE(play->isEnabled());
    // Return in the address field accepts the dialog, as Play would.
    QTest::keyClick(address, Qt::Key_Return); // Enter plays
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Address(), QStringLiteral("http://127.0.0.1:9/x"));
}

} // namespace
} // namespace quarvel
