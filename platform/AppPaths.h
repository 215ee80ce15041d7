#pragma once

// Where both programs find their files. Programs and read-only resources sit in the program
// folder; the writable station database sits in the data folder, shared by player and updater.

#include <QString>

namespace quarvel {

// The folder of the running program file, without a trailing slash.
QString ProgramFolder();

// $QUARVEL_DATA_DIR when set, else the user's data folder for Tolvane Global/Quarvel.
QString DataFolder();

// The station database the programs open: DataFolder()/quarvel.dat.
QString DatabasePath();

// The catalogue delivered with the program: quarvel.dat beside the program, or in
// ../share/quarvel/ of an installed tree. Empty when neither exists.
QString ShippedDatabasePath();

// The help page delivered with the program, found like the catalogue. When it is missing, the
// place beside the program, so that the browser names what is missing.
QString HelpPagePath();

// The program icon as a file, for other programs to show: quarvel.png beside the program, or the
// 256 px icon of the hicolor theme of an installed tree. Empty when neither exists.
QString ProgramIconPath();

// Copies the shipped catalogue into the data folder when no database is there yet, through a
// temporary name so that a half-copied file is never taken for a database. Returns false only
// when a copy was needed and failed.
bool InstallShippedDatabase();

} // namespace quarvel
