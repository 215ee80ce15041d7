/*
 * Keeps the folder of the last chosen file and offers it as the dialogs' start while it is still a
 * folder; otherwise it offers the home folder.
 */
#include "FileDialogFolder.h"

#include <QDir>
#include <QFileInfo>

namespace quarvel {

QString FileDialogFolder::Start() const {
    if (!m_last.isEmpty() && QFileInfo(m_last).isDir()) {
        return m_last;
    }
    return QDir::homePath();
}

void FileDialogFolder::Remember(const QString &chosenFile) {
    if (!chosenFile.isEmpty()) {
        m_last = QFileInfo(chosenFile).absolutePath();
    }
}

FileDialogFolder &FileDialogFolder::Shared() {
    static FileDialogFolder folder;
    return folder;
}

} // namespace quarvel
