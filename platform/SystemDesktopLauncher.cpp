#include "DesktopLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace quarvel {

bool SystemDesktopLauncher::OpenUrl(const QUrl &url) {
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool SystemDesktopLauncher::StartProgram(const QString &program, const QStringList &arguments) {
    if (!QFileInfo(program).isExecutable()) {
        return false;
    }
    return QProcess::startDetached(program, arguments);
}

} // namespace quarvel
