#pragma once

// The player's main window: a skinned, region-shaped window in a full view (300 x 104) and a mini
// bar (300 x 18). Every button ends as a call on the command centre; the command centre answers
// through this window's MainWindowView side.

#include "player/app/CommandViews.h"
#include "player/skin/CSkinDialog.h"

#include <QFont>
#include <QMap>
#include <QPoint>

#include <array>

class QLabel;

namespace quarvel {

class CKestoCommandCentre;
class CPlaylistDlg;
class CScrollText;
class CSkinButton;
class CSkinSlider;
class CSoundArea;
class SoundViewFeed;

class CMainPlayerDlg final : public CSkinDialog, public MainWindowView {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 102;

    // exitPlayer: the program's exit with a force flag (closing the window asks for flag 0).
    CMainPlayerDlg(CKestoCommandCentre &commandCentre, std::function<void(int force)> exitPlayer);
    ~CMainPlayerDlg() override;

    // Runs the window's initialisation: false when the station database cannot be opened (the
    // program then ends) or a control cannot be made.
    bool Initialise();

    void SwitchToMiniBar();
    void SwitchToFullView();

    CPlaylistDlg *PlaylistWindow() const { return m_playlist; }
    CSkinButton *Button(int controlId) const { return m_buttons.value(controlId); }
    CScrollText *StatusLine() const { return m_status; }
    // The lamp shown while a recording runs (accessible name "Recording").
    QLabel *RecordMark() const { return m_recordMark; }
    CSkinSlider *VolumeSlider() const { return m_volume; }
    const QString &StatusText() const { return m_statusText; }
    CSoundArea *SoundArea() const { return m_soundArea; }
    SoundViewFeed *SoundFeed() const { return m_soundFeed; }

    // MainWindowView
    void OnPlayStatus(int status) override;
    QObject *ReceiverObject() override { return this; }
    void EnableControl(int controlId, bool enable) override;
    void SetStatusText(const QString &text) override;
    int VolumePosition() const override;
    void SetVolumePosition(int position) override;
    void RefreshPresets(int flag) override;
    void RedrawStatusText() override;
    void OnSelectionChange(int position) override;
    ScreenRect WindowRect() const override;
    ScreenRect ShapeRect() const override;
    void MoveTo(const QPoint &topLeft) override;
    bool IsShown() const override { return isVisible(); }
    bool IsMinimised() const override { return isMinimized(); }
    int IsMini() const override { return m_isMini; }
    void ShowWindow(bool show) override;
    void Minimise(bool minimise) override;
    void TakeFocus() override;
    int UsableBottom() const override;
    void SetMiniBar(int mini) override;
    bool SetTopmost(bool topmost) override;
    bool IsTopmost() const override;

protected:
    QPoint AdjustDragPosition(const QPoint &proposed) override;
    void moveEvent(QMoveEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A dropped address or playlist file is opened like "Open Stream Address...".
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // The sound view's timer runs only while the window is on the screen.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool CreateButtons();
    void OnCommand(int controlId);
    void OnPreset(int number);
    void BuildStatusText(int position);
    void SetPlayingState();
    void SetStoppedState();
    void ApplyAlwaysOnTop();
    bool PlaylistDockedBelowAndShown() const;
    // The sound view (CMainPlayerDlgSoundView.cpp).
    void CreateSoundView();
    void PlaceSoundView(bool mini);
    void OnSoundViewClicked();
    void NameSoundView();
    void NoteSoundViewShown();
    void CreateRecordMark();
    void PlaceRecordMark(); // for the view shown

    CKestoCommandCentre &m_commandCentre;
    std::function<void(int)> m_exitPlayer;
    QMap<int, CSkinButton *> m_buttons; // by control id; children of this window
    CScrollText *m_status = nullptr;
    CSkinSlider *m_volume = nullptr;
    CSoundArea *m_soundArea = nullptr;    // child
    SoundViewFeed *m_soundFeed = nullptr; // child object
    QLabel *m_recordMark = nullptr;
    CPlaylistDlg *m_playlist = nullptr; // child window; destroyed with this one
    QFont m_largeFont;
    QFont m_smallFont;
    int m_isMini = 0;
    QString m_statusText;
};

} // namespace quarvel
