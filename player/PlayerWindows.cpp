/*
 * Builds the player's real user interface. MakeMainWindow creates the main dialog on the app's
 * command centre and hands it over only once Initialise succeeds. MakePlayerParts fills a
 * PlayerParts with functions and lambdas for the station editor and finder, the pop-up menu, and
 * the options, sleep, alarm and About dialogs, plus the usage sender. None of the outer lambdas
 * captures anything: each takes the centre or parent it needs as an argument when the command
 * centre calls it.
 */
#include "PlayerWindows.h"

#include "platform/MakerServer.h"
#include "player/app/AppTexts.h"
#include "player/app/CKestoCommandCentre.h"
#include "player/app/CPlayerApp.h"
#include "player/app/CUsageReporter.h"
#include "player/app/SleepTimer.h"
#include "player/ui/AlarmDialog.h"
#include "player/ui/CAboutDlg.h"
#include "player/ui/CKestoMenuDlg.h"
#include "player/ui/CMainPlayerDlg.h"
#include "player/ui/COptionsDlg.h"
#include "player/ui/ImportDialogs.h"
#include "player/ui/StationDialogs.h"
#include "player/ui/WindowTexts.h"

#include <QInputDialog>

namespace quarvel {

std::unique_ptr<QWidget> MakeMainWindow(CPlayerApp &app) {
    // The exit callback keeps a reference to app, so app must outlive the window.
    auto window =
        std::make_unique<CMainPlayerDlg>(*app.CommandCentre(), [&app](int force) { app.ExitPlayer(force); });
    // A window whose Initialise fails is destroyed here, and the caller gets null.
    if (!window->Initialise()) {
        return nullptr;
    }
    return window;
}

PlayerParts MakePlayerParts() {
    PlayerParts parts;
    parts.editStation = &RunStationEditor;
    parts.findStations = &RunStationFinder;
    parts.runFileCommand = &RunFileCommand;
    parts.openAddress = &OpenAndOfferToKeep;
    parts.makeMenu = [](CKestoCommandCentre &centre) -> std::unique_ptr<PopupMenu> {
        return std::make_unique<CKestoMenuDlg>(centre);
    };
    // makeTray and watchTrayHosts stay empty: the command centre makes the real CTrayIcon and
    // DesktopTrayHostWatcher.
    parts.runOptionsDialog = &COptionsDlg::Run;
    // Offers 30 minutes first and allows 1 to SleepTimer::kMaxMinutes. It returns -1 when the user
    // cancels.
    parts.askSleepMinutes = [](QWidget *parent) {
        bool ok = false;
        const int minutes = QInputDialog::getInt(parent, text::kSleepOtherTitle, text::kSleepOtherLabel, 30,
                                                 1, SleepTimer::kMaxMinutes, 1, &ok);
        return ok ? minutes : -1;
    };
    parts.runAlarmDialog = [](CKestoCommandCentre &centre, AlarmSettings &settings, QWidget *parent) {
        // The dialog edits its own copy, and its test callback plays that copy through the centre
        // without storing it.
        AlarmDialog dialog(
            settings, centre.PlaylistRows(), [&centre](const AlarmSettings &test) { centre.TestAlarm(test); },
            parent);
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        // The caller's settings change only on Accept, and the return value tells it whether they
        // did.
        settings = dialog.Settings();
        return true;
    };
    parts.showAbout = [](QWidget *parent) {
        // The support link is built from the maker server's address each time the box opens.
        const QString support = MakerServerUrl(MakerServerAddress(), text::kSupportPagePath).toString();
        CAboutDlg about(support, parent);
        about.exec();
    };
    parts.makeUsageSender = []() -> std::unique_ptr<UsageSender> {
        return CUsageReporter::ForThisInstallation();
    };
    return parts;
}

} // namespace quarvel
