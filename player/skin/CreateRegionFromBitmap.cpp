/*
 * Computes a window shape from a keyed bitmap. Each row is scanned for runs of pixels outside the
 * key colour's range, and every run becomes a one-pixel-high rectangle. KeyRange turns the key and
 * tolerance into clamped per-channel bounds once per call, and Flush unites each full batch of
 * rectangles into the result.
 */
#include "CreateRegionFromBitmap.h"

#include <QRect>

#include <array>
#include <vector>

namespace quarvel {

namespace {

// This is how many rectangles go to one setRects call before they are united into the result; the
// reservation below grows by a fixed 100 at a time rather than doubling.
constexpr int kBatchRectangles = 2000;
constexpr std::size_t kGrowRectangles = 100;

struct ChannelRange {
    int low;
    int high;
};

// The bounds are clamped and inclusive: colour 250 with tolerance 8 gives 242..255, and colour 3
// gives 0..11.
ChannelRange RangeOf(int colour, int tolerance) {
    return {qMax(0, colour - tolerance), qMin(255, colour + tolerance)};
}

// Per-channel range test against precomputed bounds.
struct KeyRange {
    std::array<ChannelRange, 3> channels; // red, green, blue

    KeyRange(QRgb colour, QRgb tolerance)
        : channels{RangeOf(qRed(colour), qRed(tolerance)), RangeOf(qGreen(colour), qGreen(tolerance)),
                   RangeOf(qBlue(colour), qBlue(tolerance))} {}

    bool Contains(QRgb pixel) const {
        const int r = qRed(pixel);
        const int g = qGreen(pixel);
        const int b = qBlue(pixel);
        return r >= channels[0].low && r <= channels[0].high && g >= channels[1].low &&
               g <= channels[1].high && b >= channels[2].low && b <= channels[2].high;
    }
};

void Flush(std::vector<QRect> &rects, QRegion &result, bool &haveResult) {
    if (rects.empty()) {
        return;
    }
    QRegion batch;
    // Rows are scanned top to bottom and runs left to right, one pixel apart at least: exactly the
    // banded order setRects expects.
    batch.setRects(rects.data(), int(rects.size()));
    // The first batch is taken as it is rather than united with an empty region.
    if (haveResult) {
        result = result.united(batch);
    } else {
        result = batch;
        haveResult = true;
    }
    rects.clear();
}

} // namespace

bool IsTransparentPixel(QRgb pixel, QRgb colour, QRgb tolerance) {
    return KeyRange(colour, tolerance).Contains(pixel);
}

std::optional<QRegion> CreateRegionFromBitmap(const QImage &bitmap, QRgb colour, QRgb tolerance) {
    if (bitmap.isNull()) {
        return std::nullopt;
    }
    // RGB32 and ARGB32 rows can be read as QRgb directly; any other format is converted, and a
    // failed conversion gives nullopt.
    const QImage pixels = bitmap.format() == QImage::Format_RGB32 || bitmap.format() == QImage::Format_ARGB32
                              ? bitmap
                              : bitmap.convertToFormat(QImage::Format_RGB32);
    if (pixels.isNull()) {
        return std::nullopt;
    }
    const KeyRange key(colour, tolerance);
    const int width = pixels.width();
    const int height = pixels.height();

    std::vector<QRect> rects;
    rects.reserve(kGrowRectangles);
    QRegion result;
    bool haveResult = false;
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        int x = 0;
        // Each pass skips a transparent run, then takes the opaque run after it: a row T T O O O T
        // O yields the inclusive spans 2..4 and 6..6.
        while (x < width) {
            while (x < width && key.Contains(row[x])) {
                ++x;
            }
            if (x >= width) {
                break;
            }
            const int x0 = x;
            while (x < width && !key.Contains(row[x])) {
                ++x;
            }
            if (rects.size() == rects.capacity()) {
                rects.reserve(rects.capacity() + kGrowRectangles);
            }
            rects.emplace_back(QPoint(x0, y), QPoint(x - 1, y));
            if (int(rects.size()) == kBatchRectangles) {
                Flush(rects, result, haveResult);
            }
        }
    }
    // Sends the last partial batch; with no runs at all the result stays an empty region.
    Flush(rects, result, haveResult);
    return result;
}

} // namespace quarvel
