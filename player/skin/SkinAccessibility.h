#pragma once

// What assistive technology sees of the skin controls that Qt cannot describe by itself: the
// scrolling status line is a label with its whole text (not the few characters in view), and the
// volume slider reports the level it shows (its top is the highest), not its raw position; the
// sound view is a moving picture.

namespace quarvel {

// Installs the accessibility factory for the skin controls once per process; safe to call often.
void InstallSkinAccessibility();

} // namespace quarvel
