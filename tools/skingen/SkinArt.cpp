#include "SkinArt.h"

#include "tools/skingen/BmpWriter.h"
#include "tools/skingen/SkinPalette.h"

#include <QBuffer>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cstring>
#include <functional>
#include <map>

namespace quarvel::skingen {

namespace {

// ---- Basic helpers ------------------------------------------------------------------------------

QColor Rgb(int r, int g, int b, int a = 255) {
    return QColor(r, g, b, a);
}

QImage NewCanvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A tiny seeded generator, so the brushed texture is the same on every run and machine.
class Noise {
public:
    explicit Noise(quint32 seed)
        : m_state(seed * 2654435761u + 1u) {}
    int Next(int range) { // -range..range
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return int(m_state % quint32(2 * range + 1)) - range;
    }

private:
    quint32 m_state;
};

QPainterPath RoundRect(const QRectF &rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath Ellipse(const QRectF &rect) {
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

// Horizontally brushed metal: a vertical gradient with streaks that run along whole rows.
QImage BrushedTexture(int width, int height, QColor top, QColor bottom, quint32 seed, int streak = 5) {
    QImage texture(width, height, QImage::Format_ARGB32_Premultiplied);
    Noise noise(seed);
    std::vector<int> rowShade(std::size_t(height) + 1);
    for (auto &shade : rowShade) {
        shade = noise.Next(streak);
    }
    for (int y = 0; y < height; ++y) {
        const double t = height > 1 ? double(y) / (height - 1) : 0.0;
        const int r = int(top.red() + (bottom.red() - top.red()) * t);
        const int g = int(top.green() + (bottom.green() - top.green()) * t);
        const int b = int(top.blue() + (bottom.blue() - top.blue()) * t);
        auto *row = reinterpret_cast<QRgb *>(texture.scanLine(y));
        int drift = 0;
        for (int x = 0; x < width; ++x) {
            if ((x & 15) == 0) {
                drift = noise.Next(2);
            }
            const int shade = rowShade[std::size_t(y)] + drift + noise.Next(1);
            row[x] =
                qRgb(qBound(0, r + shade, 255), qBound(0, g + shade, 255), qBound(0, b + shade + 1, 255));
        }
    }
    return texture;
}

QLinearGradient Vertical(const QRectF &rect, QColor top, QColor bottom) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

// ---- Lettering ----------------------------------------------------------------------------------

// 3 x 5 pixel letters for the small labels.
const QHash<QChar, std::array<const char *, 5>> &PixelFont() {
    static const QHash<QChar, std::array<const char *, 5>> font{
        {QLatin1Char('0'), {"###", "#.#", "#.#", "#.#", "###"}},
        {QLatin1Char('1'), {".#.", "##.", ".#.", ".#.", "###"}},
        {QLatin1Char('2'), {"##.", "..#", ".#.", "#..", "###"}},
        {QLatin1Char('3'), {"##.", "..#", ".#.", "..#", "##."}},
        {QLatin1Char('4'), {"#.#", "#.#", "###", "..#", "..#"}},
        {QLatin1Char('5'), {"###", "#..", "##.", "..#", "##."}},
        {QLatin1Char('6'), {".##", "#..", "###", "#.#", "###"}},
        {QLatin1Char('A'), {".#.", "#.#", "###", "#.#", "#.#"}},
        {QLatin1Char('D'), {"##.", "#.#", "#.#", "#.#", "##."}},
        {QLatin1Char('E'), {"###", "#..", "##.", "#..", "###"}},
        {QLatin1Char('I'), {"###", ".#.", ".#.", ".#.", "###"}},
        {QLatin1Char('L'), {"#..", "#..", "#..", "#..", "###"}},
        {QLatin1Char('M'), {"#.#", "###", "###", "#.#", "#.#"}},
        {QLatin1Char('N'), {"##.", "#.#", "#.#", "#.#", "#.#"}},
        {QLatin1Char('O'), {".#.", "#.#", "#.#", "#.#", ".#."}},
        {QLatin1Char('P'), {"##.", "#.#", "##.", "#..", "#.."}},
        {QLatin1Char('Q'), {".#.", "#.#", "#.#", "##.", ".##"}},
        {QLatin1Char('R'), {"##.", "#.#", "##.", "#.#", "#.#"}},
        {QLatin1Char('S'), {".##", "#..", ".#.", "..#", "##."}},
        {QLatin1Char('T'), {"###", ".#.", ".#.", ".#.", ".#."}},
        {QLatin1Char('U'), {"#.#", "#.#", "#.#", "#.#", "###"}},
        {QLatin1Char('V'), {"#.#", "#.#", "#.#", "#.#", ".#."}},
        {QLatin1Char('Y'), {"#.#", "#.#", ".#.", ".#.", ".#."}},
        {QLatin1Char('%'), {"#.#", "..#", ".#.", "#..", "#.#"}},
        {QLatin1Char('-'), {"...", "...", "###", "...", "..."}},
        {QLatin1Char(' '), {"...", "...", "...", "...", "..."}},
    };
    return font;
}

void PixelText(QPainter &painter, int x, int y, const QString &text, QColor colour) {
    const auto &font = PixelFont();
    for (QChar ch : text) {
        const auto glyph = font.value(ch);
        for (int row = 0; row < 5; ++row) {
            if (glyph[std::size_t(row)] == nullptr) {
                continue;
            }
            for (int col = 0; col < 3; ++col) {
                if (glyph[std::size_t(row)][col] == '#') {
                    painter.fillRect(QRect(x + col, y + row, 1, 1), colour);
                }
            }
        }
        x += 4;
    }
}

// Engraved label: a dark cut with a light lower lip.
void EngravedText(QPainter &painter, int x, int y, const QString &text, QColor ink) {
    PixelText(painter, x, y + 1, text, Rgb(0, 0, 0, 150));
    PixelText(painter, x, y, text, ink);
}

// Stroke letters on a 4 x 6 grid for the wordmark.
QPainterPath StrokeLetter(QChar ch) {
    QPainterPath p;
    auto poly = [&p](std::initializer_list<QPointF> points) {
        auto it = points.begin();
        p.moveTo(*it);
        for (++it; it != points.end(); ++it) {
            p.lineTo(*it);
        }
    };
    switch (ch.unicode()) {
    case 'A':
        poly({{0, 6}, {2, 0}, {4, 6}});
        poly({{0.8, 4}, {3.2, 4}});
        break;
    case 'E':
        poly({{4, 0}, {0, 0}, {0, 6}, {4, 6}});
        poly({{0, 3}, {3, 3}});
        break;
    case 'I':
        poly({{0, 0}, {0, 6}});
        break;
    case 'L':
        poly({{0, 0}, {0, 6}, {4, 6}});
        break;
    case 'P':
        poly({{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}});
        break;
    case 'Q':
        poly({{1.2, 0}, {2.8, 0}, {4, 1.2}, {4, 4.8}, {2.8, 6}, {1.2, 6}, {0, 4.8}, {0, 1.2}, {1.2, 0}});
        poly({{2.6, 4.4}, {4.4, 6.4}});
        break;
    case 'R':
        poly({{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}});
        poly({{2, 3}, {4, 6}});
        break;
    case 'S':
        poly({{4, 0.8},
              {3.2, 0},
              {0.8, 0},
              {0, 0.8},
              {0, 2.2},
              {0.8, 3},
              {3.2, 3},
              {4, 3.8},
              {4, 5.2},
              {3.2, 6},
              {0.8, 6},
              {0, 5.2}});
        break;
    case 'T':
        poly({{0, 0}, {4, 0}});
        poly({{2, 0}, {2, 6}});
        break;
    case 'U':
        poly({{0, 0}, {0, 4.8}, {1.2, 6}, {2.8, 6}, {4, 4.8}, {4, 0}});
        break;
    case 'V':
        poly({{0, 0}, {2, 6}, {4, 0}});
        break;
    case 'Y':
        poly({{0, 0}, {2, 3}, {4, 0}});
        poly({{2, 3}, {2, 6}});
        break;
    default:
        break;
    }
    return p;
}

qreal StrokeAdvance(QChar ch) {
    return ch == QLatin1Char('I') ? 2.0 : (ch == QLatin1Char(' ') ? 3.0 : 6.0);
}

// The wordmark: letters unit high, with a soft glow under the strokes.
void StrokeText(QPainter &painter, QPointF origin, qreal unit, const QString &text, QColor ink, qreal weight,
                QColor glow = QColor()) {
    QPainterPath all;
    qreal x = 0;
    for (QChar ch : text) {
        QTransform transform;
        transform.translate(origin.x() + x * unit, origin.y());
        transform.scale(unit, unit);
        all.addPath(transform.map(StrokeLetter(ch)));
        x += StrokeAdvance(ch);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    if (glow.isValid()) {
        painter.setPen(QPen(glow, weight * 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(all);
    }
    painter.setPen(QPen(Rgb(0, 0, 0, 150), weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(all.translated(0, 1));
    painter.setPen(QPen(ink, weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(all);
    painter.restore();
}

qreal StrokeTextWidth(const QString &text, qreal unit) {
    qreal x = 0;
    for (QChar ch : text) {
        x += StrokeAdvance(ch);
    }
    return (x - 2) * unit;
}

// ---- Materials ----------------------------------------------------------------------------------

const QColor kFrameTop = Rgb(92, 100, 114);
const QColor kFrameBottom = Rgb(40, 44, 53);
const QColor kOutline = Rgb(10, 12, 16);
const QColor kGlyph = Rgb(226, 234, 246);
const QColor kGlyphHover = Rgb(128, 210, 255);
const QColor kGlyphPressed = Rgb(96, 186, 252);
const QColor kGlyphDisabled = Rgb(96, 102, 114);
const QColor kLabel = Rgb(150, 168, 196);
const QColor kAccent = Rgb(90, 190, 255);

// The window body: brushed graphite with a bevelled rim.
void DrawBody(QPainter &painter, const QPainterPath &shape, const QSize &size, quint32 seed) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QImage texture = BrushedTexture(size.width(), size.height(), kFrameTop, kFrameBottom, seed);
    painter.fillPath(shape, QBrush(texture));
    // A sheen across the upper part, as light falling on a curved plate.
    QLinearGradient sheen(0, 0, 0, size.height());
    sheen.setColorAt(0, Rgb(255, 255, 255, 40));
    sheen.setColorAt(0.45, Rgb(255, 255, 255, 6));
    sheen.setColorAt(0.46, Rgb(0, 0, 0, 0));
    sheen.setColorAt(1, Rgb(0, 0, 0, 30));
    painter.fillPath(shape, sheen);
    // Rim: dark outside edge, light inner edge at the top, dark inner edge at the bottom.
    painter.setBrush(Qt::NoBrush);
    const QRectF box = shape.boundingRect();
    painter.setPen(QPen(kOutline, 1.0));
    painter.drawPath(shape.translated(0, 0) /* stroked on its own border */);
    QLinearGradient rim(box.topLeft(), box.bottomLeft());
    rim.setColorAt(0, Rgb(220, 228, 240, 200));
    rim.setColorAt(0.5, Rgb(160, 170, 186, 40));
    rim.setColorAt(1, Rgb(0, 0, 0, 120));
    QTransform shrink;
    shrink.translate(box.center().x(), box.center().y());
    shrink.scale((box.width() - 3) / box.width(), (box.height() - 3) / box.height());
    shrink.translate(-box.center().x(), -box.center().y());
    painter.setPen(QPen(QBrush(rim), 1.0));
    painter.drawPath(shrink.map(shape));
    painter.restore();
}

// A recess cut into the body: a lit lower lip and a shadowed upper lip around a dark floor.
void DrawWell(QPainter &painter, const QRectF &rect, qreal radius, QColor floorTop, QColor floorBottom) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Vertical(rect.adjusted(-1, -1, 1, 1), Rgb(12, 14, 18, 230), Rgb(170, 180, 196, 220)));
    painter.drawPath(RoundRect(rect.adjusted(-1, -1, 1, 1), radius + 1));
    painter.setBrush(Vertical(rect, floorTop, floorBottom));
    painter.drawPath(RoundRect(rect, radius));
    painter.restore();
}

// The socket a button sits in: the button's own shape, one pixel larger, shaded as a recess.
void DrawSocket(QPainter &painter, const QPainterPath &shape) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = shape.boundingRect();
    QTransform grow;
    grow.translate(box.center().x(), box.center().y());
    grow.scale((box.width() + 2.4) / box.width(), (box.height() + 2.4) / box.height());
    grow.translate(-box.center().x(), -box.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Vertical(box.adjusted(0, -1, 0, 1), Rgb(8, 10, 14, 235), Rgb(180, 190, 206, 200)));
    painter.drawPath(grow.map(shape));
    painter.setBrush(Rgb(14, 16, 20));
    painter.drawPath(shape);
    painter.restore();
}

enum class Look { Normal, Hover, Pressed, Disabled };
constexpr std::array<Look, 4> kLooks{Look::Normal, Look::Hover, Look::Pressed, Look::Disabled};

// A polished steel key.
void DrawKey(QPainter &painter, const QPainterPath &shape, Look look, bool red = false) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = shape.boundingRect();
    QColor top;
    QColor bottom;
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
    if (look == Look::Normal || look == Look::Hover) {
        // Gloss on the upper half.
        QPainterPath upper;
        upper.addRect(QRectF(box.left(), box.top(), box.width(), box.height() * 0.48));
        painter.setBrush(Vertical(box, Rgb(255, 255, 255, 70), Rgb(255, 255, 255, 10)));
        painter.drawPath(shape.intersected(upper));
    }
    painter.setBrush(Qt::NoBrush);
    if (box.width() >= 10) {
        QTransform shrink;
        shrink.translate(box.center().x(), box.center().y());
        shrink.scale((box.width() - 2) / box.width(), (box.height() - 2) / box.height());
        shrink.translate(-box.center().x(), -box.center().y());
        const bool sunk = look == Look::Pressed;
        QLinearGradient rim(box.topLeft(), box.bottomLeft());
        rim.setColorAt(0, sunk ? Rgb(0, 0, 0, 120) : Rgb(255, 255, 255, look == Look::Disabled ? 50 : 150));
        rim.setColorAt(1, sunk ? Rgb(255, 255, 255, 40) : Rgb(0, 0, 0, 60));
        painter.setPen(QPen(QBrush(rim), 1.0));
        painter.drawPath(shrink.map(shape));
    }
    painter.setPen(QPen(look == Look::Hover ? Rgb(40, 110, 170) : kOutline, 1.0));
    if (red && look != Look::Disabled && look != Look::Normal) {
        painter.setPen(QPen(Rgb(60, 10, 12), 1.0));
    }
    painter.drawPath(shape);
    painter.restore();
}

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
    const QPainterPath placed = look == Look::Pressed ? glyph.translated(0, 1) : glyph;
    painter.setPen(Qt::NoPen);
    if (look == Look::Hover) {
        painter.setPen(QPen(Rgb(70, 170, 255, 90), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(placed);
        painter.setPen(Qt::NoPen);
    }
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

QPainterPath PlayGlyph(QPointF centre, qreal size) {
    return Triangle(centre + QPointF(-size * 0.38, -size * 0.5), centre + QPointF(size * 0.55, 0),
                    centre + QPointF(-size * 0.38, size * 0.5));
}

QPainterPath SquareGlyph(QPointF centre, qreal size) {
    return RoundRect(QRectF(centre.x() - size / 2, centre.y() - size / 2, size, size), 1.2);
}

QPainterPath InfoGlyph(QPointF centre, qreal size) {
    QPainterPath p;
    p.addEllipse(QPointF(centre.x(), centre.y() - size * 0.42), size * 0.14, size * 0.14);
    p.addRoundedRect(QRectF(centre.x() - size * 0.12, centre.y() - size * 0.16, size * 0.24, size * 0.62),
                     0.6, 0.6);
    p.addRect(QRectF(centre.x() - size * 0.24, centre.y() - size * 0.16, size * 0.14, size * 0.12));
    p.addRect(QRectF(centre.x() - size * 0.26, centre.y() + size * 0.36, size * 0.52, size * 0.12));
    return p.simplified();
}

QPainterPath ListGlyph(QPointF centre, qreal size) {
    QPainterPath p;
    for (int i = -1; i <= 1; ++i) {
        const qreal y = centre.y() + i * size * 0.34;
        p.addRect(QRectF(centre.x() - size * 0.5, y - size * 0.08, size * 0.16, size * 0.16));
        p.addRect(QRectF(centre.x() - size * 0.24, y - size * 0.07, size * 0.74, size * 0.14));
    }
    return p;
}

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
    p.addRect(QRectF(forward ? barX : barX - size * 0.13, centre.y() - h, size * 0.13, 2 * h));
    return p.simplified();
}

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
    transform.rotate(-45);
    return transform.map(body);
}

// Cuts a drawing to a shape: pixels the shape covers at least half become fully opaque in the colour
// drawn there, the rest fully transparent. The outline then depends on the shape alone, never on
// what was painted near its edge, so every look of a button has the same outline.
QImage CutToShape(const QImage &drawing, const QPainterPath &shape) {
    QImage coverage(drawing.size(), QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    {
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(shape, Qt::white);
    }
    QImage out = drawing.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        const auto *cover = reinterpret_cast<const QRgb *>(coverage.constScanLine(y));
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            row[x] = qAlpha(cover[x]) >= 128 ? (row[x] | 0xFF000000u) : 0u;
        }
    }
    return out;
}

// ---- Buttons ------------------------------------------------------------------------------------

using ShapeFn = std::function<QPainterPath()>;
using GlyphFn = std::function<void(QPainter &, Look)>;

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
    return RoundRect(rect, qMin(rect.width(), rect.height()) / 2);
}

// Shapes that start at (0,0) of their bitmap, so a button's outline corner is its bitmap corner.
QPainterPath TransportShape() {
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
QPainterPath ArrowKeyShape(int height) {
    return RoundRect(QRectF(0, 0, 13, height), 3);
}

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
    painter.fillRect(QRectF(box.left() + 1, box.bottom() - 1, box.width() - 2, 1),
                     look == Look::Pressed ? Rgb(255, 255, 255, 50) : Rgb(0, 0, 0, 110));
    glyph(painter, ink);
    painter.end();
    return CutToShape(canvas, shape);
}

// ---- Output -------------------------------------------------------------------------------------

struct Collected {
    std::vector<SkinFile> files;

    void AddBitmap(int id, const QImage &drawing, int keyIndex, const QSize &expected) {
        Q_ASSERT(drawing.size() == expected);
        Q_UNUSED(expected);
        const QImage indexed = Quantise(drawing, keyIndex);
        files.push_back({QStringLiteral("skin/") + QString::number(id) + QStringLiteral(".bmp"), indexed,
                         EncodeBmp8(indexed)});
    }
};

// ---- The tiny buttons of the title strips ---------------------------------------------------------

void AddTinyButtons(Collected &out) {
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
        const int width = int(std::strlen(*m.rows.begin()));
        QImage canvas = NewCanvas(13, 6);
        QPainter painter(&canvas);
        const QPainterPath shape = MiniTransportShape();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Vertical(shape.boundingRect(), Rgb(82, 90, 108), Rgb(34, 38, 48)));
        painter.drawPath(shape);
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
            out.AddBitmap(key.ids[i], image, kRedKeyIndex, key.size);
        }
    }
}

void AddPresets(Collected &out) {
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
    for (const Arrow &a : {Arrow{214, 215, 10, true}, Arrow{216, 217, 11, false}}) {
        for (const auto &[id, look] :
             {std::pair{a.normalId, Look::Normal}, std::pair{a.disabledId, Look::Disabled}}) {
            const int h = a.height;
            const bool up = a.up;
            const QImage image = DrawButton(
                QSize(13, h), [h] { return ArrowKeyShape(h); }, look,
                [h, up](QPainter &painter, Look l) {
                    const qreal cy = h / 2.0;
                    const QPainterPath tri = up ? Triangle({6.5, cy - 2.2}, {10, cy + 2}, {3, cy + 2})
                                                : Triangle({3, cy - 2}, {10, cy - 2}, {6.5, cy + 2.2});
                    DrawGlyph(painter, tri, l);
                });
            out.AddBitmap(id, image, kRedKeyIndex, QSize(13, h));
        }
    }
}

// ---- Window backgrounds -----------------------------------------------------------------------

void DrawDisplayGlass(QPainter &painter, const QRectF &rect) {
    DrawWell(painter, rect, 4, Rgb(6, 9, 14), Rgb(0, 0, 0));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A faint blue reflection along the glass's upper rim.
    painter.setPen(QPen(Rgb(70, 130, 200, 70), 1.0));
    painter.drawLine(QPointF(rect.left() + 5, rect.top() + 1.5), QPointF(rect.right() - 5, rect.top() + 1.5));
    painter.restore();
}

void DrawSocketAt(QPainter &painter, QPoint at, const QPainterPath &shape) {
    DrawSocket(painter, shape.translated(at));
}

// The signal-strength emblem: a mast with waves.
void DrawEmblem(QPainter &painter, QPointF centre, qreal scale, QColor ink) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        const qreal r = scale * (0.3 + 0.3 * i);
        QColor c = ink;
        c.setAlpha(255 - i * 50);
        painter.setPen(QPen(c, scale * 0.16, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 35 * 16, 110 * 16);
        painter.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 215 * 16, 110 * 16);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(centre, scale * 0.22, scale * 0.22);
    painter.restore();
}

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
    // A small level meter between the transport keys and the window keys.
    for (int i = 0; i < 5; ++i) {
        painter.fillRect(QRect(243 + i * 3, 11 - i, 2, 1 + i), Rgb(60 + i * 30, 150 + i * 15, 240));
    }
    painter.end();
    return CutToShape(canvas, shape);
}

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
    painter.fillRect(QRect(136, 11, 144, 1), Rgb(200, 210, 225, 70));
    DrawSocketAt(painter, QPoint(286, 7), TinyShape());

    // The list sits on a black floor.
    DrawWell(painter, QRectF(8, 26, 284, 192), 4, Rgb(0, 0, 0), Rgb(0, 0, 0));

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
            const QPointF c(108 + col * 5.5 + (row % 2) * 2.75, 228 + row * 5.5);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Rgb(200, 210, 225, 70));
            painter.drawEllipse(c + QPointF(0, 0.7), 1.5, 1.5);
            painter.setBrush(Rgb(8, 10, 14));
            painter.drawEllipse(c, 1.4, 1.4);
        }
    }
    painter.restore();
    painter.end();
    return CutToShape(canvas, shape);
}

QImage VolumeBackground() {
    const QSize size(20, 72);
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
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
    painter.setPen(QPen(Rgb(10, 12, 16), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(57, 26), 25, 25);
    DrawEmblem(painter, QPointF(57, 26), 16, Rgb(110, 200, 255));
    painter.setBrush(Vertical(QRectF(33, 6, 48, 20), Rgb(255, 255, 255, 80), Rgb(255, 255, 255, 0)));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(38, 5, 38, 18));
    const qreal unit = 1.9;
    const QString word = QStringLiteral("QUARVEL");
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
    painter.setPen(QPen(Rgb(10, 12, 16), qMax(1.0, s / 64)));
    painter.setBrush(Vertical(body, Rgb(104, 114, 130), Rgb(34, 38, 48)));
    painter.drawRoundedRect(body, s * 0.2, s * 0.2);
    const QRectF glass = body.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Vertical(glass, Rgb(16, 24, 38), Rgb(0, 0, 0)));
    painter.drawRoundedRect(glass, s * 0.12, s * 0.12);
    DrawEmblem(painter, QPointF(s * 0.5, s * 0.5), s * 0.3, Rgb(110, 200, 255));
    // A curved reflection across the top of the glass.
    QPainterPath glassPath;
    glassPath.addRoundedRect(glass, s * 0.12, s * 0.12);
    QPainterPath reflection;
    reflection.addEllipse(QRectF(glass.left() - glass.width() * 0.3, glass.top() - glass.height() * 0.75,
                                 glass.width() * 1.6, glass.height() * 1.15));
    painter.setBrush(Vertical(glass, Rgb(255, 255, 255, 46), Rgb(255, 255, 255, 4)));
    painter.drawPath(glassPath.intersected(reflection));
    painter.end();
    return canvas.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

std::vector<SkinFile> DrawSkin() {
    Collected out;
    out.AddBitmap(131, MiniBar(), kBlueKeyIndex, {300, 18});
    out.AddBitmap(132, FullView(), kBlueKeyIndex, {300, 104});
    out.AddBitmap(189, PlaylistBackground(), kBlueKeyIndex, {300, 252});
    out.AddBitmap(211, VolumeBackground(), kBlueKeyIndex, {20, 72});
    out.AddBitmap(208, AboutLogo(), kGreenKeyIndex, {114, 80});
    AddPresets(out);
    AddKeys(out);
    AddTinyButtons(out);
    AddMiniTransport(out);
    AddArrowKeys(out);
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage icon = Icon(size);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        icon.save(&buffer, "PNG");
        out.files.push_back(
            {QStringLiteral("icons/quarvel-") + QString::number(size) + QStringLiteral(".png"), icon, bytes});
    }
    return std::move(out.files);
}

} // namespace quarvel::skingen
