// quarvelsync: the station database updater, started by the player with "-v:<version>".

#include "CStationDbFile.h"
#include "CUpdateDlg.h"
#include "CUpdaterApp.h"
#include "UpdateServer.h"
#include "UpdaterTexts.h"

#include "platform/AppPaths.h"
#include "platform/ConsoleOptions.h"
#include "platform/ProductTexts.h"
#include "platform/TerminationSignals.h"
#include "platform/Translations.h"
#include "platform/WidgetMessagePresenter.h"

#include <QApplication>
#include <QDBusConnection>

int main(int argc, char *argv[]) {
    // Answers --help and --version on the console before any window exists. Unknown arguments are
    // let through so that -v:VERSION reaches the updater.
    const int consoleStatus = quarvel::AnswerOnConsole(
        {quarvel::text::kUpdaterProgram, quarvel::text::kUpdaterUsage, /*passUnknownArguments=*/true}, argc,
        argv);
    // A non-negative status means the console has already answered; a negative one means the
    // updater goes on.
    if (consoleStatus >= 0) {
        return consoleStatus;
    }
    QApplication application(argc, argv);
    QApplication::setOrganizationName(quarvel::text::kOrganisation);
    QApplication::setApplicationName(quarvel::text::kUpdaterProgram);
    QApplication::setApplicationVersion(QStringLiteral(QUARVEL_VERSION_STRING));
    quarvel::InstallUserTranslations(application);

    quarvel::WidgetMessagePresenter presenter;
    // Set before the updater runs, so messages raised while it starts are shown through widgets.
    quarvel::Messages::SetPresenter(&presenter);

    int status = 0;
    {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        // The factory receives the app so that localVersion can come from it. The base address and
        // the paths are read only when the factory is called, not while this line runs.
        quarvel::CUpdaterApp updater(bus, [bus](quarvel::CUpdaterApp &app) {
            quarvel::UpdateEnvironment environment;
            environment.bus = bus;
            environment.localVersion = app.LocalVersion();
            environment.baseAddress = quarvel::UpdateBaseAddress();
            environment.databasePath = quarvel::DatabasePath();
            environment.packageFolder = quarvel::DataFolder();
            environment.mergeDatabase = &quarvel::CStationDbFile::Create;
            return std::make_unique<quarvel::CUpdateDlg>(std::move(environment));
        });
        QStringList arguments = QApplication::arguments();
        // Drops the program's own path, so InitInstance sees only the real arguments, such as
        // -v:VERSION.
        arguments.removeFirst();
        if (updater.InitInstance(arguments)) {
            // A logout or a kill ends the run as a confirmed Cancel does: nothing half-replaced.
            const quarvel::TerminationSignals signals([&updater](int) {
                // Dialog() is checked because a signal can arrive while no dialog exists.
                if (updater.Dialog() != nullptr) {
                    updater.Dialog()->QuitAtOnce();
                }
            });
            updater.Run();
            status = 0;
        }
    }
    // Cleared while the presenter still exists, so that Messages holds no pointer to it once main
    // returns.
    quarvel::Messages::SetPresenter(nullptr);
    return status;
}
