#pragma once

// The names both programs share: the product, its files and folders, and how the two programs
// reach each other on the session bus. A text used by one area only lives beside that area's code.

#include <QString>

namespace quarvel::text {

// --- Product ------------------------------------------------------------------------------------
inline const QString kProductName = QStringLiteral("Quarvel");
inline const QString kOrganisation = QStringLiteral("Tolvane Global");
inline const QString kApplication = QStringLiteral("Quarvel");
// The application id: the installed desktop entry's and icon's base name (QUARVEL_APP_ID).
inline const QString kDesktopEntryName = QStringLiteral("net.tolvaneglobal.Quarvel");

// --- Files and folders --------------------------------------------------------------------------
inline const QString kDatabaseFileName = QStringLiteral("quarvel.dat");
inline const QString kUpdaterProgram = QStringLiteral("quarvelsync");
// The updater starts the player it closed again from its own folder.
inline const QString kPlayerProgram = QStringLiteral("quarvel");
// The player hands the updater the version of the database it holds behind this.
inline const QString kVersionArgument = QStringLiteral("-v:");
inline const QString kHelpPage = QStringLiteral("Help/qstart.html");
// The program icon beside the program in a build tree.
inline const QString kProgramIconFile = QStringLiteral("quarvel.png");
// Set by tests and portable installs: the folder that holds the writable quarvel.dat.
inline const QString kDataDirEnv = QStringLiteral("QUARVEL_DATA_DIR");

// --- Automation on the session bus --------------------------------------------------------------
inline const QString kPlayerBusName = QStringLiteral("Kesto.Application");
inline const QString kAutomationPath = QStringLiteral("/");
inline const QString kCloseKestoMethod = QStringLiteral("CloseKesto");

} // namespace quarvel::text
