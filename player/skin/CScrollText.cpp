/*
 * Drives the scrolling line. Record makes a tape of pictures from the strip's text, font, colours
 * and size. UpdateTicking then either hands that tape to a presenter, which owns the tick count
 * while it runs, or starts a timer that counts ticks here and repaints. StopTicking stops both and
 * takes the tick back from a running presenter, so the next start carries on from it. Restart
 * drops the recording and resets the tick. Show, hide, move, resize, font and native-window
 * changes all lead through these three. A text too long for a tape falls back to the strip, which
 * draws each tick itself.
 */
#include "CScrollText.h"

#include "player/skin/SkinAccessibility.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>

namespace quarvel {

CScrollText::CScrollText(QWidget *parent)
    : QWidget(parent) {
    InstallSkinAccessibility();
    // paintEvent fills the whole area itself, whether with a tape slice, the strip picture or
    // black, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A precise timer keeps each tick close to the period.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CScrollText::OnTick);
}

CScrollText::~CScrollText() {
    // A running presenter is stopped through its own Stop before the members are destroyed.
    StopTicking();
}

void CScrollText::SetPresenter(std::unique_ptr<TapePresenter> presenter) {
    StopTicking();
    m_presenter = std::move(presenter);
    // Marked as made, so that a null given here is never replaced by the X11 presenter; the line
    // then ticks on the timer.
    m_presenterMade = true;
    UpdateTicking();
}

void CScrollText::SetText(const QString &text) {
    m_text = text;
    m_strip.SetText(text);
    // The old tape shows the old text, so it is dropped and the count starts again at tick 0.
    Restart();
    // The name-change event is built only when an accessibility client is listening.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void CScrollText::SetFont(const QFont &font) {
    setFont(font);
    m_strip.SetFont(font);
    Restart();
}

void CScrollText::SetBackgroundColour(QRgb colour) {
    // The colour reaches the pictures only at the next recording, which comes after a Restart.
    m_strip.SetBackgroundColour(colour);
}

void CScrollText::SetTextColour(QRgb colour) {
    m_strip.SetTextColour(colour);
}

void CScrollText::Start() {
    // m_running is set first, so the UpdateTicking inside Restart may start ticks.
    m_running = true;
    Restart();
}

void CScrollText::Restart() {
    StopTicking();
    // Clearing this makes the next Record remake the tape rather than keep the old one.
    m_recorded = false;
    m_tick = 0;
    UpdateTicking();
    update();
}

void CScrollText::Stop() {
    m_running = false;
    StopTicking();
}

std::int64_t CScrollText::CurrentTick() const {
    // While a presenter runs, its thread advances the tick, and m_tick stays stale until
    // StopTicking copies the tick back.
    return m_presenting ? m_presenter->CurrentTick() : m_tick;
}

void CScrollText::Record() {
    // Record is called from both paintEvent and UpdateTicking, so a recording that is up to date
    // is left alone.
    if (m_recorded) {
        return;
    }
    m_recorded = true;
    // The strip takes the widget's size and pixel ratio as they are now; resizeEvent and the ratio
    // check in paintEvent restart the line when either changes.
    m_strip.SetClientSize(size());
    m_strip.SetDevicePixelRatio(devicePixelRatioF());
    m_tape = ScrollTape::Record(m_strip);
    m_tick = 0;
    if (!m_tape.IsRecorded()) {
        // Too long for a tape: the strip itself ticks on the timer.
        m_strip.Rebuild();
    }
}

void CScrollText::UpdateTicking() {
    if (!m_running || !m_onScreen) {
        StopTicking();
        return;
    }
    // Ticks already running need nothing more. While a native window is being remade, the queued
    // call from eventFilter starts the ticks instead.
    if (IsTicking() || m_awaitingWindow) {
        return;
    }
    Record();
    if (!m_presenterMade) {
        // The X11 presenter is made for this widget's top-level window. It may come back null, and
        // the line then uses the timer.
        m_presenter = CreateX11TapePresenter(window());
        m_presenterMade = true;
    }
    if (m_presenter != nullptr && m_tape.IsRecorded()) {
        TapeShow show;
        show.tape = m_tape.Tape();
        show.frameWidth = m_tape.FrameWidth();
        const qreal ratio = devicePixelRatioF();
        const QPoint at = mapTo(window(), QPoint(0, 0));
        // The target is in device pixels: a widget at (10, 20) in its window at ratio 1.5 gets
        // (15, 30).
        show.target = QPoint(qRound(at.x() * ratio), qRound(at.y() * ratio));
        show.period = std::chrono::milliseconds(m_period);
        // The presenter goes on with the tick after the last one shown.
        show.firstTick = m_tick + 1;
        // The closure holds its own copy of the timing, so the presenter needs nothing more from
        // m_tape.
        show.offsetAt = [timing = m_tape.Timing()](std::int64_t tick) { return timing.OffsetAt(tick); };
        m_presenting = m_presenter->Start(std::move(show));
        // The top-level window is watched only once a presenter has started. The filter moves to
        // the new window when the widget has changed windows.
        if (m_presenting && m_watchedWindow != window()) {
            if (m_watchedWindow != nullptr) {
                m_watchedWindow->removeEventFilter(this);
            }
            m_watchedWindow = window();
            m_watchedWindow->installEventFilter(this);
        }
    }
    // There is no presenter, it refused to start, or no tape exists: the timer ticks here instead.
    if (!m_presenting) {
        m_timer.start(m_period);
    }
}

void CScrollText::StopTicking() {
    m_timer.stop();
    if (m_presenting) {
        // The presenter returns the last tick it showed, and that tick is kept so the text resumes
        // there.
        m_tick = m_presenter->Stop();
        m_presenting = false;
        // The toolkit's copy of this area is as old as the last repaint.
        update();
    }
}

bool CScrollText::eventFilter(QObject *watched, QEvent *event) {
    // A new window flag remakes the top-level's native window, and the toolkit shows the children
    // before the new one exists: the presenter stops now and starts once the toolkit is done.
    if (watched == m_watchedWindow && event->type() == QEvent::WinIdChange && !m_awaitingWindow) {
        StopTicking();
        m_awaitingWindow = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_awaitingWindow = false;
                UpdateTicking();
            },
            Qt::QueuedConnection);
    }
    // The event always goes on to the base class; this filter only watches.
    return QWidget::eventFilter(watched, event);
}

void CScrollText::OnTick() {
    // With a tape, a tick only moves the count, and paintEvent picks the slice. Otherwise the
    // strip advances at the current size and ratio.
    if (m_tape.IsRecorded()) {
        ++m_tick;
    } else {
        m_strip.SetClientSize(size());
        m_strip.SetDevicePixelRatio(devicePixelRatioF());
        m_strip.Tick();
    }
    // The picture is copied to the window in one piece.
    repaint();
}

void CScrollText::paintEvent(QPaintEvent *) {
    if (m_recorded && m_tape.IsRecorded() &&
        !qFuzzyCompare(devicePixelRatioF(), m_tape.Tape().devicePixelRatio()) && m_running) {
        // Moved to a screen of another density: fresh pictures, after this paint.
        QMetaObject::invokeMethod(this, &CScrollText::Restart, Qt::QueuedConnection);
    }
    // A stopped or hidden line still gets a picture the first time it is painted.
    Record();
    QPainter painter(this);
    if (m_tape.IsRecorded()) {
        const QImage &tape = m_tape.Tape();
        painter.drawImage(QPointF(0, 0), tape,
                          QRectF(m_tape.OffsetAt(CurrentTick()), 0, m_tape.FrameWidth(), tape.height()));
    } else if (m_strip.IsReady() && !m_strip.Display().isNull()) {
        painter.drawImage(0, 0, m_strip.Display());
    } else {
        // Black shows when neither a tape nor a strip picture exists.
        painter.fillRect(rect(), Qt::black);
    }
}

void CScrollText::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    Restart(); // fresh pictures for the new size
}

void CScrollText::moveEvent(QMoveEvent *event) {
    QWidget::moveEvent(event);
    // The timer path paints relative to the widget, so only a running presenter needs restarting.
    if (m_presenting) {
        // The presenter draws at a fixed place on the window.
        StopTicking();
        UpdateTicking();
    }
}

void CScrollText::changeEvent(QEvent *event) {
    if (event->type() == QEvent::FontChange) {
        Restart();
    }
    QWidget::changeEvent(event);
}

void CScrollText::showEvent(QShowEvent *event) {
    m_onScreen = true;
    UpdateTicking();
    QWidget::showEvent(event);
}

void CScrollText::hideEvent(QHideEvent *event) {
    m_onScreen = false;
    UpdateTicking();
    QWidget::hideEvent(event);
}

void CScrollText::closeEvent(QCloseEvent *event) {
    // Clearing m_running means a later show does not restart ticks until Start is called again.
    Stop();
    QWidget::closeEvent(event);
}

} // namespace quarvel
