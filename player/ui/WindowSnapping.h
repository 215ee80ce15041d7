#pragma once

// Where a dragged skinned window lands: it snaps to the screen's usable edges and to its partner
// window (the main window or the playlist window) within 10 pixels, inclusive. Pure geometry, so
// the rules are tested without windows.

#include "platform/CSettingsStore.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace quarvel {

inline constexpr int kSnapDistance = 10;

// a lies within the snap distance of b: b - 10 <= a <= b + 10.
constexpr bool WithinSnap(int a, int b) {
    return b - kSnapDistance <= a && a <= b + kSnapDistance;
}

// The screen and the part of it a panel leaves free, in screen coordinates.
struct ScreenArea {
    QRect screen;
    QRect available;
};

// Snaps a proposed top-left corner of a window of the given size to the free area's edges.
QPoint SnapToScreen(QPoint proposed, QSize size, const ScreenArea &area);

struct PartnerSnap {
    QPoint position;
    bool binded = false;       // touches the partner on some side
    bool bottomBinded = false; // sits directly below it
};

// Snaps to the partner window's rectangle (right and bottom just past the window), in the order
// the windows apply: corners, below, above, left of, right of.
PartnerSnap SnapToPartner(QPoint proposed, QSize size, const ScreenRect &partner);

// Keeps a window above the usable bottom after a layout switch: when its top is at or below
// usableBottom - triggerHeight - reserve, it moves to usableBottom - its height - reserve.
// reserve is the height kept free below it (a playlist docked underneath).
QPoint KeepAboveBottom(const ScreenRect &window, int usableBottom, int triggerHeight, int reserve);

// Where a window with a saved top-left corner and this size opens: on the available area of the
// screen that holds most of it, or of the nearest screen when none does, moved just enough to lie
// wholly inside (its top-left corner inside when it is larger). Nothing when there is no screen.
std::optional<QPoint> KeepOnScreens(QPoint saved, QSize size, const QList<QRect> &availableAreas);

} // namespace quarvel
