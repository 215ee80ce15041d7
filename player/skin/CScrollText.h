#pragma once

// The scrolling status line: the text runs right to left as an endless loop, two pixels per tick.
// The pictures come from a tape recorded once per text (see ScrollTape); on X11 a presenter thread
// has the X server copy each tick's picture from it, elsewhere a timer on this thread repaints.
// Ticks only run while the line is started and on screen: a hidden or minimised window costs
// nothing, and the text goes on from where it stopped when the window comes back.

#include "platform/TapePresenter.h"
#include "player/skin/ScrollStrip.h"
#include "player/skin/ScrollTape.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace quarvel {

class CScrollText : public QWidget {
    Q_OBJECT
public:
    explicit CScrollText(QWidget *parent = nullptr);
    ~CScrollText() override;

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
    // Ticks are running: started and on screen.
    bool IsTicking() const { return m_timer.isActive() || m_presenting; }
    // Whether a presenter thread shows the ticks (else the timer does).
    bool IsPresented() const { return m_presenting; }

    // Ticks since the text (re)started, and the picture they show.
    std::int64_t CurrentTick() const;
    QImage CurrentFrame() const { return m_tape.FrameAt(CurrentTick()); }
    const ScrollTape &Tape() const { return m_tape; }

    // Replaces the presenter made for X11 (tests; null: always tick on the timer).
    void SetPresenter(std::unique_ptr<TapePresenter> presenter);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void OnTick();
    // From tick 0 with fresh pictures; a running line keeps running.
    void Restart();
    // Records the tape for the current text, font, colours and size, unless it is up to date.
    void Record();
    void UpdateTicking();
    void StopTicking();

    QString m_text;
    int m_period = 50; // milliseconds
    QTimer m_timer;
    bool m_running = false;
    bool m_onScreen = false; // between a show event (also a restore) and a hide event (also a minimise)
    ScrollStrip m_strip;     // settings of the pictures; recorded into m_tape
    ScrollTape m_tape;
    bool m_recorded = false; // m_tape (or the strip, for a text too long for it) is up to date
    std::int64_t m_tick = 0; // while the timer ticks or nothing ticks
    std::unique_ptr<TapePresenter> m_presenter;
    bool m_presenterMade = false;      // the X11 presenter is made once, when first needed
    bool m_presenting = false;         // m_presenter runs, and holds the current tick
    QPointer<QWidget> m_watchedWindow; // the top-level m_presenter draws on, watched for a new native window
    bool m_awaitingWindow = false;     // its native window is being remade: no presenter until it is done
};

} // namespace quarvel
