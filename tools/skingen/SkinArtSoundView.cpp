// The sound view: its wells in the full view and the mini bar, and the colours it draws with.
// The wells' inner rectangles are where the player puts the view (CMainPlayerDlgLayout.cpp).

#include "tools/skingen/SkinArtDrawing.h"

#include <cmath>

namespace quarvel::skingen {

namespace {

// Bars run from a pale cyan top through the skin's blue to a deep blue floor.
QColor BarColour(int row, int rows) {
    const double t = rows > 1 ? static_cast<double>(row) / (rows - 1) : 0.0;
    const auto mix = [t](int top, int bottom) {
        return static_cast<int>(std::lround(top + (bottom - top) * t));
    };
    return Rgb(mix(170, 30), mix(235, 90), mix(255, 200));
}

} // namespace

void DrawSoundWellFull(QPainter &painter) {
    // Inner area 209,19 57 x 15: 19 bars three pixels apart.
    DrawWell(painter, QRectF(207, 17, 61, 19), 3, Rgb(6, 9, 14), Rgb(0, 0, 0));
}

void DrawSoundWellMini(QPainter &painter) {
    // Inner area 241,4 19 x 10: one pixel a bar.
    DrawWell(painter, QRectF(240, 3, 21, 12), 2, Rgb(6, 9, 14), Rgb(0, 0, 0));
}

QImage SoundColours() {
    constexpr int kRows = 16;
    QImage canvas(4, kRows, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Rgb(0, 0, 0));
    for (int row = 0; row < kRows; ++row) {
        canvas.setPixelColor(0, row, BarColour(row, kRows));
    }
    canvas.setPixelColor(1, 0, Rgb(226, 234, 246)); // peak marks: the glyphs' white
    canvas.setPixelColor(2, 0, Rgb(90, 190, 255));  // the trace: the accent blue
    canvas.setPixelColor(3, 0, Rgb(0, 0, 0));       // the glass's floor
    // A table of colours, not a picture: its double is the same table, each entry doubled.
    return canvas.scaled(canvas.size() * DrawingScale());
}

void AddSoundView(Collected &out) {
    out.AddBitmap(231, SoundColours(), kBlueKeyIndex, {4, 16});
}

} // namespace quarvel::skingen
