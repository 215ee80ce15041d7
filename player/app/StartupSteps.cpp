/*
 * Runs the settings steps of start-up. Each step reads a value, falls back to a built-in default
 * when the read does not succeed, and writes back only where its rule asks for it.
 */
#include "StartupSteps.h"

#include "AppTexts.h"

#include "platform/CSettingsStore.h"
#include "platform/Messages.h"
#include "platform/SettingsGuard.h"

#include <QUuid>

namespace quarvel {

namespace {
// The counter stops here: 10 is raised to 11, while 11 is left alone, so the stored value never
// passes 11.
constexpr int kLastCountedStart = 11;
}

QString LoadInstallationId(const CSettingsStore &settings) {
    QString id;
    // Only a read result of 1 with a non-empty text keeps the stored id; any other result, or an
    // empty id, makes a fresh one.
    if (settings.ReadQuarvelUid(id) == 1 && !id.isEmpty()) {
        return id;
    }
    // WithoutBraces gives the bare 36-character form with hyphens and no surrounding braces.
    id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    settings.WriteQuarvelUid(id);
    return id;
}

int LoadTraySetting(const CSettingsStore &settings) {
    int trayIcon = SettingDefaults::kTrayIcon;
    if (settings.ReadTrayIcon(trayIcon) == 0) {
        trayIcon = SettingDefaults::kTrayIcon;
        // The notice is shown only while SettingsWriteFailureSaid() reports false.
        if (settings.WriteTrayIcon(trayIcon) == 0 && !SettingsWriteFailureSaid()) {
            Messages::Inform(text::kRegistryWriteFailed);
        }
    }
    return trayIcon;
}

void MarkAutostartEntry(const CSettingsStore &settings) {
    QString program;
    QStringList arguments;
    if (settings.ReadRunAtLogon(program, arguments) == 1 && !program.isEmpty() &&
        !arguments.contains(text::kAutostartOption)) {
        arguments.append(text::kAutostartOption);
        settings.WriteRunAtLogon(program, arguments); // a read-only folder keeps the old entry
    }
}

void RaiseStartCounter() {
    int useTime = SettingDefaults::kUseTime;
    // A failed read counts from the default, so an unreadable counter is written back as the
    // default plus one.
    if (ReadUseTime(useTime) == 0) {
        useTime = SettingDefaults::kUseTime;
    }
    if (useTime < kLastCountedStart) {
        WriteUseTime(useTime + 1);
    }
}

} // namespace quarvel
