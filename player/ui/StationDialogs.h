#pragma once

// Runs the station finder and the station editor modally: what the command centre's hooks do in
// the program.

#include <QtGlobal>

class QWidget;

namespace quarvel {

class CKestoCommandCentre;
class StationDatabase;

// True when the station was saved. radioId -1: a new station.
bool RunStationEditor(StationDatabase &database, qint32 radioId, QWidget *parent);
// The finder's own editor runs above the finder.
void RunStationFinder(CKestoCommandCentre &commandCentre, qint32 playingRadioId, QWidget *parent);

} // namespace quarvel
