/*
 * InitInstance registers on the bus first, so a second instance stops before parsing anything. It
 * then parses the version and asks the factory for the dialog, which Run executes modally. The
 * automation object calls BringToFront when another instance starts.
 */
#include "CUpdaterApp.h"

#include "CKestoDBAutomation.h"
#include "UpdaterTexts.h"

#include "platform/Messages.h"
#include "platform/ProductTexts.h"

namespace quarvel {

CUpdaterApp::CUpdaterApp(QDBusConnection bus, DialogFactory dialogFactory)
    : m_automation(std::make_unique<CKestoDBAutomation>(std::move(bus), [this] { BringToFront(); }))
    , m_dialogFactory(std::move(dialogFactory)) {}

CUpdaterApp::~CUpdaterApp() {
    // The dialog goes first, since the automation's callback reaches the dialog through this
    // object.
    m_dialog.reset();
    m_automation.reset();
}

bool CUpdaterApp::ParseCommandLine(const QStringList &arguments, QString &localVersion) {
    const QString commandLine = arguments.join(QLatin1Char(' '));
    // For example, the arguments "-V:12" and "beta" join to "-V:12 beta", and the version text
    // becomes "12 beta".
    if (!commandLine.startsWith(text::kVersionArgument, Qt::CaseInsensitive)) {
        return false;
    }
    localVersion = commandLine.mid(text::kVersionArgument.size());
    return true;
}

bool CUpdaterApp::InitInstance(const QStringList &arguments) {
    switch (m_automation->Register()) {
    case CKestoDBAutomation::Start::SecondInstance:
        return false; // the running updater has been brought forward
    case CKestoDBAutomation::Start::RegistrationFailed:
        // A failed registration is only reported, and start-up continues.
        Messages::Inform(text::kUpdaterRegisterFailed);
        break;
    case CKestoDBAutomation::Start::FirstInstance:
        break;
    }
    if (!ParseCommandLine(arguments, m_localVersion)) {
        return false;
    }
    if (m_dialogFactory) {
        m_dialog = m_dialogFactory(*this);
    }
    // If there is no factory, or it returns null, the program ends just as it does without "-v:".
    return m_dialog != nullptr;
}

int CUpdaterApp::Run() {
    return m_dialog ? m_dialog->exec() : 0;
}

void CUpdaterApp::BringToFront() {
    // A hidden dialog is left as it is.
    if (m_dialog && m_dialog->isVisible()) {
        m_dialog->showNormal();
        m_dialog->raise();
        m_dialog->activateWindow();
    }
}

} // namespace quarvel
