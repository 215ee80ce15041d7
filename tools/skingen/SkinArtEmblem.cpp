// The signal-strength emblem and where it stands on its own: the About logo and the program icons.

#include "tools/skingen/SkinArtDrawing.h"

#include <QRadialGradient>

namespace quarvel::skingen {

// The signal-strength emblem: a mast with waves.
void DrawEmblem(QPainter &painter, QPointF centre, qreal scale, QColor ink) {
    // Saving and restoring keeps the antialiasing, pen and brush set here out of the caller's
    // painter, since AboutLogo and Icon go on drawing after this call.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // Three rings with radii of scale × 0.6, 0.9 and 1.2 and alphas of 205, 155 and 105, so each
    // outer ring is fainter; at scale 16 the radii are 9.6, 14.4 and 19.2.
    for (int i = 1; i <= 3; ++i) {
        const qreal r = scale * (0.3 + 0.3 * i);
        QColor c = ink;
        c.setAlpha(255 - i * 50);
        painter.setPen(QPen(c, scale * 0.16, Qt::SolidLine, Qt::RoundCap));
        // Qt arc angles are in sixteenths of a degree: the first arc runs from 35° through 145° on
        // the upper side, and the second runs from 215° through 325° on the lower side.
        painter.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 35 * 16, 110 * 16);
        painter.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 215 * 16, 110 * 16);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // The solid centre dot has radius scale × 0.22, which is 3.52 at scale 16.
    painter.drawEllipse(centre, scale * 0.22, scale * 0.22);
    painter.restore();
}

QImage AboutLogo() {
    QImage canvas = NewCanvas(114, 80);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    // A dark glass disc with the emblem, over the wordmark.
    QRadialGradient glass(QPointF(57, 22), 30, QPointF(50, 12));
    glass.setColorAt(0, Rgb(70, 90, 120));
    glass.setColorAt(0.6, Rgb(22, 28, 40));
    glass.setColorAt(1, Rgb(8, 10, 16));
    painter.setPen(QPen(Rgb(150, 160, 176), 2));
    painter.setBrush(glass);
    painter.drawEllipse(QPointF(57, 26), 24, 24);
    // A radius of 25 puts a 1 px dark ring just outside the 2 px light rim of the radius 24 disc.
    painter.setPen(QPen(Rgb(10, 12, 16), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(57, 26), 25, 25);
    DrawEmblem(painter, QPointF(57, 26), 16, Rgb(110, 200, 255));
    painter.setBrush(Vertical(QRectF(33, 6, 48, 20), Rgb(255, 255, 255, 80), Rgb(255, 255, 255, 0)));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(38, 5, 38, 18));
    const qreal unit = 1.9;
    const QString word = QStringLiteral("QUARVEL");
    // Subtracting half the word's width centres it on x = 57, the canvas middle; with unit 1.9,
    // "QUARVEL" is 76 px wide and so starts at x = 19.
    StrokeText(painter, QPointF(57 - StrokeTextWidth(word, unit) / 2, 58), unit, word, Rgb(28, 34, 46), 2.0);
    painter.end();
    return canvas;
}

QImage Icon(int size) {
    QImage canvas = NewCanvas(size, size);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const QRectF body(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
    // The outline width grows with the icon at s / 64 but is never under 1, giving 4 at size 256
    // and 1 at size 16.
    painter.setPen(QPen(Rgb(10, 12, 16), qMax(1.0, s / 64)));
    painter.setBrush(Vertical(body, Rgb(104, 114, 130), Rgb(34, 38, 48)));
    painter.drawRoundedRect(body, s * 0.2, s * 0.2);
    // The glass is inset a further 0.1 × size on each side inside the body, which itself is inset
    // 0.06 × size.
    const QRectF glass = body.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Vertical(glass, Rgb(16, 24, 38), Rgb(0, 0, 0)));
    painter.drawRoundedRect(glass, s * 0.12, s * 0.12);
    DrawEmblem(painter, QPointF(s * 0.5, s * 0.5), s * 0.3, Rgb(110, 200, 255));
    // A curved reflection across the top of the glass.
    QPainterPath glassPath;
    glassPath.addRoundedRect(glass, s * 0.12, s * 0.12);
    QPainterPath reflection;
    // The ellipse's bottom lies at glass.top + 0.4 × height, so intersecting it with the glass
    // shape limits the sheen to the glass's upper 40% and keeps it inside the rounded corners.
    reflection.addEllipse(QRectF(glass.left() - glass.width() * 0.3, glass.top() - glass.height() * 0.75,
                                 glass.width() * 1.6, glass.height() * 1.15));
    painter.setBrush(Vertical(glass, Rgb(255, 255, 255, 46), Rgb(255, 255, 255, 4)));
    painter.drawPath(glassPath.intersected(reflection));
    painter.end();
    // The result is always returned as Format_ARGB32, whatever format the canvas was made in.
    return canvas.convertToFormat(QImage::Format_ARGB32);
}

} // namespace quarvel::skingen
