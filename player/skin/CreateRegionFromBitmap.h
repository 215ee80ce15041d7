#pragma once

// Turns a skin bitmap into the window shape cut out of it: every pixel whose colour lies outside
// the transparent range belongs to the region.

#include <QImage>
#include <QRegion>
#include <QRgb>

#include <optional>

namespace quarvel {

// The keying colours of the skin: window backgrounds are pure blue outside their outline, buttons
// pure red outside theirs, and both allow 8 steps per channel of tolerance.
inline constexpr QRgb kSkinWindowKey = 0xFF0000FF;    // (0, 0, 255)
inline constexpr QRgb kSkinButtonKey = 0xFFFF0000;    // (255, 0, 0)
inline constexpr QRgb kSkinKeyTolerance = 0xFF080808; // 8 per channel
// The About logo's background.
inline constexpr QRgb kSkinLogoKey = 0xFF00FF00;

// A Windows COLORREF (0x00BBGGRR) as a QRgb.
constexpr QRgb FromColorRef(quint32 colorRef) {
    return 0xFF000000u | ((colorRef & 0xFFu) << 16) | (colorRef & 0xFF00u) | ((colorRef >> 16) & 0xFFu);
}

// A pixel is transparent when each of its red, green and blue lies within tolerance of the same
// channel of colour, both ends inclusive (clamped to 0..255). Alpha is ignored.
bool IsTransparentPixel(QRgb pixel, QRgb colour, QRgb tolerance);

// The region of all non-transparent pixels, built row by row from runs and handed to QRegion in
// batches of at most 2,000 rectangles. Empty when every pixel is transparent; nullopt only for a
// null image.
std::optional<QRegion> CreateRegionFromBitmap(const QImage &bitmap, QRgb colour, QRgb tolerance);

} // namespace quarvel
