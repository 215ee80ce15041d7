#pragma once

// The skin's fixed 256-colour palette and the quantiser that maps drawn pixels onto it. Entries
// 0-2 are the keying colours and are never chosen for a drawn pixel.

#include <QImage>
#include <QList>
#include <QRgb>

namespace quarvel::skingen {

inline constexpr int kBlueKeyIndex = 0;  // outside a window's outline
inline constexpr int kRedKeyIndex = 1;   // outside a button's outline
inline constexpr int kGreenKeyIndex = 2; // outside the About logo

const QList<QRgb> &SkinPalette();

// Turns a premultiplied ARGB drawing into an 8-bit indexed image on the skin palette. Pixels less
// than half covered become the key index; the rest are matched (with a light ordered dither, so
// gradients do not band) to the nearest non-key entry.
QImage Quantise(const QImage &drawing, int keyIndex);

} // namespace quarvel::skingen
