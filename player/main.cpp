// quarvel: the Internet-radio player.

#include "ConsoleTexts.h"

#include "platform/AppPaths.h"
#include "platform/ConsoleOptions.h"
#include "platform/MallocArenas.h"
#include "platform/ProductTexts.h"
#include "platform/TerminationSignals.h"
#include "platform/Translations.h"
#include "platform/WidgetMessagePresenter.h"
#include "player/PlayerWindows.h"
#include "player/app/AppTexts.h"
#include "player/app/CPlayerApp.h"
#include "player/app/ConsoleImport.h"
#include "player/app/SleepTimer.h"
#include "player/app/StartupTrace.h"
#include "player/app/StreamControl.h"

#include <QApplication>
#include <QDBusConnection>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

// Skinned, region-shaped windows need X11; on a Wayland session the player runs on XWayland
// unless the user chose a platform.
void PreferX11() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

QStringList CommandLine(int argc, char *argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

} // namespace

int main(int argc, char *argv[]) {
    quarvel::LimitMallocArenas(); // before any thread: see the header
    quarvel::StartupTrace().Mark("main");
    // The console import needs no window: a core application and the database the player uses.
    auto importStations = [&argc, argv](const QString &file) {
        QCoreApplication application(argc, argv);
        QCoreApplication::setOrganizationName(quarvel::text::kOrganisation);
        QCoreApplication::setApplicationName(quarvel::text::kApplication);
        quarvel::InstallUserTranslations(application);
        quarvel::InstallShippedDatabase();
        return quarvel::ImportStationsFromConsole(file, quarvel::DatabasePath(), stdout, stderr);
    };
    const QString sleepOption = QStringLiteral("--sleep");
    const int consoleStatus = quarvel::AnswerOnConsole(
        {quarvel::text::kPlayerProgram,
         quarvel::text::kPlayerUsage,
         /*passUnknownArguments=*/false,
         {{sleepOption, {}}, {QStringLiteral("--record"), {QStringLiteral("on"), QStringLiteral("off")}}},
         {quarvel::text::kAutostartOption}},
        argc, argv, importStations);
    if (consoleStatus >= 0) {
        return consoleStatus;
    }
    int sleepMinutes = -1;
    if (const QString value = quarvel::OptionValue(CommandLine(argc, argv), sleepOption); !value.isEmpty()) {
        if (!quarvel::SleepTimer::ParseMinutes(value, sleepMinutes)) {
            std::fprintf(stderr, "quarvel: --sleep takes whole minutes from 0 (off) to %d\n",
                         quarvel::SleepTimer::kMaxMinutes);
            return 2;
        }
    }
    PreferX11();
    QApplication application(argc, argv);
    quarvel::StartupTrace().Mark("application object (display connection)");
    QApplication::setOrganizationName(quarvel::text::kOrganisation);
    QApplication::setApplicationName(quarvel::text::kApplication);
    QApplication::setApplicationVersion(QStringLiteral(QUARVEL_VERSION_STRING));
    QApplication::setQuitOnLastWindowClosed(false);
    // Before the first window: the texts are translated where they are used.
    quarvel::InstallUserTranslations(application);

    quarvel::WidgetMessagePresenter presenter;
    quarvel::Messages::SetPresenter(&presenter);

    int status = EXIT_SUCCESS;
    {
        quarvel::CPlayerApp player(QDBusConnection::sessionBus(), &quarvel::MakeMainWindow);
        player.SetParts(quarvel::MakePlayerParts());
        player.SetStartSleepMinutes(sleepMinutes);
        quarvel::StartupTrace().Mark("parts wired");
        if (player.InitInstance()) {
            // A logout or a kill ends the player as Exit does: the station and volume are kept.
            const quarvel::TerminationSignals signals([&player](int) { player.ExitPlayer(1); });
            quarvel::StartupTrace().Mark("event loop starts");
            status = QApplication::exec();
        } else if (player.Failed()) {
            status = EXIT_FAILURE;
        }
    }
    quarvel::Messages::SetPresenter(nullptr);
    return status;
}
