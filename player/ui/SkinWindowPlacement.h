#pragma once

// Screen geometry shared by the two skinned windows: their rectangles as stored and compared, and
// where a drag puts them once their shapes have snapped.

#include "player/ui/WindowSnapping.h"

#include <optional>

class QWidget;

namespace quarvel {

class CSkinDialog;

// The window's rectangle on the screen.
ScreenRect WindowRectOf(const QWidget &window);

// The extent of the window's shape on the screen; its rectangle when it has no shape.
ScreenRect ShapeRectOf(const CSkinDialog &window);

// Where a drag that proposes `proposed` for the window's top-left corner puts it: the shape (which
// may start inside the window) snaps to the screen's free edges, then to the partner window's
// shape when there is one. The result's position is the window's new top-left corner.
PartnerSnap SnapDraggedWindow(const CSkinDialog &window, const QPoint &proposed,
                              const std::optional<ScreenRect> &partner);

// Moves the window to its saved top-left corner kept on the screens' available areas (a monitor
// unplugged since, or an edited setting, must not leave it where no one can reach it); to
// `fallback` when there is no screen.
void PlaceSavedWindow(QWidget &window, QPoint saved, QPoint fallback);

} // namespace quarvel
