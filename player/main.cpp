// quarvel: the Internet-radio player.

#include "platform/SharedTexts.h"
#include "platform/WidgetMessagePresenter.h"
#include "player/app/CPlayerApp.h"
#include "player/ui/PlaceholderMainWindow.h"

#include <QApplication>
#include <QDBusConnection>

#include <cstdlib>

namespace {

// Skinned, region-shaped windows need X11; on a Wayland session the player runs on XWayland
// unless the user chose a platform.
void PreferX11() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

} // namespace

int main(int argc, char *argv[]) {
    PreferX11();
    QApplication application(argc, argv);
    QApplication::setOrganizationName(quarvel::text::kOrganisation);
    QApplication::setApplicationName(quarvel::text::kApplication);
    QApplication::setApplicationVersion(QStringLiteral(QUARVEL_VERSION_STRING));
    QApplication::setQuitOnLastWindowClosed(false);

    quarvel::WidgetMessagePresenter presenter;
    quarvel::Messages::SetPresenter(&presenter);

    int status = EXIT_SUCCESS;
    {
        quarvel::CPlayerApp player(QDBusConnection::sessionBus(), [](quarvel::CPlayerApp &app) {
            return std::make_unique<quarvel::PlaceholderMainWindow>(app);
        });
        if (player.InitInstance()) {
            status = QApplication::exec();
        }
    }
    quarvel::Messages::SetPresenter(nullptr);
    return status;
}
