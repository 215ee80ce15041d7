// The button bitmaps: polished keys with their glyphs in four looks, the flat keys of the title
// strips, and the outlines the windows cut sockets for.

#include "tools/skingen/SkinArtDrawing.h"

#include <array>
#include <cstring>
#include <functional>

namespace quarvel::skingen {

namespace {

enum class Look { Normal, Hover, Pressed, Disabled };
// Buttons with several states name their bitmaps in this order. Entry i of an id list, or firstId
// + i, is the bitmap for kLooks[i].
constexpr std::array<Look, 4> kLooks{Look::Normal, Look::Hover, Look::Pressed, Look::Disabled};

// A polished steel key.
void DrawKey(QPainter &painter, const QPainterPath &shape, Look look, bool red = false) {
    // The painter's hints, pen and brush are restored on return, so the glyph that DrawButton
    // paints next on the same painter starts from the caller's settings.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = shape.boundingRect();
    QColor top;
    QColor bottom;
    // Each look picks the top and bottom colours of the face gradient. Pressed puts the dark
    // colour on top, so the key looks sunk rather than lit from above.
    switch (look) {
    case Look::Normal:
        top = Rgb(150, 160, 176);
        bottom = Rgb(58, 64, 78);
        break;
    case Look::Hover:
        top = Rgb(172, 186, 206);
        bottom = Rgb(66, 78, 98);
        break;
    case Look::Pressed:
        top = Rgb(30, 34, 44);
        bottom = Rgb(84, 92, 108);
        break;
    case Look::Disabled:
        top = Rgb(84, 88, 96);
        bottom = Rgb(52, 55, 62);
        break;
    }
    // A red key differs only in its Hover and Pressed faces. Its Normal and Disabled faces use the
    // colours chosen above.
    if (red && look == Look::Hover) {
        top = Rgb(236, 120, 104);
        bottom = Rgb(140, 34, 32);
    } else if (red && look == Look::Pressed) {
        top = Rgb(90, 20, 22);
        bottom = Rgb(170, 50, 44);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Vertical(box, top, bottom));
    painter.drawPath(shape);
    // Only raised looks get the gloss. Pressed and Disabled keep a plain face.
    if (look == Look::Normal || look == Look::Hover) {
        // Gloss on the upper half.
        QPainterPath upper;
        // The gloss band covers 0.48 of the box height, about the top 9.1 pixels of a 19-pixel
        // transport key. It is clipped to the key's outline by intersecting it with the shape.
        upper.addRect(QRectF(box.left(), box.top(), box.width(), box.height() * 0.48));
        painter.setBrush(Vertical(box, Rgb(255, 255, 255, 70), Rgb(255, 255, 255, 10)));
        painter.drawPath(shape.intersected(upper));
    }
    painter.setBrush(Qt::NoBrush);
    // The rim is drawn only on keys at least 10 pixels wide. The transform scales the shape about
    // its centre so the rim runs one pixel inside the outline: a width of 21 is scaled by 19/21,
    // which pulls each side in by 1.
    if (box.width() >= 10) {
        QTransform shrink;
        shrink.translate(box.center().x(), box.center().y());
        shrink.scale((box.width() - 2) / box.width(), (box.height() - 2) / box.height());
        shrink.translate(-box.center().x(), -box.center().y());
        // A sunk key flips the rim: dark along the top and faintly light along the bottom, the
        // opposite of a raised key.
        const bool sunk = look == Look::Pressed;
        QLinearGradient rim(box.topLeft(), box.bottomLeft());
        rim.setColorAt(0, sunk ? Rgb(0, 0, 0, 120) : Rgb(255, 255, 255, look == Look::Disabled ? 50 : 150));
        rim.setColorAt(1, sunk ? Rgb(255, 255, 255, 40) : Rgb(0, 0, 0, 60));
        painter.setPen(QPen(QBrush(rim), 1.0));
        painter.drawPath(shrink.map(shape));
    }
    // The outline is drawn last, over the face and the rim. It is blue on hover, and dark red for
    // a red key that is hovered or pressed.
    painter.setPen(QPen(look == Look::Hover ? Rgb(40, 110, 170) : kOutline, 1.0));
    if (red && look != Look::Disabled && look != Look::Normal) {
        painter.setPen(QPen(Rgb(60, 10, 12), 1.0));
    }
    painter.drawPath(shape);
    painter.restore();
}

// The switch covers every look. Normal breaks out to the kGlyph return below.
QColor GlyphColour(Look look) {
    switch (look) {
    case Look::Hover:
        return kGlyphHover;
    case Look::Pressed:
        return kGlyphPressed;
    case Look::Disabled:
        return kGlyphDisabled;
    case Look::Normal:
        break;
    }
    return kGlyph;
}

// A filled glyph with a drop shadow, and a glow when lit.
void DrawGlyph(QPainter &painter, const QPainterPath &glyph, Look look) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A pressed glyph moves down one pixel, in step with the sunk face under it.
    const QPainterPath placed = look == Look::Pressed ? glyph.translated(0, 1) : glyph;
    painter.setPen(Qt::NoPen);
    // The hover glow is a wide translucent stroke drawn before the shadow and the fill, so the
    // fill covers its inner half and only an outer halo stays visible.
    if (look == Look::Hover) {
        painter.setPen(QPen(Rgb(70, 170, 255, 90), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(placed);
        painter.setPen(Qt::NoPen);
    }
    // The shadow is a copy moved one pixel down: dark for live looks, and a faint light copy for
    // Disabled.
    if (look != Look::Disabled) {
        painter.setBrush(Rgb(0, 0, 0, 140));
        painter.drawPath(placed.translated(0, 1));
    } else {
        painter.setBrush(Rgb(200, 206, 216, 50));
        painter.drawPath(placed.translated(0, 1));
    }
    painter.setBrush(GlyphColour(look));
    painter.drawPath(placed);
    painter.restore();
}

// Pixel glyphs for the smallest buttons: rows of '#' on '.'.
void DrawPixelGlyph(QPainter &painter, int x, int y, std::initializer_list<const char *> rows,
                    QColor colour) {
    // Each string is one pixel row. Every '#' fills the single pixel at (x + col, y + row), other
    // characters leave it untouched, and each row ends at its NUL.
    int row = 0;
    for (const char *line : rows) {
        for (int col = 0; line[col] != '\0'; ++col) {
            if (line[col] == '#') {
                painter.fillRect(QRect(x + col, y + row, 1, 1), colour);
            }
        }
        ++row;
    }
}

// ---- Glyph shapes -------------------------------------------------------------------------------

QPainterPath Triangle(QPointF a, QPointF b, QPointF c) {
    QPainterPath p;
    p.moveTo(a);
    p.lineTo(b);
    p.lineTo(c);
    p.closeSubpath();
    return p;
}

// The points sit at -0.38 and +0.55 of size across and ±0.5 of size up and down. For size 9 that
// is x from -3.42 to +4.95 around the centre, which is why the caller nudges it right by 0.3.
QPainterPath PlayGlyph(QPointF centre, qreal size) {
    return Triangle(centre + QPointF(-size * 0.38, -size * 0.5), centre + QPointF(size * 0.55, 0),
                    centre + QPointF(-size * 0.38, size * 0.5));
}

QPainterPath SquareGlyph(QPointF centre, qreal size) {
    return RoundRect(QRectF(centre.x() - size / 2, centre.y() - size / 2, size, size), 1.2);
}

// A dot, a stem, a small flag at the stem's top left and a base bar. These overlap, and a
// QPainterPath fills with the odd-even rule by default, so simplified() merges them into one
// outline with no holes at the overlaps.
QPainterPath InfoGlyph(QPointF centre, qreal size) {
    QPainterPath p;
    p.addEllipse(QPointF(centre.x(), centre.y() - size * 0.42), size * 0.14, size * 0.14);
    p.addRoundedRect(QRectF(centre.x() - size * 0.12, centre.y() - size * 0.16, size * 0.24, size * 0.62),
                     0.6, 0.6);
    p.addRect(QRectF(centre.x() - size * 0.24, centre.y() - size * 0.16, size * 0.14, size * 0.12));
    p.addRect(QRectF(centre.x() - size * 0.26, centre.y() + size * 0.36, size * 0.52, size * 0.12));
    return p.simplified();
}

// Three rows at -0.34, 0 and +0.34 of size, each a bullet square and a bar. The bullet ends at
// -0.34 and the bar starts at -0.24, so nothing overlaps and no merge is needed.
QPainterPath ListGlyph(QPointF centre, qreal size) {
    QPainterPath p;
    for (int i = -1; i <= 1; ++i) {
        const qreal y = centre.y() + i * size * 0.34;
        p.addRect(QRectF(centre.x() - size * 0.5, y - size * 0.08, size * 0.16, size * 0.16));
        p.addRect(QRectF(centre.x() - size * 0.24, y - size * 0.07, size * 0.74, size * 0.14));
    }
    return p;
}

// s mirrors the glyph for the backward key. For size 11 at x 13 going forward: h = 5.5, w = 4.62,
// x0 = 7.94, the two triangles span 7.94–12.56 and 12.56–17.18, and the 1.43-wide bar starts at
// 17.18.
QPainterPath SkipGlyph(QPointF centre, qreal size, bool forward) {
    QPainterPath p;
    const qreal h = size * 0.5;
    const qreal w = size * 0.42;
    const qreal s = forward ? 1 : -1;
    const qreal x0 = centre.x() - s * size * 0.46;
    p.addPath(
        Triangle(QPointF(x0, centre.y() - h), QPointF(x0 + s * w, centre.y()), QPointF(x0, centre.y() + h)));
    p.addPath(Triangle(QPointF(x0 + s * w, centre.y() - h), QPointF(x0 + s * 2 * w, centre.y()),
                       QPointF(x0 + s * w, centre.y() + h)));
    const qreal barX = x0 + s * 2 * w;
    // When going backward, the bar is placed to the left of barX, so it still sits on the outer
    // side of the triangles.
    p.addRect(QRectF(forward ? barX : barX - size * 0.13, centre.y() - h, size * 0.13, 2 * h));
    return p.simplified();
}

// With the odd-even rule, the three circles give a filled outer ring between 0.5 and 0.33 of size,
// an empty ring inside it, and a filled disc within 0.17.
QPainterPath TargetGlyph(QPointF centre, qreal size) {
    QPainterPath p;
    p.addEllipse(centre, size * 0.5, size * 0.5);
    p.addEllipse(centre, size * 0.33, size * 0.33);
    p.addEllipse(centre, size * 0.17, size * 0.17);
    p.setFillRule(Qt::OddEvenFill);
    return p;
}

QPainterPath PlusGlyph(QPointF centre, qreal size) {
    QPainterPath p;
    // The bar thickness is 0.22 of size, 2.2 pixels for size 10. The crossing square would be a
    // hole under odd-even, so simplified() merges the bars.
    const qreal t = size * 0.22;
    p.addRect(QRectF(centre.x() - size / 2, centre.y() - t / 2, size, t));
    p.addRect(QRectF(centre.x() - t / 2, centre.y() - size / 2, t, size));
    return p.simplified();
}

QPainterPath MinusGlyph(QPointF centre, qreal size) {
    QPainterPath p;
    p.addRect(QRectF(centre.x() - size / 2, centre.y() - size * 0.11, size, size * 0.22));
    return p;
}

QPainterPath PencilGlyph(QPointF centre, qreal size) {
    QPainterPath body;
    const qreal l = size * 0.5;
    const qreal t = size * 0.15;
    // The body is built around the origin with its point at -l. The rectangle added below lies
    // wholly inside the body, so the odd-even rule cuts it out as a stripe near the back end.
    body.moveTo(-l + t * 1.8, -t);
    body.lineTo(l, -t);
    body.lineTo(l, t);
    body.lineTo(-l + t * 1.8, t);
    body.lineTo(-l, 0);
    body.closeSubpath();
    body.addRect(QRectF(l - t * 1.4, -t, t * 0.5, 2 * t));
    body.setFillRule(Qt::OddEvenFill);
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    // The path is rotated first, then moved to the centre. On a y-down canvas -45 degrees tilts it
    // so the point ends at the lower left.
    transform.rotate(-45);
    return transform.map(body);
}

// ---- Buttons ------------------------------------------------------------------------------------

using ShapeFn = std::function<QPainterPath()>;
using GlyphFn = std::function<void(QPainter &, Look)>;

// The same shape function is called twice, once for painting and once for cutting, so the bitmap
// is cut along exactly the outline that was drawn.
QImage DrawButton(const QSize &size, const ShapeFn &shape, Look look, const GlyphFn &glyph,
                  bool red = false) {
    QImage canvas = NewCanvas(size.width(), size.height());
    QPainter painter(&canvas);
    DrawKey(painter, shape(), look, red);
    glyph(painter, look);
    painter.end();
    return CutToShape(canvas, shape());
}

QPainterPath PillShape(const QRectF &rect) {
    // The radius is half the shorter side, so the ends are full half-circles: 6.5 for the 18×13
    // centre key.
    return RoundRect(rect, qMin(rect.width(), rect.height()) / 2);
}

} // namespace

// Shapes that start at (0,0) of their bitmap, so a button's outline corner is its bitmap corner.
QPainterPath TransportShape() {
    // The key bitmaps are 21×20, so the row below this 19-pixel-tall outline lies outside the
    // shape.
    return RoundRect(QRectF(0, 0, 21, 19), 5);
}
QPainterPath PrevShape() {
    return Ellipse(QRectF(0, 0, 25, 25));
}
QPainterPath NextShape() {
    return Ellipse(QRectF(0, 0, 26, 26));
}
QPainterPath CenterShape() {
    return PillShape(QRectF(0, 0, 18, 13));
}
QPainterPath PresetShape() {
    return RoundRect(QRectF(0, 0, 11, 12), 3);
}
// An 8×7 octagon with each corner cut by one pixel. Its vertices are whole numbers, so the edges
// fall on pixel boundaries for the tiny keys, which are painted without antialiasing.
QPainterPath TinyShape() {
    QPainterPath p;
    p.moveTo(1, 0);
    p.lineTo(7, 0);
    p.lineTo(8, 1);
    p.lineTo(8, 6);
    p.lineTo(7, 7);
    p.lineTo(1, 7);
    p.lineTo(0, 6);
    p.lineTo(0, 1);
    p.closeSubpath();
    return p;
}
QPainterPath MiniTransportShape() {
    QPainterPath p;
    p.moveTo(1, 0);
    p.lineTo(12, 0);
    p.lineTo(13, 1);
    p.lineTo(13, 5);
    p.lineTo(12, 6);
    p.lineTo(1, 6);
    p.lineTo(0, 5);
    p.lineTo(0, 1);
    p.closeSubpath();
    return p;
}
// The height is 10 for the up arrow and 11 for the down arrow.
QPainterPath ArrowKeyShape(int height) {
    return RoundRect(QRectF(0, 0, 13, height), 3);
}

namespace {

// A flat key for the smallest buttons, crisp to the pixel.
QImage DrawTinyKey(const QSize &size, const QPainterPath &shape, Look look, QColor faceTop, QColor faceBottom,
                   const std::function<void(QPainter &, QColor)> &glyph, QColor ink) {
    QImage canvas = NewCanvas(size.width(), size.height());
    QPainter painter(&canvas);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Vertical(shape.boundingRect(), faceTop, faceBottom));
    painter.drawPath(shape);
    const QRectF box = shape.boundingRect();
    // One-pixel bevel: light top row, dark bottom row.
    painter.fillRect(QRectF(box.left() + 1, box.top(), box.width() - 2, 1),
                     look == Look::Pressed ? Rgb(10, 12, 16) : Rgb(255, 255, 255, 110));
    // For TinyShape, box.bottom() is 7, so the dark row is y 6, the last row inside the shape.
    // Both bevel rows skip one pixel at each end, where the corners are cut. Pressed swaps which
    // row is light and which is dark.
    painter.fillRect(QRectF(box.left() + 1, box.bottom() - 1, box.width() - 2, 1),
                     look == Look::Pressed ? Rgb(255, 255, 255, 50) : Rgb(0, 0, 0, 110));
    glyph(painter, ink);
    painter.end();
    return CutToShape(canvas, shape);
}

} // namespace

// ---- The tiny buttons of the title strips ---------------------------------------------------------

void AddTinyButtons(Collected &out) {
    // Each entry yields four bitmaps, firstId to firstId + 3 in kLooks order; for the menu key
    // that is 169–172.
    struct Tiny {
        int firstId;
        std::initializer_list<const char *> rows;
        bool red;
    };
    const std::array<Tiny, 4> tiny{{
        {169, {"......", "######", ".####.", "..##.."}, false}, // menu: a drop-down arrow
        {173, {".#..#.", "..##..", "..##..", ".#..#."}, true},  // exit
        {177, {"......", "......", "......", ".####."}, false}, // minimise
        {181, {".####.", ".#..#.", ".####."}, false},           // switch view
    }};
    for (const Tiny &t : tiny) {
        for (std::size_t i = 0; i < kLooks.size(); ++i) {
            const Look look = kLooks[i];
            QColor top = Rgb(128, 138, 154);
            QColor bottom = Rgb(62, 68, 82);
            QColor ink = Rgb(20, 24, 32);
            if (look == Look::Hover) {
                top = t.red ? Rgb(250, 130, 110) : Rgb(150, 214, 255);
                bottom = t.red ? Rgb(170, 40, 36) : Rgb(40, 120, 200);
                ink = Rgb(12, 16, 24);
            } else if (look == Look::Pressed) {
                top = t.red ? Rgb(110, 24, 24) : Rgb(20, 60, 110);
                bottom = t.red ? Rgb(190, 56, 48) : Rgb(60, 140, 220);
                ink = Rgb(230, 240, 255);
            } else if (look == Look::Disabled) {
                top = Rgb(82, 86, 94);
                bottom = Rgb(56, 59, 66);
                ink = Rgb(40, 43, 50);
            }
            const auto rows = t.rows;
            const int rowCount = int(rows.size());
            const QImage image = DrawTinyKey(
                QSize(8, 7), TinyShape(), look, top, bottom,
                [rows, rowCount](QPainter &painter, QColor colour) {
                    // The glyph is centred vertically in the 7-pixel key. Four rows start at (7 -
                    // 4) / 2 = 1. Three rows start at 2, plus 1, so they fill y 3 to 5.
                    DrawPixelGlyph(painter, 1, (7 - rowCount) / 2 + (rowCount == 3 ? 1 : 0), rows, colour);
                },
                ink);
            out.AddBitmap(t.firstId + int(i), image, kRedKeyIndex, QSize(8, 7));
        }
    }
}

void AddMiniTransport(Collected &out) {
    // One bitmap serves every state, so the glyph must read well on its own: crisp pixels, five
    // rows high, light on a dark key.
    struct Mini {
        int id;
        std::initializer_list<const char *> rows;
    };
    const std::array<Mini, 4> minis{{
        {185, {"#...", "##..", "###.", "##..", "#..."}},
        {186, {"....", "###.", "###.", "###.", "...."}},
        {187, {"#..#..#", "##.##.#", "#######", "##.##.#", "#..#..#"}},
        {188, {"#..#..#", "#.##.##", "#######", "#.##.##", "#..#..#"}},
    }};
    for (const Mini &m : minis) {
        // The width is taken from the first row. The x offset (13 - width + 1) / 2 gives 5 for
        // 4-wide glyphs and 3 for 7-wide ones, centring them and rounding to the right.
        const int width = int(std::strlen(*m.rows.begin()));
        QImage canvas = NewCanvas(13, 6);
        QPainter painter(&canvas);
        const QPainterPath shape = MiniTransportShape();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Vertical(shape.boundingRect(), Rgb(82, 90, 108), Rgb(34, 38, 48)));
        painter.drawPath(shape);
        // A dark line runs along the shape's bottom row, y 5, from x 1 to 11. This keeps it inside
        // the cut corners.
        painter.fillRect(QRect(1, 5, 11, 1), Rgb(10, 12, 16, 200));
        DrawPixelGlyph(painter, (13 - width + 1) / 2, 0, m.rows, Rgb(196, 232, 255));
        painter.end();
        out.AddBitmap(m.id, CutToShape(canvas, shape), kRedKeyIndex, QSize(13, 6));
    }
}

void AddKeys(Collected &out) {
    struct Key {
        int firstId;
        QSize size;
        ShapeFn shape;
        std::function<QPainterPath()> glyph;
        std::array<int, 4> ids;
    };
    // The centre of the 21×19 transport outline, shared by every glyph drawn on that shape.
    const QPointF tc(10.5, 9.5);
    const std::vector<Key> keys{
        {138,
         {21, 20},
         TransportShape,
         [tc] { return PlayGlyph(tc + QPointF(0.3, 0), 9); },
         {138, 139, 140, 141}},
        {146, {21, 20}, TransportShape, [tc] { return SquareGlyph(tc, 8); }, {146, 147, 148, 149}},
        {150,
         {21, 20},
         TransportShape,
         [tc] { return InfoGlyph(tc + QPointF(0, 0.5), 11); },
         {150, 151, 152, 153}},
        {154, {21, 20}, TransportShape, [tc] { return ListGlyph(tc, 11); }, {154, 155, 156, 157}},
        {158,
         {27, 32},
         PrevShape,
         [] { return SkipGlyph(QPointF(12.5, 12.5), 11, false); },
         {158, 159, 160, 161}},
        {162, {28, 33}, NextShape, [] { return SkipGlyph(QPointF(13, 13), 11, true); }, {162, 163, 164, 165}},
        {221, {18, 15}, CenterShape, [] { return TargetGlyph(QPointF(9, 6.5), 8); }, {224, 223, 222, 221}},
        {190, {21, 20}, TransportShape, [tc] { return PlusGlyph(tc, 10); }, {190, 191, 192, 193}},
        {194, {21, 20}, TransportShape, [tc] { return PencilGlyph(tc, 12); }, {194, 195, 196, 197}},
        {198, {21, 20}, TransportShape, [tc] { return MinusGlyph(tc, 10); }, {198, 199, 200, 201}},
    };
    for (const Key &key : keys) {
        for (std::size_t i = 0; i < kLooks.size(); ++i) {
            const QImage image =
                DrawButton(key.size, key.shape, kLooks[i],
                           [&key](QPainter &painter, Look look) { DrawGlyph(painter, key.glyph(), look); });
            // ids[i] names the bitmap for kLooks[i]. The centre key's list runs downwards, so its
            // Normal look is 224 and its Disabled look is 221.
            out.AddBitmap(key.ids[i], image, kRedKeyIndex, key.size);
        }
    }
}

void AddPresets(Collected &out) {
    // The preset bitmaps for Normal, Hover, Pressed and Disabled, in that order.
    const std::array<int, 4> ids{133, 135, 136, 137};
    for (std::size_t i = 0; i < kLooks.size(); ++i) {
        const Look look = kLooks[i];
        QImage canvas = NewCanvas(11, 12);
        QPainter painter(&canvas);
        DrawKey(painter, PresetShape(), look);
        // A station lamp in the key: dark when idle, blue under the pointer and when pressed.
        QColor lamp = Rgb(36, 96, 168);
        if (look == Look::Hover) {
            lamp = Rgb(120, 210, 255);
        } else if (look == Look::Pressed) {
            lamp = Rgb(70, 170, 255);
        } else if (look == Look::Disabled) {
            lamp = Rgb(60, 63, 70);
        }
        // The lamp drops one pixel when pressed, following the sunk face. It is a dark 5×2 socket
        // with a 3×1 light in its top row, and on hover a blue glow fills the lower row.
        const int lampY = look == Look::Pressed ? 5 : 4;
        painter.fillRect(QRect(3, lampY, 5, 2), Rgb(10, 12, 16, 200));
        painter.fillRect(QRect(4, lampY, 3, 1), lamp);
        if (look == Look::Hover) {
            painter.fillRect(QRect(3, lampY + 1, 5, 1), Rgb(60, 150, 230, 160));
        }
        painter.end();
        out.AddBitmap(ids[i], CutToShape(canvas, PresetShape()), kRedKeyIndex, QSize(11, 12));
    }
}

void AddArrowKeys(Collected &out) {
    struct Arrow {
        int normalId;
        int disabledId;
        int height;
        bool up;
    };
    // Arrow keys have only a Normal and a Disabled bitmap each, not all four looks.
    for (const Arrow &a : {Arrow{214, 215, 10, true}, Arrow{216, 217, 11, false}}) {
        for (const auto &[id, look] :
             {std::pair{a.normalId, Look::Normal}, std::pair{a.disabledId, Look::Disabled}}) {
            const int h = a.height;
            const bool up = a.up;
            const QImage image = DrawButton(
                QSize(13, h), [h] { return ArrowKeyShape(h); }, look,
                [h, up](QPainter &painter, Look l) {
                    // The glyph is centred on half the key height. For the 10-high up arrow, cy is
                    // 5, so the apex is at y 2.8 and the base at y 7.
                    const qreal cy = h / 2.0;
                    const QPainterPath tri = up ? Triangle({6.5, cy - 2.2}, {10, cy + 2}, {3, cy + 2})
                                                : Triangle({3, cy - 2}, {10, cy - 2}, {6.5, cy + 2.2});
                    DrawGlyph(painter, tri, l);
                });
            out.AddBitmap(id, image, kRedKeyIndex, QSize(13, h));
        }
    }
}

} // namespace quarvel::skingen
