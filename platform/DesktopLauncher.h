#pragma once

// Opening addresses and documents with the desktop's handlers, and starting our own programs.
// The real launcher uses xdg-open (through Qt) and QProcess; tests use a fake.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace quarvel {

// Called on the user-interface thread when nothing could open an address: at once when no
// handler could be started, or later when the handler gave up (xdg-open without a browser).
using OpenFailed = std::function<void()>;

// Hands an address to the desktop's opener (xdg-open) and watches what it says.
void OpenWithDesktop(const QUrl &url, OpenFailed failed);

class DesktopLauncher {
public:
    virtual ~DesktopLauncher() = default;
    virtual void OpenUrl(const QUrl &url, OpenFailed failed) = 0;
    // Starts a program detached from this one. False when it could not be started.
    virtual bool StartProgram(const QString &program, const QStringList &arguments) = 0;
};

// The desktop's own handlers and QProcess::startDetached.
class SystemDesktopLauncher final : public DesktopLauncher {
public:
    void OpenUrl(const QUrl &url, OpenFailed failed) override;
    bool StartProgram(const QString &program, const QStringList &arguments) override;
};

} // namespace quarvel
