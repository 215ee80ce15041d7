/*
 * Runs the station editor and the station finder modally over the command centre's stations. The
 * finder gets an editor runner that opens the editor with the finder as its parent.
 */
#include "StationDialogs.h"

#include "CStationEditDlg.h"
#include "StationFinderDialog.h"

#include "player/app/CKestoCommandCentre.h"

namespace quarvel {

bool RunStationEditor(CKestoCommandCentre &commandCentre, qint32 radioId, QWidget *parent) {
    CStationEditDlg dialog(commandCentre.Stations(), radioId, parent);
    return dialog.exec() == QDialog::Accepted;
}

void RunStationFinder(CKestoCommandCentre &commandCentre, qint32 playingRadioId, QWidget *parent) {
    QWidget *finderWindow = nullptr;
    StationFinderDialog dialog(
        commandCentre, playingRadioId,
        [&commandCentre, &finderWindow](qint32 radioId) {
            return RunStationEditor(commandCentre, radioId, finderWindow);
        },
        parent);
    // Set only once the dialog exists; the runner captures it by reference, so later calls see the
    // finder.
    finderWindow = &dialog;
    dialog.exec();
}

} // namespace quarvel
