#pragma once

// The settings work of the player's start-up, in the order the application runs it.

#include <QString>

namespace quarvel {

class CSettingsStore;

// Reads the installation id "Quarvel UID"; when it is missing or empty, makes a new one and
// stores it. A failed store is silent: the next start makes another.
QString LoadInstallationId(const CSettingsStore &settings);

// Reads the "TrayIcon" option (0 = show the icon, 1 = disabled). When it cannot be read, writes
// 0; when that write fails, says so. Returns the value in force.
int LoadTraySetting(const CSettingsStore &settings);

// An autostart entry written before logins could start the player in the tray lacks
// "--autostart": it gets it, for the program the entry names. Nothing without an entry.
void MarkAutostartEntry(const CSettingsStore &settings);

// Raises the start counter "UseTime" by one per start up to 11, where it stays.
void RaiseStartCounter();

} // namespace quarvel
