#pragma once

// What assistive technology sees of the skin controls that Qt cannot describe by itself: the
// scrolling status line is a label with its whole text (not the few characters in view), and the
// volume slider reports the level it shows (its top is the highest), not its raw position; the
// sound view is a moving picture. The skinned windows and their controls report where they are
// in the screen's own pixels, also on a screen Qt scales (QT_SCALE_FACTOR=2).

#include <QPoint>
#include <QRect>

namespace quarvel {

// A rectangle in Qt's device-independent screen coordinates, in the screen's pixels: Qt keeps a
// screen's top-left corner the same in both and scales everything from there by the ratio.
QRect InScreenPixels(const QRect &rect, const QPoint &screenOrigin, double ratio);

// Installs the accessibility factory for the skin controls once per process; safe to call often.
void InstallSkinAccessibility();

} // namespace quarvel
