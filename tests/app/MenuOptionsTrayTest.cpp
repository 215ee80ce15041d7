/*
 * Tests the menu, options and tray behaviour of the player. The menu's entries are checked as
 * plain data: PrepareMenu turns a MenuInputs into an ordered list of entries with enabled and
 * checked flags. The remaining tests drive the command centre through the DesktopCommandsTest
 * fixture, with fakes for the launcher, windows, tray and tray-host watcher. They cover menu
 * commands, translated texts, the options dialog's load, apply and save, and the tray icon's life:
 * waiting for a host, docking late, and the one-time note when no host comes.
 */
#include "CommandCentreFakes.h"
#include "DesktopCommandsTest.h"

#include "platform/AppPaths.h"
#include "platform/MessageRecorder.h"
#include "platform/ProductTexts.h"
#include "platform/SettingsTexts.h"
#include "player/app/CKestoCommandCentre.h"
#include "player/app/MenuEntries.h"
#include "tests/support/UserLanguage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace quarvel {
namespace {

using testing::DesktopCommandsTest;
using testing::FakeLauncher;
using testing::FakeMainView;
using testing::FakeMenu;
using testing::FakePlaylistView;
using testing::FakeStream;
using testing::FakeTray;
using testing::FakeTrayHostWatcher;

// --- The menu's entries ------------------------------------------------------------------------

struct EntryState {
    // Only the two flags that the rule tests compare.
    bool enabled;
    bool checked;
};

// The entries' states by id, for one set of inputs.
QMap<int, EntryState> StatesOf(const MenuInputs &inputs) {
    // Keyed by id, so all the separators, which share kSeparator, fold into one key (QMap::insert
    // replaces). Only named entries are looked up.
    QMap<int, EntryState> states;
    for (const MenuEntry &entry : PrepareMenu(inputs)) {
        states.insert(entry.id, {entry.enabled, entry.checked});
    }
    return states;
}

TEST(MenuEntriesTest, EntriesComeInTheirOrderWithFiveSeparators) {
    QList<int> ids;
    // With default inputs, the list starts at Play, with no Show entry ahead of it.
    for (const MenuEntry &entry : PrepareMenu({})) {
        ids.append(entry.id);
    }
    const QList<int> expected{menu::kPlay,
                              menu::kStop,
                              menu::kStationInfo,
                              menu::kRecord,
                              menu::kNextStation,
                              menu::kPrevStation,
                              menu::kSeparator,
                              menu::kSleepTimer,
                              menu::kAlarm,
                              menu::kSnooze,
                              menu::kSeparator,
                              menu::kShowPlaylist,
                              menu::kSwitchToMinibar,
                              menu::kAlwaysOnTop,
                              menu::kOptions,
                              menu::kUpdateDatabase,
                              menu::kSeparator,
                              menu::kOpenAddress,
                              menu::kImportPlaylist,
                              menu::kExportPlaylist,
                              menu::kImportStationList,
                              menu::kSeparator,
                              menu::kVisitWebsite,
                              menu::kOnlineHelp,
                              menu::kAbout,
                              menu::kSeparator,
                              menu::kExit};
    // Comparing the whole list fixes the order and also that there are exactly five separators.
    EXPECT_EQ(ids, expected);
}

struct PlayRuleCase {
    const char *name;
    int selected;
    int playingPosition;
    int playState;
    bool play;
    bool stop;
    bool info;
};

class MenuPlayRulesTest : public ::testing::TestWithParam<PlayRuleCase> {};

TEST_P(MenuPlayRulesTest, PlayStopAndInfoFollowThePlayState) {
    // Across the cases, Play is enabled only for a selected station that is neither tuning nor
    // playing. Stop is enabled only while playing. Info is enabled whenever a position is
    // selected. Next and Previous are always enabled.
    const PlayRuleCase &c = GetParam();
    MenuInputs inputs;
    inputs.selectedPosition = c.selected;
    inputs.playingPosition = c.playingPosition;
    inputs.playState = c.playState;
    const QMap<int, EntryState> states = StatesOf(inputs);
    EXPECT_EQ(states[menu::kPlay].enabled, c.play);
    EXPECT_EQ(states[menu::kStop].enabled, c.stop);
    EXPECT_EQ(states[menu::kStationInfo].enabled, c.info);
    EXPECT_TRUE(states[menu::kNextStation].enabled);
    EXPECT_TRUE(states[menu::kPrevStation].enabled);
}

// For example, "Connecting" (position 2 selected, state tuning) leaves Play and Stop off and Info
// on. "Playing" turns Stop on and Play off.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuPlayRulesTest,
    ::testing::Values(PlayRuleCase{"NothingSelected", 0, 0, kStateIdle, false, false, false},
                      PlayRuleCase{"NothingSelectedWhilePlaying", 0, 2, kStatePlaying, false, false, false},
                      PlayRuleCase{"Connecting", 2, 0, kStateTuning, false, false, true},
                      PlayRuleCase{"Playing", 2, 2, kStatePlaying, false, true, true},
                      PlayRuleCase{"SelectedAndStopped", 2, 0, kStateIdle, true, false, true},
                      PlayRuleCase{"SelectedAfterTheEnd", 3, 0, kStateEnded, true, false, true}),
    [](const auto &param) { return std::string(param.param.name); });

// An opened address has no playlist position: it can be stopped, not played again or shown.
TEST(MenuEntriesTest, AnOpenedAddressCanBeStoppedOnceItPlays) {
    // No position is selected, yet Stop follows the play state: it is on while playing and off
    // while tuning.
    MenuInputs inputs;
    inputs.addressPlaying = true;
    inputs.playState = kStatePlaying;
    QMap<int, EntryState> states = StatesOf(inputs);
    EXPECT_FALSE(states[menu::kPlay].enabled);
    EXPECT_TRUE(states[menu::kStop].enabled);
    EXPECT_FALSE(states[menu::kStationInfo].enabled);
    inputs.playState = kStateTuning;
    states = StatesOf(inputs);
    EXPECT_FALSE(states[menu::kStop].enabled);
    // A selected playlist station takes the usual rules again.
    inputs.selectedPosition = 2;
    inputs.playState = kStatePlaying;
    states = StatesOf(inputs);
    EXPECT_TRUE(states[menu::kStop].enabled);
    EXPECT_TRUE(states[menu::kStationInfo].enabled);
}

struct WindowRuleCase {
    const char *name;
    bool shown;
    bool minimised;
    bool windowEntriesEnabled;
};

class MenuWindowRulesTest : public ::testing::TestWithParam<WindowRuleCase> {};

TEST_P(MenuWindowRulesTest, PlaylistAndMinibarAreGrayedButKeepTheirChecks) {
    // Whenever the main window is minimised or hidden, the playlist and minibar entries are
    // grayed, but their checks still show the state. Always on top stays enabled in every case.
    const WindowRuleCase &c = GetParam();
    MenuInputs inputs;
    inputs.mainShown = c.shown;
    inputs.mainMinimised = c.minimised;
    inputs.playlistShown = true;
    // isMini and playlistShown set the two checks that must survive graying; alwaysOnTop 0 must
    // leave its entry unchecked.
    inputs.isMini = 1;
    inputs.alwaysOnTop = 0;
    const QMap<int, EntryState> states = StatesOf(inputs);
    EXPECT_EQ(states[menu::kShowPlaylist].enabled, c.windowEntriesEnabled);
    EXPECT_EQ(states[menu::kSwitchToMinibar].enabled, c.windowEntriesEnabled);
    EXPECT_TRUE(states[menu::kShowPlaylist].checked);
    EXPECT_TRUE(states[menu::kSwitchToMinibar].checked);
    EXPECT_TRUE(states[menu::kAlwaysOnTop].enabled);
    EXPECT_FALSE(states[menu::kAlwaysOnTop].checked);
}

TEST(MenuEntriesTest, ShowQuarvelComesFirstOnlyWhileTheWindowIsHidden) {
    struct Case {
        bool shown;
        bool minimised;
        bool offered;
    };
    // Only the hidden window offers the entry. A window that is shown but minimised does not.
    for (const Case c : {Case{true, false, false}, Case{true, true, false}, Case{false, false, true}}) {
        MenuInputs inputs;
        inputs.mainShown = c.shown;
        inputs.mainMinimised = c.minimised;
        const QList<MenuEntry> entries = PrepareMenu(inputs);
        ASSERT_GE(entries.size(), 2);
        EXPECT_EQ(entries.at(0).id == menu::kShowQuarvel, c.offered) << c.shown << c.minimised;
        // When offered, the entry comes first, then a separator, then the usual Play.
        if (c.offered) {
            EXPECT_EQ(entries.at(0).text, QStringLiteral("Show Quarvel"));
            EXPECT_TRUE(entries.at(0).enabled);
            EXPECT_EQ(entries.at(1).id, menu::kSeparator);
            EXPECT_EQ(entries.at(2).id, menu::kPlay);
        }
        // Exactly one Show entry when offered and none otherwise, so it cannot turn up further
        // down either.
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                                [](const MenuEntry &entry) { return entry.id == menu::kShowQuarvel; }),
                  c.offered ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuWindowRulesTest,
                         ::testing::Values(WindowRuleCase{"Shown", true, false, true},
                                           WindowRuleCase{"Minimised", true, true, false},
                                           WindowRuleCase{"Hidden", false, false, false}),
                         [](const auto &param) { return std::string(param.param.name); });

// --- Menu commands, options and tray through the command centre --------------------------------
// --- Menu commands, options and tray through the command centre (DesktopCommandsTest.h) -------

TEST_F(DesktopCommandsTest, UpdaterGetsTheVersionRightAfterTheSwitch) {
    // The second argument says where the command came from. Judging by the exit and options tests,
    // 0 is the window and 1 is the tray menu.
    m_centre->OnMenuCommand(menu::kUpdateDatabase, 0);
    ASSERT_EQ(m_launcher.programs.size(), 1);
    // Only the end of the command line is checked, because the program folder before it varies
    // from machine to machine.
    EXPECT_TRUE(m_launcher.programs.first().endsWith(QStringLiteral("/quarvelsync -v:12")))
        << m_launcher.programs.first().toStdString();
    EXPECT_TRUE(m_messages.Texts().isEmpty());
}

TEST_F(DesktopCommandsTest, UpdaterThatCannotStartIsReported) {
    // Makes the fake launcher report that the program could not start.
    m_launcher.startResult = false;
    m_centre->OnMenuCommand(menu::kUpdateDatabase, 0);
    EXPECT_EQ(m_messages.Texts(),
              QStringList{QStringLiteral("Unable to start Updates Program.\nMake sure the path to file "
                                         "quarvelsync is correct.")});
}

// The menu's entries' texts, separators left out.
QStringList MenuTexts(const CKestoCommandCentre &centre) {
    // Separators are left out so the English and translated lists line up index by index.
    QStringList texts;
    for (const MenuEntry &entry : PrepareMenu(centre.MenuState())) {
        if (entry.id != menu::kSeparator) {
            texts.append(entry.text);
        }
    }
    return texts;
}

TEST_F(DesktopCommandsTest, AGermanLocaleGivesTheGermanMenuAndMessages) {
    const QStringList english = MenuTexts(*m_centre);
    ASSERT_EQ(english.value(0), QStringLiteral("Play"));
    const testing::UserLanguage german({{}, {}, {}, QStringLiteral("de_DE.UTF-8")});
    ASSERT_EQ(german.Loaded(), QStringLiteral("de"));
    const QStringList translated = MenuTexts(*m_centre);
    ASSERT_EQ(translated.size(), english.size());
    for (qsizetype i = 0; i < english.size(); ++i) {
        // Every text must differ from its English one, so any entry left untranslated shows up by
        // name.
        EXPECT_NE(translated.at(i), english.at(i)) << "not translated: " << english.at(i).toStdString();
    }
    EXPECT_EQ(translated.first(), QStringLiteral("Wiedergabe"));
    EXPECT_TRUE(translated.contains(QStringLiteral("Quarvel-Einstellungen")));
    EXPECT_EQ(translated.last(), QStringLiteral("Beenden"));
    m_launcher.startResult = false;
    m_centre->OnMenuCommand(menu::kUpdateDatabase, 0);
    EXPECT_EQ(
        m_messages.Texts(),
        QStringList{QStringLiteral("Das Aktualisierungsprogramm konnte nicht gestartet werden.\nPrüfen Sie, "
                                   "ob der Pfad zur Datei quarvelsync stimmt.")});
}

TEST_F(DesktopCommandsTest, ALanguageWithoutATranslationFallsBackToEnglish) {
    const QStringList english = MenuTexts(*m_centre);
    const testing::UserLanguage portuguese(
        {QStringLiteral("pt_BR:pt"), {}, {}, QStringLiteral("pt_BR.UTF-8")});
    // An empty Loaded means no translation was found; the texts and messages stay English.
    EXPECT_TRUE(portuguese.Loaded().isEmpty());
    EXPECT_EQ(MenuTexts(*m_centre), english);
    m_launcher.startResult = false;
    m_centre->OnMenuCommand(menu::kUpdateDatabase, 0);
    EXPECT_EQ(m_messages.Texts(),
              QStringList{QStringLiteral("Unable to start Updates Program.\nMake sure the path to file "
                                         "quarvelsync is correct.")});
}

TEST_F(DesktopCommandsTest, WebsiteAndHelpOpenTheirPages) {
    // Only the host and port of this setting survive: the website address replaces the /base/ path
    // with /products/quarvel/.
    QSettings(text::kOrganisation, text::kApplication)
        .setValue(text::kUpdateServerSetting, QStringLiteral("http://127.0.0.1:8123/base/"));
    m_centre->OnMenuCommand(menu::kVisitWebsite, 0);
    m_centre->OnMenuCommand(menu::kOnlineHelp, 0);
    ASSERT_EQ(m_launcher.urls.size(), 2);
    EXPECT_EQ(m_launcher.urls.at(0), QUrl(QStringLiteral("http://127.0.0.1:8123/products/quarvel/")));
    // Help opens a local file by its canonical path, so the expected value is resolved the same
    // way.
    EXPECT_EQ(m_launcher.urls.at(1),
              QUrl::fromLocalFile(
                  QFileInfo(ProgramFolder() + QStringLiteral("/Help/qstart.html")).canonicalFilePath()));
    // The page is there: the build puts it beside the programs (and these tests).
    EXPECT_TRUE(QFileInfo::exists(m_launcher.urls.at(1).toLocalFile()));
}

TEST_F(DesktopCommandsTest, AlwaysOnTopEntryAppliesTheOppositeOfTheSetting) {
    m_centre->OnMenuCommand(menu::kAlwaysOnTop, 0); // nothing stored: on by default, so off now
    int stored = -1;
    // ReadAlwaysOnTop gives 1 once a value is stored; the first toggle stored 0.
    ASSERT_EQ(m_centre->Settings().ReadAlwaysOnTop(stored), 1);
    EXPECT_EQ(stored, 0);
    EXPECT_FALSE(m_main.topmost);
    m_centre->OnMenuCommand(menu::kAlwaysOnTop, 0);
    m_centre->Settings().ReadAlwaysOnTop(stored);
    EXPECT_EQ(stored, 1);
    EXPECT_TRUE(m_main.topmost);
    EXPECT_TRUE(m_centre->MenuState().alwaysOnTop);
}

TEST_F(DesktopCommandsTest, WindowEntriesSwitchTheViewAndThePlaylist) {
    // Each command flips its state, so two presses bring it back where it was.
    m_centre->OnMenuCommand(menu::kSwitchToMinibar, 0);
    EXPECT_EQ(m_main.mini, 1);
    m_centre->OnMenuCommand(menu::kSwitchToMinibar, 0);
    EXPECT_EQ(m_main.mini, 0);
    m_centre->OnMenuCommand(menu::kShowPlaylist, 0);
    EXPECT_TRUE(m_playlist->shown);
    EXPECT_TRUE(m_centre->MenuState().playlistShown);
    m_centre->OnMenuCommand(menu::kShowPlaylist, 0);
    EXPECT_FALSE(m_playlist->shown);
    m_centre->OnMenuCommand(menu::kAbout, 0);
    EXPECT_EQ(m_abouts, 1);
}

TEST_F(DesktopCommandsTest, ExitFromTheTrayMenuEndsThePlayerExitFromTheWindowHidesIt) {
    m_centre->SetUpTray();
    ASSERT_TRUE(m_centre->TrayShown());
    // With a tray icon present, Exit from the window (0) only hides the window; from the tray menu
    // (1) it quits.
    m_centre->OnMenuCommand(menu::kExit, 0);
    EXPECT_EQ(m_quits, 0);
    EXPECT_FALSE(m_main.shown);
    m_centre->OnMenuCommand(menu::kExit, 1);
    EXPECT_EQ(m_quits, 1);
}

TEST_F(DesktopCommandsTest, TrayClicksRestoreTheWindowAndOpenTheMenuFromTheTray) {
    m_centre->SetUpTray();
    // The fixture keeps the tray's click handler once the tray is set up; the rest of the test
    // drives the clicks through it.
    ASSERT_TRUE(m_trayClicked);
    m_playlist->shown = true;
    m_centre->ShowMainWindow(0);
    ASSERT_FALSE(m_main.shown);
    // The playlist was shown before the window was hidden, and a left click brings both back.
    m_trayClicked(TrayClick::Left);
    EXPECT_TRUE(m_main.shown);
    EXPECT_TRUE(m_playlist->shown);

    m_main.minimised = true;
    m_trayClicked(TrayClick::Left);
    EXPECT_FALSE(m_main.minimised);

    // A right click opens the menu from the tray (1), and ShowPopupMenu(0) from the window; both
    // are recorded in that order.
    m_trayClicked(TrayClick::Right);
    m_centre->ShowPopupMenu(0);
    EXPECT_EQ(m_menuDisplays, (QList<int>{1, 0}));
}

TEST_F(DesktopCommandsTest, NoTrayHostAtStartSaysNothingAndClosingEndsThePlayer) {
    // No host at the start: SetUpTray stays silent and starts waiting instead of adding an icon.
    m_hostPresent = false;
    m_centre->SetUpTray();
    EXPECT_TRUE(m_messages.Shown().isEmpty());
    EXPECT_FALSE(m_centre->TrayShown());
    EXPECT_EQ(m_trayAdds, 0); // the icon is not even asked for before there is a tray
    EXPECT_TRUE(m_centre->AwaitingTrayHost());
    // Without a tray there is nowhere to hide, so closing quits.
    m_centre->ExitPlayer(0);
    EXPECT_EQ(m_quits, 1);
    EXPECT_TRUE(m_messages.Shown().isEmpty());
}

TEST_F(DesktopCommandsTest, ALateTrayHostGetsTheIconAndClosingThenHidesThePlayer) {
    m_hostPresent = false;
    m_centre->SetUpTray();
    ASSERT_FALSE(m_centre->TrayShown());
    // Appear simulates a tray host showing up; the icon is added then.
    m_trayHosts->Appear();
    EXPECT_TRUE(m_centre->TrayShown());
    EXPECT_EQ(m_trayAdds, 1);
    EXPECT_FALSE(m_centre->AwaitingTrayHost());
    m_trayHosts->Appear(); // a second tray, or the same one again: still one icon
    EXPECT_EQ(m_trayAdds, 1);

    // Now that the icon is present, closing hides the window, and a tray click restores it.
    m_centre->ExitPlayer(0);
    EXPECT_EQ(m_quits, 0);
    EXPECT_FALSE(m_main.shown);
    ASSERT_TRUE(m_trayClicked);
    m_trayClicked(TrayClick::Left);
    EXPECT_TRUE(m_main.shown);
    EXPECT_TRUE(m_messages.Shown().isEmpty());
}

TEST_F(DesktopCommandsTest, AHostTheFirstLookIsStillAskingAboutIsNotWaitedForAndDocksWhenFound) {
    // The parts are replaced with a watcher whose first lookup has not been answered, to show that
    // start-up does not block on it.
    m_centre->SetParts([this] {
        PlayerParts parts = Parts();
        parts.watchTrayHosts = [this] {
            auto watcher = std::make_unique<FakeTrayHostWatcher>(false);
            watcher->looking = true; // the bus has not answered yet
            m_trayHosts = watcher.get();
            return watcher;
        };
        return parts;
    }());
    m_centre->SetUpTray();
    EXPECT_EQ(m_trayHosts->waits, 0); // the start did not wait for the answer
    EXPECT_FALSE(m_centre->TrayShown());
    EXPECT_TRUE(m_centre->AwaitingTrayHost());
    m_trayHosts->Appear(); // the answer: a host is there
    EXPECT_TRUE(m_centre->TrayShown());
    EXPECT_EQ(m_trayAdds, 1);
    // The deadline after a host was found has nothing left to report.
    m_centre->OnTrayHostDeadline();
    EXPECT_TRUE(m_messages.Shown().isEmpty());
}

TEST_F(DesktopCommandsTest, AHostWhoseTrayRefusesTheIconIsWaitedForAsNoHost) {
    // The tray refuses the icon (add result 0), which is treated like no host at all: still
    // waiting, and still nothing said.
    m_trayAddResult = 0;
    m_centre->SetUpTray();
    EXPECT_EQ(m_trayAdds, 1);
    EXPECT_FALSE(m_centre->TrayShown());
    EXPECT_TRUE(m_centre->AwaitingTrayHost());
    EXPECT_TRUE(m_messages.Shown().isEmpty());
}

TEST_F(DesktopCommandsTest, NoTrayHostByTheEndOfTheWaitIsSaidOncePerInstallationWithoutBlocking) {
    m_hostPresent = false;
    m_centre->SetUpTray();
    // When the wait ends without a host, one non-modal note with an OK button is shown, and the
    // wait is over.
    m_centre->OnTrayHostDeadline();
    ASSERT_EQ(m_messages.Shown().size(), 1);
    const Message &note = m_messages.Shown().constFirst();
    EXPECT_FALSE(note.modal);
    EXPECT_EQ(note.buttons, MessageButtons::Ok);
    EXPECT_EQ(note.text.split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("Failed to load Quarvel tray icon"),
                           QStringLiteral("Closing the Quarvel window will end the player.")}));
    EXPECT_FALSE(m_centre->AwaitingTrayHost());
    // A second deadline adds no second note.
    m_centre->OnTrayHostDeadline();
    EXPECT_EQ(m_messages.Shown().size(), 1);
    m_centre->ExitPlayer(0);
    EXPECT_EQ(m_quits, 1);

    // The next start of the same installation says nothing and has nothing to wait for; a tray
    // that comes still gets the icon.
    CKestoCommandCentre again(std::make_unique<FakeStream>(), m_launcher, DatabasePath());
    again.SetParts(Parts());
    again.SetUpTray();
    EXPECT_FALSE(again.TrayShown());
    EXPECT_FALSE(again.AwaitingTrayHost());
    again.OnTrayHostDeadline();
    EXPECT_EQ(m_messages.Shown().size(), 1);
    m_trayHosts->Appear();
    EXPECT_TRUE(again.TrayShown());
}

TEST_F(DesktopCommandsTest, TheWaitForATrayHostIsTenSecondsUnlessTheSettingsSayOtherwiseWithinBounds) {
    using std::chrono::milliseconds;
    // 10000 ms when nothing is stored. Stored values from 1000 to 600000 ms are used as they are;
    // anything else, such as 999, 0, -5, 600001 or text, falls back to 10000.
    EXPECT_EQ(m_centre->TrayHostWait(), milliseconds(10000)); // nothing stored
    const struct {
        QVariant stored;
        milliseconds wait;
    } cases[] = {{3000, milliseconds(3000)},     {1000, milliseconds(1000)},
                 {600000, milliseconds(600000)}, {999, milliseconds(10000)},
                 {0, milliseconds(10000)},       {-5, milliseconds(10000)},
                 {600001, milliseconds(10000)},  {QStringLiteral("soon"), milliseconds(10000)}};
    for (const auto &entry : cases) {
        QSettings(text::kOrganisation, text::kApplication)
            .setValue(text::kOptionsGroup + QLatin1Char('/') + text::kTrayHostWait, entry.stored);
        EXPECT_EQ(m_centre->TrayHostWait(), entry.wait) << entry.stored.toString().toStdString();
    }
}

TEST_F(DesktopCommandsTest, AShortenedWaitForATrayHostEndsInTheNote) {
    m_hostPresent = false;
    // A one-second wait, so the real timer fires; the loop pumps events until the note comes, for
    // at most ten seconds.
    m_centre->Settings().WriteTrayHostWaitMs(1000);
    m_centre->SetUpTray();
    ASSERT_TRUE(m_centre->AwaitingTrayHost());
    const QDeadlineTimer deadline(10000); // a generous bound: the wait itself is a second
    while (m_messages.Shown().isEmpty() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ASSERT_EQ(m_messages.Shown().size(), 1);
    EXPECT_TRUE(
        m_messages.Shown().constFirst().text.startsWith(QStringLiteral("Failed to load Quarvel tray icon")));
}

TEST_F(DesktopCommandsTest, ATrayHostBeforeTheEndOfTheWaitLeavesNothingToSay) {
    m_hostPresent = false;
    m_centre->SetUpTray();
    m_trayHosts->Appear();
    m_centre->OnTrayHostDeadline();
    EXPECT_TRUE(m_messages.Shown().isEmpty());
    int said = -1;
    // ReadNoTrayHostSaid gives 0 when nothing is stored, so no note was recorded either.
    EXPECT_EQ(m_centre->Settings().ReadNoTrayHostSaid(said), 0); // nothing said, nothing stored
}

TEST_F(DesktopCommandsTest, WithTheIconSwitchedOffNoTrayIsWaitedForOrSaid) {
    // A stored 1 switches the icon off, as the options tests below also show.
    m_centre->Settings().WriteTrayIcon(1);
    m_hostPresent = false;
    m_centre->SetUpTray();
    EXPECT_FALSE(m_centre->AwaitingTrayHost());
    m_centre->OnTrayHostDeadline();
    m_trayHosts->Appear();
    EXPECT_FALSE(m_centre->TrayShown());
    EXPECT_EQ(m_trayAdds, 0);
    EXPECT_TRUE(m_messages.Shown().isEmpty());
}

TEST_F(DesktopCommandsTest, OptionsSayWhenThereIsNoTrayAndAnIconChosenThenDocksWhenOneComes) {
    m_hostPresent = false;
    m_centre->SetUpTray();
    // As the assertions in these tests show, the first box is always on top, the second is
    // autostart and the third switches the icon off.
    AnswerOptions({1, 0, 1, 1}); // the icon switched off: the wait is over
    m_centre->RunOptions();
    // The dialog is told there is no tray host, so it can say so.
    EXPECT_TRUE(m_dialogShown.noTrayHost);
    EXPECT_FALSE(m_centre->AwaitingTrayHost());
    AnswerOptions({1, 0, 0, 1}); // and on again, still without a tray
    m_centre->RunOptions();
    EXPECT_FALSE(m_centre->TrayShown());
    EXPECT_EQ(m_trayAdds, 0);
    EXPECT_TRUE(m_messages.Shown().isEmpty());

    // The icon was chosen while no host was there, so it docks when one comes; after that the
    // dialog no longer reports a missing tray.
    m_trayHosts->Appear();
    EXPECT_TRUE(m_centre->TrayShown());
    m_centre->RunOptions();
    EXPECT_FALSE(m_dialogShown.noTrayHost);
}

TEST_F(DesktopCommandsTest, OptionsStartWithTheWindowsRealTopmostState) {
    // Nothing stored, the window on top: the box is checked, as the window is; the usage reports
    // are asked first, so theirs is not.
    m_main.topmost = true;
    // The on-top box starts from the window's real state, not from a stored setting.
    EXPECT_EQ(m_centre->LoadOptions(), (OptionsChoice{1, 0, 0, 0}));
    m_main.topmost = false;
    EXPECT_EQ(m_centre->LoadOptions().alwaysOnTop, 0);
}

TEST_F(DesktopCommandsTest, CancelChangesNothing) {
    m_centre->SetUpTray();
    // The settings file's bytes before the dialog; a cancelled dialog must leave them exactly as
    // they were.
    const QByteArray before = [] {
        QFile file(SettingsFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // A rejected dialog whose answer would have changed every box.
    m_dialogAnswer = {0, 1, 1, 0};
    m_dialogAccepted = false;
    m_centre->OnMenuCommand(menu::kOptions, 0);
    QFile after(SettingsFilePath());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_TRUE(m_centre->TrayShown());
    EXPECT_TRUE(m_main.topmostChanges.isEmpty());
    EXPECT_FALSE(QFile::exists(AutostartFilePath()));
}

TEST_F(DesktopCommandsTest, OkAppliesAndSavesEveryBox) {
    m_centre->SetUpTray();
    AnswerOptions({0, 1, 1, 0});
    m_centre->RunOptions();
    EXPECT_FALSE(m_centre->TrayShown());
    EXPECT_FALSE(m_main.topmost);
    EXPECT_TRUE(QFile::exists(AutostartFilePath()));
    EXPECT_EQ(m_centre->LoadOptions(), (OptionsChoice{0, 1, 1, 0}));
    EXPECT_TRUE(m_messages.Texts().isEmpty());
    EXPECT_EQ(m_quits, 0); // the window is shown: the player goes on without its icon

    AnswerOptions({1, 0, 0, 1});
    m_centre->RunOptions();
    EXPECT_TRUE(m_centre->TrayShown());
    EXPECT_FALSE(QFile::exists(AutostartFilePath()));
    EXPECT_EQ(m_centre->LoadOptions(), (OptionsChoice{1, 0, 0, 1}));
}

TEST_F(DesktopCommandsTest, UncheckingAnAutostartThatWasNeverSetSaysNothing) {
    AnswerOptions({1, 0, 0, 1});
    m_centre->RunOptions();
    EXPECT_TRUE(m_messages.Texts().isEmpty());
    EXPECT_FALSE(QFile::exists(AutostartFilePath()));
}

TEST_F(DesktopCommandsTest, UnwritableSettingsSayTheOptionsWereNotSavedAndKeepWhatWasApplied) {
    m_centre->SetUpTray();
    // Even root cannot write a settings file where a folder stands.
    QFile::remove(SettingsFilePath());
    ASSERT_TRUE(QDir().mkpath(SettingsFilePath()));
    AnswerOptions({0, 0, 1, 1});
    m_centre->RunOptions();
    EXPECT_EQ(m_messages.Texts(), QStringList{QStringLiteral("Failed to save Quarvel options")});
    EXPECT_FALSE(m_centre->TrayShown());
    EXPECT_FALSE(m_main.topmost);
}

TEST_F(DesktopCommandsTest, DisablingTheTrayWhileLivingInItEndsThePlayerToComeBackShown) {
    m_centre->SetUpTray();
    m_centre->ExitPlayer(0); // closing the window: it hides in the tray
    ASSERT_FALSE(m_main.shown);
    ASSERT_EQ(m_quits, 0);
    m_trayClicked(TrayClick::Right); // the tray's own menu ...
    ASSERT_EQ(m_menuDisplays, QList<int>{1});
    AnswerOptions({1, 0, 1, 1});
    // Switching the icon off from the tray's own options while the window is hidden quits the
    // player. The stored ShowQuarvel 1 marks the window to be shown at the next start.
    m_centre->OnMenuCommand(menu::kOptions, 1); // ... its options
    EXPECT_EQ(m_quits, 1);
    int showQuarvel = -1;
    ASSERT_EQ(m_centre->Settings().ReadShowQuarvel(showQuarvel), 1);
    EXPECT_EQ(showQuarvel, 1);
    int trayIcon = -1;
    ASSERT_EQ(m_centre->Settings().ReadTrayIcon(trayIcon), 1);
    EXPECT_EQ(trayIcon, 1);
}

} // namespace
} // namespace quarvel
