/*
 * Each display rebuilds the pop-up from the command centre's MenuState, turning PrepareMenu's
 * entries into separators, submenus filled from PrepareSubmenu, or plain actions carrying their
 * command id. DisplaySystemMenu runs the menu modally at the cursor and, once it has closed, sends
 * the chosen id and the fromTray value back to OnMenuCommand.
 */
#include "CKestoMenuDlg.h"

#include "player/app/CKestoCommandCentre.h"
#include "player/app/MenuEntries.h"
#include "player/ui/WindowTexts.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace quarvel {

namespace {
// DisplaySystemMenu's results.
constexpr int kMenuShown = 0;
constexpr int kMenuFailed = 48;

void AddEntry(QMenu &menu, const MenuEntry &entry) {
    QAction *action = menu.addAction(entry.text);
    action->setData(entry.id);
    action->setCheckable(entry.checkable);
    action->setChecked(entry.checked);
    action->setEnabled(entry.enabled);
}
} // namespace

CKestoMenuDlg::CKestoMenuDlg(CKestoCommandCentre &commandCentre, QObject *parent)
    : QObject(parent)
    , m_commandCentre(commandCentre) {}

CKestoMenuDlg::~CKestoMenuDlg() = default;

std::unique_ptr<QMenu> CKestoMenuDlg::BuildMenu() const {
    auto popup = std::make_unique<QMenu>();
    popup->setObjectName(QStringLiteral("KestoMenu"));
    popup->setAccessibleName(text::kMenuAccessibleName);
    const MenuInputs inputs = m_commandCentre.MenuState();
    for (const MenuEntry &entry : PrepareMenu(inputs)) {
        // Separator entries add no action, so they can never be chosen.
        if (entry.id == menu::kSeparator) {
            popup->addSeparator();
            continue;
        }
        // An entry whose PrepareSubmenu list is not empty becomes a submenu, and only its items
        // can be chosen.
        if (const QList<MenuEntry> items = PrepareSubmenu(entry.id, inputs); !items.isEmpty()) {
            QMenu *submenu = popup->addMenu(entry.text);
            submenu->menuAction()->setData(entry.id);
            submenu->setEnabled(entry.enabled);
            for (const MenuEntry &item : items) {
                AddEntry(*submenu, item);
            }
            continue;
        }
        AddEntry(*popup, entry);
    }
    return popup;
}

int CKestoMenuDlg::DisplaySystemMenu(int fromTray) {
    m_fromTray = fromTray;
    const std::unique_ptr<QMenu> popup = BuildMenu();
    if (!popup) {
        return kMenuFailed;
    }
    // The menu's own loop runs here; the command is carried out once the menu has closed, so a
    // dialog it opens is not stacked over a closing menu.
    const QAction *chosen = popup->exec(QCursor::pos());
    // Null when the menu is dismissed without a choice; then no command is sent.
    if (chosen != nullptr) {
        m_commandCentre.OnMenuCommand(chosen->data().toInt(), m_fromTray);
    }
    return kMenuShown;
}

} // namespace quarvel
