/*
 * Works out where a window goes as it is moved or restored. SnapToScreen pulls it against the
 * edges of the available screen area, and SnapToPartner against another window's rectangle.
 * KeepAboveBottom lifts it clear of the screen's bottom, and KeepOnScreens brings a saved position
 * back onto the area it overlaps most. The snapping functions test nearness through WithinSnap and
 * kSnapDistance. Where several edges apply, later checks overwrite earlier ones.
 */
#include "WindowSnapping.h"

#include <algorithm>

namespace quarvel {

QPoint SnapToScreen(QPoint proposed, QSize size, const ScreenArea &area) {
    const QRect &free = area.available;
    const int left = free.left();
    const int top = free.top();
    // right and bottom are one past QRect::right() and bottom(), so right - width puts the
    // window's last pixel on the area's last one.
    const int right = free.left() + free.width();
    const int bottom = free.top() + free.height();
    int x = proposed.x();
    int y = proposed.y();
    if (WithinSnap(x, left)) {
        x = left;
    }
    if (WithinSnap(y, top)) {
        y = top;
    }
    // Tested after the left edge, so a window within reach of both edges ends flush right.
    if (WithinSnap(x + size.width(), right)) {
        x = right - size.width();
    }
    if (WithinSnap(y + size.height(), bottom)) {
        y = bottom - size.height();
    }
    return {x, y};
}

namespace {

// Lines the top or bottom up with the partner's top or bottom; each later test sees the y moved by
// the earlier ones.
int SnapVertically(int y, int h, const ScreenRect &p) {
    if (WithinSnap(y, p.top)) {
        y = p.top;
    }
    if (WithinSnap(y, p.bottom)) {
        y = p.bottom;
    }
    if (WithinSnap(y + h, p.top)) {
        y = p.top - h;
    }
    if (WithinSnap(y + h, p.bottom)) {
        y = p.bottom - h;
    }
    return y;
}

} // namespace

PartnerSnap SnapToPartner(QPoint proposed, QSize size, const ScreenRect &p) {
    PartnerSnap result;
    int x = proposed.x();
    int y = proposed.y();
    const int w = size.width();
    const int h = size.height();

    // Corner case: left edges aligned, with the window just below or just above the partner.
    if (WithinSnap(x, p.left)) {
        if (WithinSnap(y, p.bottom)) {
            x = p.left;
            y = p.bottom;
            result.binded = true;
        }
        if (WithinSnap(y + h, p.top)) {
            x = p.left;
            y = p.top - h;
            result.binded = true;
        }
    }
    // The window must span the partner's width, widened by kSnapDistance, before its top sticks to
    // the partner's bottom; only this case sets bottomBinded.
    const bool overlapsHorizontally = x + w >= p.left - kSnapDistance && x <= p.right + kSnapDistance;
    if (WithinSnap(y, p.bottom) && overlapsHorizontally) {
        y = p.bottom;
        result.binded = true;
        result.bottomBinded = true;
    }
    if (WithinSnap(y + h, p.top) && x + w >= p.left - kSnapDistance && x <= p.right + kSnapDistance) {
        y = p.top - h;
        result.binded = true;
    }
    const bool overlapsVertically = y + h >= p.top - kSnapDistance && y <= p.bottom + kSnapDistance;
    // Side by side: the window's right edge meets the partner's left, and then its top or bottom
    // is lined up too.
    if (WithinSnap(x + w, p.left) && overlapsVertically) {
        result.binded = true;
        x = p.left - w;
        y = SnapVertically(y, h, p);
    }
    if (WithinSnap(x, p.right) && y + h >= p.top - kSnapDistance && y <= p.bottom + kSnapDistance) {
        result.binded = true;
        x = p.right;
        y = SnapVertically(y, h, p);
    }
    result.position = {x, y};
    return result;
}

QPoint KeepAboveBottom(const ScreenRect &window, int usableBottom, int triggerHeight, int reserve) {
    const int height = window.bottom - window.top;
    // Example: usableBottom 1040, triggerHeight 30, reserve 10 and a 200-high window at top 1005;
    // 1005 >= 1000, so it moves to top 830, its bottom 10 above usableBottom.
    if (window.top >= usableBottom - triggerHeight - reserve) {
        return {window.left, usableBottom - height - reserve};
    }
    return {window.left, window.top};
}

std::optional<QPoint> KeepOnScreens(QPoint saved, QSize size, const QList<QRect> &availableAreas) {
    const QRect window(saved, size);
    const QRect *best = nullptr;
    qint64 bestOverlap = 0;
    qint64 bestDistance = 0;
    for (const QRect &area : availableAreas) {
        // Empty areas are skipped, so with none left the result is nullopt.
        if (area.isEmpty()) {
            continue;
        }
        const QRect common = area.intersected(window);
        const qint64 overlap = common.isEmpty() ? 0 : qint64{common.width()} * common.height();
        // Distance from the window to the area along each axis (0 when they overlap on it).
        const qint64 dx = std::max({0, area.left() - window.right(), window.left() - area.right()});
        const qint64 dy = std::max({0, area.top() - window.bottom(), window.top() - area.bottom()});
        const qint64 distance = dx * dx + dy * dy;
        // The largest overlap wins; only when no area overlaps the window does the nearest by
        // squared distance win, and among equals the first is kept.
        if (best == nullptr || overlap > bestOverlap ||
            (overlap == 0 && bestOverlap == 0 && distance < bestDistance)) {
            best = &area;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    // Clamps one axis: position 1900 and length 400 in an area from 0 of extent 1920 gives
    // min(1900, 1520) = 1520; a window longer than the area starts at its start.
    const auto inside = [](int position, int length, int start, int extent) {
        return std::max(start, std::min(position, start + extent - length));
    };
    return QPoint(inside(saved.x(), size.width(), best->left(), best->width()),
                  inside(saved.y(), size.height(), best->top(), best->height()));
}

} // namespace quarvel
