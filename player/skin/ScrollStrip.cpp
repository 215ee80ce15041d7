/*
 * Keeps a scrolling text picture in two device-pixel buffers. Tick draws each next character into
 * the columns right of the display width, shifts the whole strip left by one step and copies its
 * visible part into the display. The setters only record changes and mark the buffers stale; the
 * next Tick then rebuilds instead of scrolling.
 */
#include "ScrollStrip.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <cstring>

namespace quarvel {

void ScrollStrip::SetText(const QString &text) {
    m_text = text;
    // A new text starts again from its first character, with nothing left to scroll in.
    m_position = 0;
    m_columnsLeft = 0;
    m_ready = false;
}

void ScrollStrip::SetFont(const QFont &font) {
    m_font = font;
    m_position = 0;
    m_columnsLeft = 0;
    m_ready = false;
}

void ScrollStrip::SetClientSize(const QSize &size) {
    if (size != m_clientSize) {
        m_clientSize = size;
        m_ready = false;
    }
}

void ScrollStrip::SetDevicePixelRatio(qreal ratio) {
    ratio = ratio > 0 ? ratio : 1.0;
    if (!qFuzzyCompare(ratio, m_ratio)) {
        m_ratio = ratio;
        m_ready = false;
    }
}

int ScrollStrip::DevicePixels(qreal logical) const {
    // Rounds up to whole device pixels; the small offset keeps an exact product such as 10 * 1.0
    // from being pushed to 11 by floating-point error.
    return int(std::ceil(logical * m_ratio - 0.001));
}

void ScrollStrip::Rebuild() {
    const QFontMetrics metrics(m_font);
    m_maxCharWidth = qMax(1, DevicePixels(metrics.maxWidth()));
    m_charHeight = qMax(1, DevicePixels(metrics.height()));
    m_step = qMax(1, qRound(kStepPixels * m_ratio));
    const int width = qMax(0, DevicePixels(m_clientSize.width()));
    const int height = qMax(0, DevicePixels(m_clientSize.height()));
    m_strip = QImage(width + m_maxCharWidth, m_charHeight, QImage::Format_RGB32);
    m_strip.fill(Qt::black);
    m_display = QImage(qMax(1, width), qMax(1, height), QImage::Format_RGB32);
    m_display.fill(Qt::black);
    m_display.setDevicePixelRatio(m_ratio);
    // The position is kept, so a rebuild for a new size or ratio goes on with the next character.
    m_columnsLeft = 0;
    m_ready = true;
}

QChar ScrollStrip::Tick() {
    if (!m_ready) {
        Rebuild();
        return {};
    }
    const int clientWidth = m_display.width();
    QChar fed;
    // An advance of 8 at step 2 sets 7, and the end-of-tick counts run 5, 3, 1, -1, so the next
    // character is fed on the fifth tick, once the strip has moved 8 pixels. An empty text is
    // never fed but still scrolls.
    if (m_columnsLeft <= 0 && !m_text.isEmpty()) {
        if (m_position >= m_text.size()) {
            m_position = 0;
        }
        fed = m_text.at(m_position++);
        QPainter painter(&m_strip);
        // A glyph reaching left of its cell is cut there: what scrolled in stays as it was.
        const QRect feedArea(clientWidth, 0, m_strip.width() - clientWidth, m_strip.height());
        painter.setClipRect(feedArea);
        painter.fillRect(feedArea, Qt::black);
        const QFontMetrics metrics(m_font);
        const int advance = DevicePixels(metrics.horizontalAdvance(fed));
        // Only the character's own advance gets the background colour; the rest of the feed area
        // stays black.
        painter.fillRect(QRect(clientWidth, 0, advance, m_charHeight), QColor::fromRgb(m_backgroundColour));
        // The glyph is drawn in logical units onto device pixels: at ratio 2 it has twice the detail.
        painter.translate(clientWidth, 0);
        painter.scale(m_ratio, m_ratio);
        painter.setFont(m_font);
        painter.setPen(QColor::fromRgb(m_textColour));
        painter.drawText(QPoint(0, metrics.ascent()), QString(fed));
        m_columnsLeft = advance - 1;
    }
    // Move the strip one step left, row by row.
    const int stripWidth = m_strip.width();
    if (stripWidth > m_step) {
        for (int y = 0; y < m_strip.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(m_strip.scanLine(y));
            // memmove is needed because source and target overlap within the row.
            std::memmove(row, row + m_step, sizeof(QRgb) * std::size_t(stripWidth - m_step));
        }
    }
    // The display shows the strip's first client-width columns, centred vertically.
    m_display.fill(Qt::black);
    const int clientHeight = m_display.height();
    // Client height 20 and character height 14 give (20 - 28) / 2 + 7 = 3, the same as (20 - 14) /
    // 2. Rows falling outside the display are skipped.
    const int top = ((clientHeight - 2 * m_charHeight) >> 1) + (m_charHeight >> 1);
    for (int y = 0; y < m_charHeight; ++y) {
        const int target = top + y;
        if (target < 0 || target >= m_display.height()) {
            continue;
        }
        const auto *from = reinterpret_cast<const QRgb *>(m_strip.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(m_display.scanLine(target));
        std::memcpy(to, from, sizeof(QRgb) * std::size_t(qMin(clientWidth, m_display.width())));
    }
    m_columnsLeft -= m_step;
    return fed;
}

} // namespace quarvel
