#include "ScrollStrip.h"

#include <QFontMetrics>
#include <QPainter>

#include <cstring>

namespace quarvel {

void ScrollStrip::SetText(const QString &text) {
    m_text = text;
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

void ScrollStrip::Rebuild() {
    const QFontMetrics metrics(m_font);
    m_maxCharWidth = qMax(1, metrics.maxWidth());
    m_charHeight = qMax(1, metrics.height());
    const int width = qMax(0, m_clientSize.width());
    const int height = qMax(0, m_clientSize.height());
    m_strip = QImage(width + m_maxCharWidth, m_charHeight, QImage::Format_RGB32);
    m_strip.fill(Qt::black);
    m_display = QImage(qMax(1, width), qMax(1, height), QImage::Format_RGB32);
    m_display.fill(Qt::black);
    m_columnsLeft = 0;
    m_ready = true;
}

QChar ScrollStrip::Tick() {
    if (!m_ready) {
        Rebuild();
        return {};
    }
    const int clientWidth = m_clientSize.width();
    QChar fed;
    if (m_columnsLeft <= 0 && !m_text.isEmpty()) {
        if (m_position >= m_text.size()) {
            m_position = 0;
        }
        fed = m_text.at(m_position++);
        QPainter painter(&m_strip);
        painter.fillRect(QRect(clientWidth, 0, m_strip.width() - clientWidth, m_strip.height()), Qt::black);
        painter.setFont(m_font);
        const QFontMetrics metrics(m_font);
        const int advance = metrics.horizontalAdvance(fed);
        painter.fillRect(QRect(clientWidth, 0, advance, m_charHeight), QColor::fromRgb(m_backgroundColour));
        painter.setPen(QColor::fromRgb(m_textColour));
        painter.drawText(QPoint(clientWidth, metrics.ascent()), QString(fed));
        m_columnsLeft = advance - 1;
    }
    // Move the strip two pixels left, row by row.
    const int stripWidth = m_strip.width();
    if (stripWidth > kStepPixels) {
        for (int y = 0; y < m_strip.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(m_strip.scanLine(y));
            std::memmove(row, row + kStepPixels, sizeof(QRgb) * std::size_t(stripWidth - kStepPixels));
        }
    }
    // The display shows the strip's first client-width columns, centred vertically.
    m_display.fill(Qt::black);
    const int clientHeight = m_clientSize.height();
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
    m_columnsLeft -= kStepPixels;
    return fed;
}

} // namespace quarvel
