// The main window's backgrounds: the full view, the mini bar, and the volume slider panel in the
// full view's right edge.

#include "tools/skingen/SkinArtDrawing.h"

#include <array>

namespace quarvel::skingen {

namespace {

void DrawDisplayGlass(QPainter &painter, const QRectF &rect) {
    DrawWell(painter, rect, 4, Rgb(6, 9, 14), Rgb(0, 0, 0));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A faint blue reflection along the glass's upper rim.
    painter.setPen(QPen(Rgb(70, 130, 200, 70), 1.0));
    painter.drawLine(QPointF(rect.left() + 5, rect.top() + 1.5), QPointF(rect.right() - 5, rect.top() + 1.5));
    painter.restore();
}

} // namespace

QImage FullView() {
    const QSize size(300, 104);
    QImage canvas = NewCanvas(size.width(), size.height());
    QPainter painter(&canvas);
    const QPainterPath shape = RoundRect(QRectF(0, 0, 300, 104), 10);
    DrawBody(painter, shape, size, 132);

    // Title strip, where the small window buttons sit.
    DrawWell(painter, QRectF(98, 4, 156, 12), 3, Rgb(20, 24, 32), Rgb(34, 38, 48));
    StrokeText(painter, QPointF(101, 7), 1.0, QStringLiteral("QUARVEL"), Rgb(200, 226, 255), 1.15,
               Rgb(60, 150, 240, 70));
    PixelText(painter, 154, 8, QStringLiteral("INTERNET RADIO"), Rgb(120, 150, 190));
    const QPainterPath tiny = TinyShape();
    for (QPoint at : {QPoint(5, 6), QPoint(261, 6), QPoint(272, 6), QPoint(283, 6)}) {
        DrawSocketAt(painter, at, tiny);
    }

    // The tuning cluster: previous, go-to-playing and next, on a dark plate.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(8, 8, 83, 31), 15, 15);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Vertical(plate.boundingRect(), Rgb(16, 18, 24, 150), Rgb(120, 130, 146, 90)));
    painter.drawPath(plate);
    painter.restore();
    DrawSocketAt(painter, QPoint(11, 11), PrevShape());
    DrawSocketAt(painter, QPoint(60, 11), NextShape());
    DrawSocketAt(painter, QPoint(44, 4), CenterShape());

    // Emblem and tagline in the free space right of the cluster.
    DrawEmblem(painter, QPointF(104, 28), 9, Rgb(90, 180, 250));
    EngravedText(painter, 122, 22, QStringLiteral("100% PURE RADIO"), kLabel);
    painter.fillRect(QRect(122, 30, 130, 1), Rgb(12, 14, 18, 140));
    painter.fillRect(QRect(122, 31, 130, 1), Rgb(200, 210, 225, 60));
    DrawSoundWellFull(painter);

    // The status display.
    DrawDisplayGlass(painter, QRectF(19, 38, 258, 28));

    // Preset row: numbers above each key.
    const std::array<int, 6> presetX{42, 63, 83, 105, 125, 146};
    EngravedText(painter, 11, 88, QStringLiteral("PRESET"), kLabel);
    for (std::size_t i = 0; i < presetX.size(); ++i) {
        DrawSocketAt(painter, QPoint(presetX[i], 84), PresetShape());
        PixelText(painter, presetX[i] + 4, 77, QString::number(int(i) + 1), Rgb(200, 226, 255));
    }
    for (int x : {166, 195, 225, 253}) {
        DrawSocketAt(painter, QPoint(x, 76), TransportShape());
    }
    painter.end();
    return CutToShape(canvas, shape);
}

QImage MiniBar() {
    const QSize size(300, 18);
    QImage canvas = NewCanvas(size.width(), size.height());
    QPainter painter(&canvas);
    const QPainterPath shape = RoundRect(QRectF(0, 0, 300, 18), 8);
    DrawBody(painter, shape, size, 131);
    StrokeText(painter, QPointF(19, 6), 0.95, QStringLiteral("QUARVEL"), Rgb(200, 226, 255), 1.1,
               Rgb(60, 150, 240, 60));
    DrawDisplayGlass(painter, QRectF(69, 1, 111, 15));
    for (QPoint at : {QPoint(6, 6), QPoint(261, 6), QPoint(273, 6), QPoint(285, 6)}) {
        DrawSocketAt(painter, at, TinyShape());
    }
    for (int x : {180, 195, 210, 225}) {
        DrawSocketAt(painter, QPoint(x, 6), MiniTransportShape());
    }
    DrawSoundWellMini(painter);
    painter.end();
    return CutToShape(canvas, shape);
}

QImage VolumeBackground() {
    const QSize size(20, 72);
    QImage canvas = NewCanvas(size.width(), size.height());
    QPainter painter(&canvas);
    // The slider sits in the window's right edge: its panel carries that edge's rim on the right.
    const QImage texture = BrushedTexture(20, 72, Rgb(74, 80, 93), Rgb(58, 63, 75), 211);
    painter.drawImage(0, 0, texture);
    painter.fillRect(QRect(19, 0, 1, 72), kOutline);
    painter.fillRect(QRect(18, 0, 1, 72), Rgb(0, 0, 0, 70));
    DrawWell(painter, QRectF(1, 1, 16, 70), 3, Rgb(16, 19, 26), Rgb(26, 30, 38));
    // Scale ticks every tenth of the travel; the longer ones at the ends and the middle.
    const int top = 6;
    const int travel = 59;
    for (int i = 0; i <= 10; ++i) {
        const int y = top + (i * travel + 5) / 10;
        const bool major = i == 0 || i == 5 || i == 10;
        const QColor ink = major ? Rgb(110, 190, 250) : Rgb(70, 100, 140);
        painter.fillRect(QRect(major ? 2 : 3, y, major ? 3 : 2, 1), ink);
        painter.fillRect(QRect(14, y, major ? 3 : 2, 1), ink);
    }
    painter.end();
    return canvas;
}

} // namespace quarvel::skingen
