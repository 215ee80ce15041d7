/*
 * Converts Qt rectangles to the ScreenRect left, top, right, bottom form and places the skinned
 * windows. A drag snaps the window's shape, not its frame, first to the screen and then to a
 * partner. A saved position is kept on the screens' available areas.
 */
#include "SkinWindowPlacement.h"

#include "player/skin/CSkinDialog.h"

#include <QGuiApplication>
#include <QScreen>

namespace quarvel {

namespace {
ScreenRect ToScreenRect(const QRect &rect) {
    // Right and bottom are exclusive: QRect(10, 20, 100, 50) gives {10, 20, 110, 70}, whereas
    // QRect::right() would give 109.
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}
} // namespace

ScreenRect WindowRectOf(const QWidget &window) {
    return ToScreenRect(window.frameGeometry());
}

ScreenRect ShapeRectOf(const CSkinDialog &window) {
    if (window.SkinRegion().isEmpty()) {
        return WindowRectOf(window);
    }
    // The region is in window coordinates; translating it by pos() puts it on the screen.
    return ToScreenRect(window.SkinRegion().boundingRect().translated(window.pos()));
}

PartnerSnap SnapDraggedWindow(const CSkinDialog &window, const QPoint &proposed,
                              const std::optional<ScreenRect> &partner) {
    PartnerSnap snap;
    snap.position = proposed;
    const QScreen *where = window.screen();
    if (where == nullptr) {
        // With no screen, the proposed position is returned unchanged and unsnapped.
        return snap;
    }
    const ScreenRect shape = ShapeRectOf(window);
    const QSize size(shape.right - shape.left, shape.bottom - shape.top);
    // The shape's offset inside the window is added before snapping and subtracted after, so the
    // result is the window's corner. Example: a shape starting 5, 3 inside a window.
    const QPoint shapeOffset(shape.left - window.x(), shape.top - window.y());
    snap.position =
        SnapToScreen(proposed + shapeOffset, size, {where->geometry(), where->availableGeometry()});
    if (partner) {
        snap = SnapToPartner(snap.position, size, *partner);
    }
    snap.position -= shapeOffset;
    return snap;
}

void PlaceSavedWindow(QWidget &window, QPoint saved, QPoint fallback) {
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens()) {
        areas.append(screen->availableGeometry());
    }
    window.move(KeepOnScreens(saved, window.size(), areas).value_or(fallback));
}

} // namespace quarvel
