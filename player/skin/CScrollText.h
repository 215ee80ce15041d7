#pragma once

// The scrolling status line: the text runs right to left as an endless loop, two pixels per tick,
// drawn through an off-screen strip and a display buffer so it never flickers.

#include "player/skin/ScrollStrip.h"

#include <QTimer>
#include <QWidget>

namespace quarvel {

class CScrollText : public QWidget {
    Q_OBJECT
public:
    explicit CScrollText(QWidget *parent = nullptr);

    // Restart at the first character with fresh buffers; a running line keeps running.
    void SetText(const QString &text);
    void SetFont(const QFont &font);
    const QString &Text() const { return m_text; }

    // Owner settings, taken into account at the next Start.
    void SetPeriod(int milliseconds) { m_period = milliseconds; }
    int Period() const { return m_period; }
    void SetBackgroundColour(QRgb colour);
    void SetTextColour(QRgb colour);

    void Start();
    void Stop();
    bool IsRunning() const { return m_timer.isActive(); }

    const ScrollStrip &Strip() const { return m_strip; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void OnTick();

    QString m_text;
    int m_period = 50; // milliseconds
    QTimer m_timer;
    ScrollStrip m_strip;
};

} // namespace quarvel
