#pragma once

// Where the import, export and open dialogs start: the home folder at first (never the folder
// the player happened to be started from), then the folder of the file the user last chose, for
// as long as it exists.

#include <QString>

namespace quarvel {

class FileDialogFolder {
public:
    QString Start() const;
    // A file the user chose in one of the dialogs; an empty path (cancelled) changes nothing.
    void Remember(const QString &chosenFile);

    // The one the player's dialogs share.
    static FileDialogFolder &Shared();

private:
    QString m_last;
};

} // namespace quarvel
