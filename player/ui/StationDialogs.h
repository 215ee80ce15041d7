#pragma once

// Runs the station finder and the station editor modally: the command centre's station parts in
// the program.

#include <QtGlobal>

class QWidget;

namespace quarvel {

class CKestoCommandCentre;

// True when the station was saved. radioId -1: a new station.
bool RunStationEditor(CKestoCommandCentre &commandCentre, qint32 radioId, QWidget *parent);
// The finder's own editor runs above the finder.
void RunStationFinder(CKestoCommandCentre &commandCentre, qint32 playingRadioId, QWidget *parent);

} // namespace quarvel
