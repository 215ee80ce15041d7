#pragma once

// The drawing model behind the scrolling status line, free of any widget: an off-screen strip one
// character wider than the display, fed one character at a time at its right end and moved two
// pixels left per tick, and the display buffer copied out of it. The text loops endlessly: its
// first character follows its last.
//
// The buffers hold device pixels: on a screen with a device pixel ratio of 2 the text is drawn at
// twice the resolution and moves four device pixels per tick, so it stays crisp and moves at the
// same speed. Sizes given to the strip are logical.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>

namespace quarvel {

class ScrollStrip {
public:
    static constexpr int kStepPixels = 2;

    void SetText(const QString &text);
    void SetFont(const QFont &font);
    void SetTextColour(QRgb colour) { m_textColour = colour; }
    void SetBackgroundColour(QRgb colour) { m_backgroundColour = colour; }
    // The display size; rebuilds the buffers on the next tick when it changes.
    void SetClientSize(const QSize &size);
    // Device pixels per logical pixel; rebuilds the buffers on the next tick when it changes.
    void SetDevicePixelRatio(qreal ratio);

    // Makes fresh black buffers for the current font and size.
    void Rebuild();
    bool IsReady() const { return m_ready; }
    void Invalidate() { m_ready = false; }

    // One tick: rebuilds instead when the buffers are not ready; otherwise feeds the next character
    // when the last one has scrolled in, moves the strip and refreshes the display. Returns the
    // character fed in this tick, or a null QChar.
    QChar Tick();

    // Carries the device pixel ratio: drawn at a logical point it covers the logical client size.
    const QImage &Display() const { return m_display; }
    const QImage &Strip() const { return m_strip; }
    int Position() const { return m_position; }
    const QString &Text() const { return m_text; }
    // Device pixels the picture moves per tick (valid once built).
    int Step() const { return m_step; }

private:
    int DevicePixels(qreal logical) const;

    QString m_text;
    QFont m_font;
    QRgb m_textColour = qRgb(0xF0, 0xF0, 0xFF);
    QRgb m_backgroundColour = qRgb(0, 0, 0);
    QSize m_clientSize; // logical
    qreal m_ratio = 1.0;
    int m_step = kStepPixels; // device pixels per tick
    int m_position = 0;       // index of the next character to feed
    int m_columnsLeft = 0;    // device pixels of the last fed character still to scroll in
    int m_maxCharWidth = 0;   // device pixels
    int m_charHeight = 0;     // device pixels
    bool m_ready = false;
    QImage m_strip;   // (client width + widest character) x character height, device pixels
    QImage m_display; // client size, device pixels
};

} // namespace quarvel
