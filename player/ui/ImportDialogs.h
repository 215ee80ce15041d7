#pragma once

// The dialogs behind "Open Stream Address...", "Import Playlist...", "Export Playlist...",
// "Import Station List..." and a drop on the main window. The rules live in player/app
// (PlaylistFiles, StationListFile, StationImport); these ask, show progress and report.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace quarvel {

class CKestoCommandCentre;

// Asks for an address (or a playlist file): a line, Browse..., Play and Cancel.
class OpenAddressDialog final : public QDialog {
    Q_OBJECT

public:
    explicit OpenAddressDialog(QWidget *parent = nullptr);
    QString Address() const;

private:
    QLineEdit *m_address = nullptr;
    QPushButton *m_play = nullptr;
};

// Runs one of the four menu commands (menu::kOpenAddress ... menu::kImportStationList).
void RunFileCommand(CKestoCommandCentre &centre, int commandId, QWidget *parent);

// Plays an address or a playlist file's first entry, then offers to keep it as a station.
void OpenAndOfferToKeep(CKestoCommandCentre &centre, const QString &given, QWidget *parent);

} // namespace quarvel
