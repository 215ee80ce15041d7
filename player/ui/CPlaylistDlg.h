#pragma once

// The skinned playlist window: the stations behind the presets, with buttons to add, edit,
// remove and reorder them. It docks to the main window when the user drags it close.

#include "player/app/CommandViews.h"
#include "player/skin/CSkinDialog.h"

#include <QMap>

class QTreeView;

namespace quarvel {

class CKestoCommandCentre;
class CMainPlayerDlg;
class CSkinButton;

class CPlaylistDlg final : public CSkinDialog, public PlaylistView {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 166;

    CPlaylistDlg(CKestoCommandCentre &commandCentre, CMainPlayerDlg *mainWindow);
    // Saves the window's place (when it is still on the screen) and its docking flags.
    ~CPlaylistDlg() override;

    // Builds the window, hidden, at its saved place or under the main window. False when a
    // control cannot be made.
    bool Initialise();

    // Up and Down: the command centre moves the station, the list shows the result.
    void MoveSelectedUp();
    void MoveSelectedDown();

    QTreeView *List() const { return m_list; }
    CSkinButton *Button(int controlId) const { return m_buttons.value(controlId); }
    ScreenRect ShapeRect() const;

    // PlaylistView
    void EnableControl(int controlId, bool enable) override;
    void EnableEdit(bool enable) override;
    void SelectPosition(int position) override;
    bool IsShown() const override { return isVisible(); }
    void ShowWindow(bool show) override;
    ScreenRect WindowRect() const override;
    void MoveTo(const QPoint &topLeft) override;
    int IsBinded() const override { return m_binded; }
    int IsBottomBinded() const override { return m_bottomBinded; }

protected:
    QPoint AdjustDragPosition(const QPoint &proposed) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool CreateButtons();
    void SetUpList();
    void OnCommand(int controlId);
    void OnListClick(const QPoint &position);

    CKestoCommandCentre &m_commandCentre;
    CMainPlayerDlg *m_mainWindow; // the owner; outlives this window
    QTreeView *m_list = nullptr;
    QMap<int, CSkinButton *> m_buttons;
    int m_binded = 1;
    int m_bottomBinded = 1;
};

} // namespace quarvel
