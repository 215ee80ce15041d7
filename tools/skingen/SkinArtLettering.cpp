// The lettering: the 3 x 5 pixel font of the small labels and the stroke letters of the wordmark.

#include "tools/skingen/SkinArtDrawing.h"

#include <QHash>

#include <array>

namespace quarvel::skingen {

namespace {

// 3 x 5 pixel letters for the small labels.
const QHash<QChar, std::array<const char *, 5>> &PixelFont() {
    // The function-local static is built once, on the first call, and shared by reference after
    // that; each glyph is five rows of three characters, and '#' marks a lit pixel.
    static const QHash<QChar, std::array<const char *, 5>> font{
        {QLatin1Char('0'), {"###", "#.#", "#.#", "#.#", "###"}},
        {QLatin1Char('1'), {".#.", "##.", ".#.", ".#.", "###"}},
        {QLatin1Char('2'), {"##.", "..#", ".#.", "#..", "###"}},
        {QLatin1Char('3'), {"##.", "..#", ".#.", "..#", "##."}},
        {QLatin1Char('4'), {"#.#", "#.#", "###", "..#", "..#"}},
        {QLatin1Char('5'), {"###", "#..", "##.", "..#", "##."}},
        {QLatin1Char('6'), {".##", "#..", "###", "#.#", "###"}},
        {QLatin1Char('A'), {".#.", "#.#", "###", "#.#", "#.#"}},
        {QLatin1Char('C'), {".##", "#..", "#..", "#..", ".##"}},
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

// Stroke letters on a 4 x 6 grid for the wordmark.
QPainterPath StrokeLetter(QChar ch) {
    QPainterPath p;
    // Each call starts a new subpath at its first point, so separate strokes of one letter are not
    // joined to each other; the list must not be empty, because its first element is dereferenced.
    auto poly = [&p](std::initializer_list<QPointF> points) {
        auto it = points.begin();
        p.moveTo(*it);
        for (++it; it != points.end(); ++it) {
            p.lineTo(*it);
        }
    };
    // Letters are drawn on a grid with x from 0 to 4 and y from 0 down to 6. A character without a
    // case gets an empty path but still takes its advance, so it shows as a gap.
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
        // Q's tail runs to (4.4, 6.4), past the grid's corner.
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
    // Advances are in grid units: 6 for a 4-wide letter plus a gap of 2, 2 for the single stroke
    // of I, and 3 for a space.
    return ch == QLatin1Char('I') ? 2.0 : (ch == QLatin1Char(' ') ? 3.0 : 6.0);
}

} // namespace

void PixelText(QPainter &painter, int x, int y, const QString &text, QColor colour) {
    const auto &font = PixelFont();
    for (QChar ch : text) {
        // For a character missing from the font, QHash::value returns a value-initialised array of
        // null pointers, so every row is skipped and the cell stays blank.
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
        // The advance is 4 px: a 3 px glyph plus a 1 px gap, so "100%" takes cells at x, x + 4, x
        // + 8 and x + 12.
        x += 4;
    }
}

// Engraved label: a dark cut with a light lower lip.
void EngravedText(QPainter &painter, int x, int y, const QString &text, QColor ink) {
    // The shadow is drawn first, one pixel lower, and the ink is drawn over it, so only the
    // shadow's bottom row shows under each stroke.
    PixelText(painter, x, y + 1, text, Rgb(0, 0, 0, 150));
    PixelText(painter, x, y, text, ink);
}

// The wordmark: letters unit high, with a soft glow under the strokes.
void StrokeText(QPainter &painter, QPointF origin, qreal unit, const QString &text, QColor ink, qreal weight,
                QColor glow) {
    // All letters are gathered into one path, so each pen pass strokes the whole word at once.
    QPainterPath all;
    qreal x = 0;
    for (QChar ch : text) {
        QTransform transform;
        // Translating and then scaling maps grid point (gx, gy) to origin + ((x + gx) × unit, gy ×
        // unit); with unit 1.9, the third letter's x = 12 starts at origin.x + 22.8.
        transform.translate(origin.x() + x * unit, origin.y());
        transform.scale(unit, unit);
        all.addPath(transform.map(StrokeLetter(ch)));
        x += StrokeAdvance(ch);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The default glow, QColor(), is invalid and skips this pass; otherwise a pen 2.6 times as
    // wide is drawn first, so it lies under the shadow and ink.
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
    // Subtracting 2 drops the gap after the last letter, so "QUARVEL" gives (42 − 2) × unit; an
    // empty string gives −2 × unit.
    return (x - 2) * unit;
}

} // namespace quarvel::skingen
