#pragma once

// The scrolling status line: the text runs right to left as an endless loop, two pixels per tick,
// drawn through an off-screen strip and a display buffer so it never flickers. The timer only runs
// while the line is started and on screen: a hidden or minimised window costs nothing, and the
// text goes on from where it stopped when the window comes back.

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
    // Started and not stopped since, whether on screen or not.
    bool IsRunning() const { return m_running; }
    // The timer is running: started and on screen.
    bool IsTicking() const { return m_timer.isActive(); }

    const ScrollStrip &Strip() const { return m_strip; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void OnTick();
    void UpdateTimer();

    QString m_text;
    int m_period = 50; // milliseconds
    QTimer m_timer;
    bool m_running = false;
    bool m_onScreen = false; // between a show event (also a restore) and a hide event (also a minimise)
    ScrollStrip m_strip;
};

} // namespace quarvel
