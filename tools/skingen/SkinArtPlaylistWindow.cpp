// The playlist window's background.

#include "tools/skingen/SkinArtDrawing.h"

namespace quarvel::skingen {

// The body is a 300 x 252 plate with corners of radius 10, and its brushed texture is seeded with
// 189, so each run draws the same streaks; the same shape is used at the end to cut the corners
// away.
QImage PlaylistBackground() {
    const QSize size(300, 252);
    QImage canvas = NewCanvas(size.width(), size.height());
    QPainter painter(&canvas);
    const QPainterPath shape = RoundRect(QRectF(0, 0, 300, 252), 10);
    DrawBody(painter, shape, size, 189);

    DrawWell(painter, QRectF(10, 4, 120, 14), 3, Rgb(20, 24, 32), Rgb(34, 38, 48));
    StrokeText(painter, QPointF(14, 8), 1.0, QStringLiteral("PLAYLIST"), Rgb(200, 226, 255), 1.15,
               Rgb(60, 150, 240, 70));
    DrawEmblem(painter, QPointF(118, 11), 5, Rgb(90, 180, 250));
    // A groove along the title strip up to the close key.
    painter.fillRect(QRect(136, 10, 144, 1), Rgb(12, 14, 18, 160));
    // A dark row above a light row reads as a groove cut into the metal; swapping the two rows
    // would make it a ridge.
    painter.fillRect(QRect(136, 11, 144, 1), Rgb(200, 210, 225, 70));
    DrawSocketAt(painter, QPoint(286, 7), TinyShape());

    // The list sits on a black floor.
    DrawWell(painter, QRectF(8, 26, 284, 192), 4, Rgb(0, 0, 0), Rgb(0, 0, 0));

    // The three sockets at x 17, 47 and 76, y 227 are where the viewer puts the Add, Edit and
    // Remove buttons.
    for (int x : {17, 47, 76}) {
        DrawSocketAt(painter, QPoint(x, 227), TransportShape());
    }
    DrawSocketAt(painter, QPoint(226, 224), ArrowKeyShape(10));
    DrawSocketAt(painter, QPoint(226, 235), ArrowKeyShape(11));
    EngravedText(painter, 244, 226, QStringLiteral("MOVE"), kLabel);
    EngravedText(painter, 244, 238, QStringLiteral("ORDER"), kLabel);

    // A speaker grille fills the bottom bar.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 20; ++col) {
            // Odd rows shift half a pitch (2.75) so the holes stagger; twenty columns run from x
            // 108 to 212.5, or 215.25 on odd rows, and four rows run from y 228 to 244.5.
            const QPointF c(108 + col * 5.5 + (row % 2) * 2.75, 228 + row * 5.5);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Rgb(200, 210, 225, 70));
            // The pale disc goes down first, 0.7 lower, so a sliver of it shows under the dark
            // hole as a lit lower lip.
            painter.drawEllipse(c + QPointF(0, 0.7), 1.5, 1.5);
            painter.setBrush(Rgb(8, 10, 14));
            painter.drawEllipse(c, 1.4, 1.4);
        }
    }
    painter.restore();
    painter.end();
    return CutToShape(canvas, shape);
}

} // namespace quarvel::skingen
