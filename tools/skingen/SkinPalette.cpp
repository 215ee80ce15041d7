/*
 * Builds a fixed 256-colour palette once and maps drawings onto it. The palette starts with the
 * three key colours at indices 0 to 2, then appends ramps of greys, steel, ice, red, green and
 * amber, and ends with a blue-grey ramp that takes whatever room is left up to 256. Quantise reads
 * the shared palette, turns pixels with alpha below 128 into the caller's key index, and gives
 * every other pixel a small ordered-dither offset before looking for its nearest entry from index
 * 3 onward, caching the answer for each dithered colour.
 */
#include "SkinPalette.h"

#include <QHash>

#include <array>

namespace quarvel::skingen {

namespace {

QRgb Lerp(QRgb a, QRgb b, double t) {
    auto mix = [t](int x, int y) { return int(x + (y - x) * t + 0.5); };
    return qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
}

void AddRamp(QList<QRgb> &palette, int count, const QList<QRgb> &stops) {
    for (int i = 0; i < count; ++i) {
        // t runs from 0 to stops - 1. For 64 entries over 3 stops, i = 63 gives t = 2.0; the
        // checks for count == 1 avoid a division by zero.
        const double t = count == 1 ? 0.0 : double(i) / (count - 1) * double(stops.size() - 1);
        // The clamp keeps the last entry inside the final segment: t = 2.0 gives segment 1 and
        // fraction 1.0, which is exactly the last stop. Every ramp needs at least two stops.
        const int segment = qMin(int(t), int(stops.size()) - 2);
        palette.append(Lerp(stops.at(segment), stops.at(segment + 1), t - segment));
    }
}

QList<QRgb> BuildPalette() {
    QList<QRgb> palette;
    palette << qRgb(0, 0, 255) << qRgb(255, 0, 0) << qRgb(0, 255, 0);
    AddRamp(palette, 64, {qRgb(0, 0, 0), qRgb(255, 255, 255)});                    // neutral greys
    AddRamp(palette, 64, {qRgb(5, 7, 11), qRgb(72, 80, 94), qRgb(214, 224, 238)}); // steel
    AddRamp(palette, 48,
            {qRgb(0, 16, 34), qRgb(18, 84, 160), qRgb(80, 180, 255), qRgb(228, 246, 255)}); // ice
    AddRamp(palette, 16, {qRgb(52, 14, 16), qRgb(196, 52, 48), qRgb(255, 150, 130)});       // red
    AddRamp(palette, 16, {qRgb(10, 40, 22), qRgb(60, 190, 110), qRgb(190, 255, 210)});      // green
    AddRamp(palette, 24, {qRgb(60, 34, 6), qRgb(230, 150, 30), qRgb(255, 230, 160)});       // amber
    // The ramps before this one hold 3 + 64 + 64 + 48 + 16 + 16 + 24 = 235 entries, so this ramp
    // holds 21.
    AddRamp(palette, 256 - int(palette.size()), {qRgb(24, 30, 52), qRgb(96, 112, 160), qRgb(180, 192, 230)});
    return palette;
}

int Distance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    // Squared channel differences are weighted 3 for red, 4 for green and 2 for blue, so a
    // mismatch in green costs the most.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// 4 x 4 ordered dither, centred on zero, in quarter steps.
constexpr std::array<int, 16> kBayer{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

} // namespace

const QList<QRgb> &SkinPalette() {
    // A function-local static is built on the first call and shared by every later call.
    static const QList<QRgb> palette = BuildPalette();
    return palette;
}

QImage Quantise(const QImage &drawing, int keyIndex) {
    const QImage source = drawing.convertToFormat(QImage::Format_ARGB32);
    const QList<QRgb> &palette = SkinPalette();
    QImage out(source.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    QHash<QRgb, uchar> cache;
    for (int y = 0; y < source.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *target = out.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = row[x];
            if (qAlpha(pixel) < 128) {
                target[x] = uchar(keyIndex);
                continue;
            }
            // Table values 0 to 15 minus 8 give -8 to 7, and integer division truncates toward
            // zero, so -3 / 4 is 0. Entries 0 to 3 give -2 or -1, 4 to 11 give 0, and 12 to 15
            // give 1.
            const int offset = (kBayer[std::size_t((y & 3) * 4 + (x & 3))] - 8) / 4; // -2..+1
            auto clamp = [](int v) { return qBound(0, v, 255); };
            const QRgb wanted = qRgb(clamp(qRed(pixel) + offset), clamp(qGreen(pixel) + offset),
                                     clamp(qBlue(pixel) + offset));
            // Gradients repeat the same dithered colours many times, so each distinct colour is
            // searched only once.
            auto hit = cache.constFind(wanted);
            if (hit == cache.constEnd()) {
                // The search starts at index 3, so a key colour is never chosen. The strict
                // comparison keeps the lower index when two entries tie.
                int best = 3;
                int bestDistance = Distance(wanted, palette.at(3));
                for (int i = 4; i < palette.size(); ++i) {
                    const int d = Distance(wanted, palette.at(i));
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = i;
                    }
                }
                hit = cache.insert(wanted, uchar(best));
            }
            target[x] = *hit;
        }
    }
    return out;
}

} // namespace quarvel::skingen
