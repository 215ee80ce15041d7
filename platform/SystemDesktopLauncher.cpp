#include "DesktopLauncher.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <memory>
#include <utility>

namespace quarvel {

namespace {

// xdg-open returns at once when a running desktop takes the address, and fails within moments
// when it finds no program for it; on a bare window manager it may instead run the browser in
// the foreground until the browser ends. After this long it has found one.
constexpr std::chrono::seconds kOpenerVerdict{30};

} // namespace

void OpenWithDesktop(const QUrl &url, OpenFailed failed) {
    if (!url.isValid() || url.isEmpty()) {
        failed();
        return;
    }
    // QDesktopServices says only whether xdg-open could be started, not whether it found a
    // program: without a browser it "opens" every address and nothing appears.
    auto *opener = new QProcess(QCoreApplication::instance());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    auto verdict = std::make_shared<OpenFailed>(std::move(failed));
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [opener, verdict](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart && *verdict) {
                             std::exchange(*verdict, nullptr)();
                             opener->deleteLater();
                         }
                     });
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, verdict](int exitCode, QProcess::ExitStatus status) {
                         if ((status != QProcess::NormalExit || exitCode != 0) && *verdict) {
                             std::exchange(*verdict, nullptr)();
                         }
                         opener->deleteLater();
                     });
    QTimer::singleShot(kOpenerVerdict, opener, [verdict] { *verdict = nullptr; });
    opener->start(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

void SystemDesktopLauncher::OpenUrl(const QUrl &url, OpenFailed failed) {
    OpenWithDesktop(url, std::move(failed));
}

bool SystemDesktopLauncher::StartProgram(const QString &program, const QStringList &arguments) {
    if (!QFileInfo(program).isExecutable()) {
        return false;
    }
    return QProcess::startDetached(program, arguments);
}

} // namespace quarvel
