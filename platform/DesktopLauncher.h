#pragma once

// Opening addresses and documents with the desktop's handlers, and starting our own programs.
// The real launcher uses xdg-open (through Qt) and QProcess; tests use a fake.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace quarvel {

class DesktopLauncher {
public:
    virtual ~DesktopLauncher() = default;
    // False when no handler could be started.
    virtual bool OpenUrl(const QUrl &url) = 0;
    // Starts a program detached from this one. False when it could not be started.
    virtual bool StartProgram(const QString &program, const QStringList &arguments) = 0;
};

// The desktop's own handlers (QDesktopServices) and QProcess::startDetached.
class SystemDesktopLauncher final : public DesktopLauncher {
public:
    bool OpenUrl(const QUrl &url) override;
    bool StartProgram(const QString &program, const QStringList &arguments) override;
};

} // namespace quarvel
