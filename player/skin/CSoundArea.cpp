#include "player/skin/CSoundArea.h"

#include "player/skin/SkinAccessibility.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quarvel {

namespace {

// Band pitch in pixels: bars with a one-pixel gap where the width allows, touching where not.
int Pitch(int width, std::size_t bands) {
    return bands == 0 ? 0 : std::max(1, width / static_cast<int>(bands));
}

int Height(float level, int height) {
    return static_cast<int>(std::lround(std::clamp(level, 0.0F, 1.0F) * static_cast<float>(height)));
}

} // namespace

CSoundArea::CSoundArea(QWidget *parent)
    : QWidget(parent) {
    InstallSkinAccessibility();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

CSoundArea::~CSoundArea() = default;

bool CSoundArea::SetColours(int resourceId) {
    CSkinBitmap bitmap;
    if (!bitmap.LoadFromResource(resourceId) || bitmap.Width() < kColourColumns || bitmap.Height() < 1) {
        return false;
    }
    const QImage &image = bitmap.Image();
    m_barColours.clear();
    for (int y = 0; y < image.height(); ++y) {
        m_barColours.push_back(image.pixel(0, y));
    }
    m_peak = image.pixel(1, 0);
    m_traceColour = image.pixel(2, 0);
    m_background = image.pixel(3, 0);
    BuildLit();
    update();
    return true;
}

void CSoundArea::ShowBars(std::span<const float> bars, std::span<const float> peaks) {
    m_bars.assign(bars.begin(), bars.end());
    m_peaks.assign(peaks.begin(), peaks.end());
    m_trace.clear();
    Present();
}

void CSoundArea::ShowTrace(std::span<const float> trace) {
    m_trace.assign(trace.begin(), trace.end());
    m_bars.clear();
    m_peaks.clear();
    Present();
}

void CSoundArea::ShowNothing() {
    if (m_bars.empty() && m_trace.empty()) {
        return;
    }
    m_bars.clear();
    m_peaks.clear();
    m_trace.clear();
    // Through the toolkit: a window exposed later shows the toolkit's picture, which must be the
    // empty one once the view has stopped.
    update();
}

void CSoundArea::Present() {
    if (!isVisible()) {
        return; // painted when shown
    }
    if (!m_writerTried) {
        m_writerTried = true;
        m_writer = CreateX11FrameWriter(window());
    }
    if (m_writer != nullptr) {
        const qreal ratio = devicePixelRatioF();
        QImage frame((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
        frame.setDevicePixelRatio(ratio);
        {
            QPainter painter(&frame);
            DrawFrame(painter);
        }
        if (frame == m_shown) {
            return;
        }
        const QPoint target = (QPointF(mapTo(window(), QPoint(0, 0))) * ratio).toPoint();
        if (m_writer->Write(frame, target)) {
            m_shown = std::move(frame);
            return;
        }
    }
    update();
}

void CSoundArea::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    BuildLit();
}

// The bars' picture at full height, made once per size and colour set: a frame then only copies
// the lower part of each column.
void CSoundArea::BuildLit() {
    if (width() <= 0 || height() <= 0 || m_barColours.empty()) {
        m_lit = QImage();
        return;
    }
    m_lit = QImage(size(), QImage::Format_RGB32);
    m_lit.fill(m_background);
    const int rows = height();
    const auto colours = static_cast<int>(m_barColours.size());
    for (int y = 0; y < rows; ++y) {
        const QRgb colour = m_barColours[static_cast<std::size_t>(y * colours / rows)];
        auto *line = reinterpret_cast<QRgb *>(m_lit.scanLine(y));
        std::fill(line, line + width(), colour);
    }
}

void CSoundArea::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    DrawFrame(painter);
    m_shown = QImage(); // the window shows the toolkit's picture now
}

void CSoundArea::DrawFrame(QPainter &painter) const {
    painter.fillRect(rect(), QColor::fromRgb(m_background));
    const int rows = height();
    if (!m_bars.empty()) {
        const int pitch = Pitch(width(), m_bars.size());
        const int barWidth = pitch > 2 ? pitch - 1 : pitch;
        for (std::size_t band = 0; band < m_bars.size(); ++band) {
            const int x = static_cast<int>(band) * pitch;
            const int bar = Height(m_bars[band], rows);
            if (bar > 0 && !m_lit.isNull()) {
                const QRect part(x, rows - bar, barWidth, bar);
                painter.drawImage(part, m_lit, part);
            }
            const int peak = band < m_peaks.size() ? Height(m_peaks[band], rows) : 0;
            if (peak > 0) {
                painter.fillRect(QRect(x, rows - peak, barWidth, 1), QColor::fromRgb(m_peak));
            }
        }
    } else if (m_trace.size() > 1) {
        painter.setPen(QColor::fromRgb(m_traceColour));
        // One point per pixel column: more would only be drawn over each other.
        const double middle = (rows - 1) / 2.0;
        const int columns = std::max(width(), 2);
        const auto y = [&](int column) {
            const std::size_t at = static_cast<std::size_t>(column) * (m_trace.size() - 1) / (columns - 1);
            return middle - std::clamp(m_trace[at], -1.0F, 1.0F) * middle;
        };
        QPointF last(0, y(0));
        for (int column = 1; column < columns; ++column) {
            const QPointF next(column, y(column));
            painter.drawLine(last, next);
            last = next;
        }
    }
}

void CSoundArea::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) {
        event->accept();
        Q_EMIT Clicked();
        return;
    }
    QWidget::mousePressEvent(event);
}

// A quick second click steps on as well, and does not switch the window's view.
void CSoundArea::mouseDoubleClickEvent(QMouseEvent *event) {
    mousePressEvent(event);
}

} // namespace quarvel
