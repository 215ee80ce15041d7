// The recording lamp: a lit red dot and "REC" on a small dark display, opaque so that it sits on
// either view's body.

#include "tools/skingen/SkinArtDrawing.h"

namespace quarvel::skingen {

QImage RecordMark() {
    QImage canvas = NewCanvas(26, 10);
    QPainter painter(&canvas);
    painter.fillRect(QRect(0, 0, 26, 10), kOutline);
    DrawWell(painter, QRectF(0, 0, 26, 10), 2, Rgb(28, 6, 8), Rgb(12, 2, 4));
    painter.setRenderHint(QPainter::Antialiasing);
    // A glow under the lamp, then the lamp with a highlight.
    QRadialGradient glow(QPointF(6, 5), 5);
    glow.setColorAt(0, Rgb(255, 70, 60, 160));
    glow.setColorAt(1, Rgb(255, 40, 30, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(6, 5), 5, 5);
    QRadialGradient lamp(QPointF(5.2, 4.2), 3);
    lamp.setColorAt(0, Rgb(255, 190, 170));
    lamp.setColorAt(0.5, Rgb(240, 40, 30));
    lamp.setColorAt(1, Rgb(150, 10, 10));
    painter.setBrush(lamp);
    painter.drawEllipse(QPointF(6, 5), 2.6, 2.6);
    painter.setRenderHint(QPainter::Antialiasing, false);
    PixelText(painter, 12, 3, QStringLiteral("REC"), Rgb(255, 120, 110));
    painter.end();
    return canvas;
}

} // namespace quarvel::skingen
