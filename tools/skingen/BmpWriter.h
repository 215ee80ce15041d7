#pragma once

#include <QByteArray>
#include <QImage>

namespace quarvel::skingen {

// An uncompressed 8-bit Windows bitmap: 14-byte file header, 40-byte info header, a full
// 256-entry colour table (biClrUsed 0) and bottom-up rows padded to 4 bytes.
QByteArray EncodeBmp8(const QImage &indexed);

} // namespace quarvel::skingen
