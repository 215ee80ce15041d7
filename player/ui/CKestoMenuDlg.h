#pragma once

// The player's pop-up menu, shown at the cursor by the Menu button and by the tray icon. Each
// display builds a fresh QMenu from the command centre's current state, so check marks and enabled
// states are always up to date; the chosen entry goes back to the command centre.

#include "player/app/PlayerParts.h"

#include <QObject>

#include <memory>

class QMenu;

namespace quarvel {

class CKestoCommandCentre;

class CKestoMenuDlg final : public QObject, public PopupMenu {
    Q_OBJECT

public:
    explicit CKestoMenuDlg(CKestoCommandCentre &commandCentre, QObject *parent = nullptr);
    ~CKestoMenuDlg() override;
    CKestoMenuDlg(const CKestoMenuDlg &) = delete;
    CKestoMenuDlg &operator=(const CKestoMenuDlg &) = delete;

    int DisplaySystemMenu(int fromTray) override;

    // The menu as the next display shows it; each entry's data is its command id.
    std::unique_ptr<QMenu> BuildMenu() const;

private:
    CKestoCommandCentre &m_commandCentre;
    int m_fromTray = 0;
};

} // namespace quarvel
