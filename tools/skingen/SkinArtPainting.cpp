// The basic painting helpers and the materials of the window bodies: brushed metal, wells cut into
// it, button sockets, and cutting a drawing to its outline.

#include "tools/skingen/SkinArtDrawing.h"

namespace quarvel::skingen {

namespace {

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

int g_scale = 1;

} // namespace

int DrawingScale() {
    return g_scale;
}

ScaledDrawing::ScaledDrawing(int scale)
    : m_previous(g_scale) {
    g_scale = scale;
}

ScaledDrawing::~ScaledDrawing() {
    g_scale = m_previous;
}

QImage NewCanvas(int width, int height) {
    QImage image(width * g_scale, height * g_scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(g_scale);
    image.fill(Qt::transparent);
    return image;
}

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
QImage BrushedTexture(int width, int height, QColor top, QColor bottom, quint32 seed, int streak) {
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

void DrawSocketAt(QPainter &painter, QPoint at, const QPainterPath &shape) {
    DrawSocket(painter, shape.translated(at));
}

// Cuts a drawing to a shape: pixels the shape covers at least half become fully opaque in the colour
// drawn there, the rest fully transparent. The outline then depends on the shape alone, never on
// what was painted near its edge, so every look of a button has the same outline.
QImage CutToShape(const QImage &drawing, const QPainterPath &shape) {
    QImage coverage(drawing.size(), QImage::Format_ARGB32_Premultiplied);
    coverage.setDevicePixelRatio(drawing.devicePixelRatio());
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

} // namespace quarvel::skingen
