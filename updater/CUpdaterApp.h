#pragma once

// The updater's start-up: single instance on the session bus, the "-v:" rule, then the update
// dialog, run modally until it closes.

#include "CUpdateDlg.h"

#include <QDBusConnection>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace quarvel {

class CKestoDBAutomation;

class CUpdaterApp final {
public:
    using DialogFactory = std::function<std::unique_ptr<CUpdateDlg>(CUpdaterApp &)>;

    CUpdaterApp(QDBusConnection bus, DialogFactory dialogFactory);
    ~CUpdaterApp();
    CUpdaterApp(const CUpdaterApp &) = delete;
    CUpdaterApp &operator=(const CUpdaterApp &) = delete;

    // Everything up to showing the dialog. False: the program ends at once (a second instance,
    // which has brought the first one forward, or no "-v:" on the command line).
    bool InitInstance(const QStringList &arguments);
    // Runs the dialog modally; returns when it closes.
    int Run();

    // The text after "-v:", empty until parsed.
    const QString &LocalVersion() const { return m_localVersion; }
    CUpdateDlg *Dialog() const { return m_dialog.get(); }

    // The command line (the arguments after the program, joined by blanks) must begin with "-v:"
    // in any letter case; the rest, whole, is the version text.
    static bool ParseCommandLine(const QStringList &arguments, QString &localVersion);

private:
    void BringToFront();

    std::unique_ptr<CKestoDBAutomation> m_automation;
    DialogFactory m_dialogFactory;
    std::unique_ptr<CUpdateDlg> m_dialog;
    QString m_localVersion;
};

} // namespace quarvel
