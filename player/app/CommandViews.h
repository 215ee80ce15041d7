#pragma once

// What the command centre asks of the windows. The windows implement these; the command centre
// holds the rules, the windows draw and forward. Control ids are the vocabulary.

#include "platform/CSettingsStore.h"

#include <QPoint>
#include <QString>

class QObject;

namespace quarvel {

// Control ids the command centre enables, disables or writes.
namespace control {
inline constexpr int kPlaylistList = 1016;
inline constexpr int kStatusText = 1023;
inline constexpr int kVolumeSlider = 1024;
inline constexpr int kPreset1 = 1501;
inline constexpr int kPlayFull = 1551;
inline constexpr int kStopFull = 1552;
inline constexpr int kInfo = 1553;
inline constexpr int kOpen = 1554;
inline constexpr int kPrevFull = 1555;
inline constexpr int kNextFull = 1556;
inline constexpr int kCenter = 1557;
inline constexpr int kPlayMini = 1561;
inline constexpr int kStopMini = 1562;
inline constexpr int kPrevMini = 1563;
inline constexpr int kNextMini = 1564;
inline constexpr int kMenu = 1601;
inline constexpr int kMinimize = 1602;
inline constexpr int kMinibar = 1603;
inline constexpr int kMainView = 1604;
inline constexpr int kExit = 1605;
inline constexpr int kPlaylistClose = 1611;
inline constexpr int kPlaylistAdd = 1612;
inline constexpr int kPlaylistEdit = 1613;
inline constexpr int kPlaylistRemove = 1614;
inline constexpr int kPlaylistUp = 1615;
inline constexpr int kPlaylistDown = 1616;
} // namespace control

// The play-status notifications posted to the window that asked for playback.
enum PlayStatus : int {
    kPlayStatusPlaying = 0x8020,
    kPlayStatusBuffering = 0x8022,
    kPlayStatusEnded = 0x8024,
    kPlayStatusStopped = 0x8025,
    kPlayStatusReconnecting = 0x8026,
    kPlayStatusAwaitingSound = 0x8027,
    // The station could not be opened after all (Play had returned kCommandOk); the command
    // centre's LastPlayFailure says why.
    kPlayStatusFailed = 0x8028,
};

// A window that can ask for playback: the main window or the station finder. Notifications
// arrive posted, on the user-interface thread.
class PlayStatusReceiver {
public:
    virtual ~PlayStatusReceiver() = default;
    virtual void OnPlayStatus(int status) = 0;
    // The object whose lifetime bounds the receiver: a notification for a receiver that is gone
    // is dropped.
    virtual QObject *ReceiverObject() = 0;
};

class MainWindowView : public PlayStatusReceiver {
public:
    virtual void EnableControl(int controlId, bool enable) = 0;
    virtual void SetStatusText(const QString &text) = 0;
    virtual int VolumePosition() const = 0;
    // Moves the volume slider as the user would (0: top, full volume).
    virtual void SetVolumePosition(int position) = 0;
    // flag 0 disables all six presets; 1 enables those the playlist has, with station names.
    virtual void RefreshPresets(int flag) = 0;
    // Rebuilds the status text for the selected position.
    virtual void RedrawStatusText() = 0;
    // WM_KESTO_SELCHANGE, posted.
    virtual void OnSelectionChange(int position) = 0;

    virtual ScreenRect WindowRect() const = 0;
    // The extent of the window's shape in screen coordinates (its rectangle when unshaped).
    virtual ScreenRect ShapeRect() const = 0;
    virtual void MoveTo(const QPoint &topLeft) = 0;
    virtual bool IsShown() const = 0;
    virtual bool IsMinimised() const = 0;
    virtual int IsMini() const = 0;
    virtual void ShowWindow(bool show) = 0;
    virtual void Minimise(bool minimise) = 0;
    virtual void TakeFocus() = 0;
    // The bottom of the area windows may use on this window's screen (above a bottom panel).
    virtual int UsableBottom() const = 0;

    // Pop-up menu and options: the view switch and keeping the window above all others.
    // mini 1: the mini bar, 0: the full view.
    virtual void SetMiniBar(int mini) = 0;
    // False when the window system did not take the change.
    virtual bool SetTopmost(bool topmost) = 0;
    virtual bool IsTopmost() const = 0;
};

class PlaylistView {
public:
    virtual ~PlaylistView() = default;
    virtual void EnableControl(int controlId, bool enable) = 0;
    // Edit, Remove, Up and Down together.
    virtual void EnableEdit(bool enable) = 0;
    // Marks the row of a 1-based position selected (0: none).
    virtual void SelectPosition(int position) = 0;

    virtual bool IsShown() const = 0;
    virtual void ShowWindow(bool show) = 0;
    virtual ScreenRect WindowRect() const = 0;
    virtual void MoveTo(const QPoint &topLeft) = 0;
    virtual int IsBinded() const = 0;
    virtual int IsBottomBinded() const = 0;
};

} // namespace quarvel
