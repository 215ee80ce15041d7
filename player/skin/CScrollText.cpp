#include "CScrollText.h"

#include "player/skin/SkinAccessibility.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>

namespace quarvel {

CScrollText::CScrollText(QWidget *parent)
    : QWidget(parent) {
    InstallSkinAccessibility();
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CScrollText::OnTick);
}

void CScrollText::SetText(const QString &text) {
    m_text = text;
    m_strip.SetText(text);
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void CScrollText::SetFont(const QFont &font) {
    setFont(font);
    m_strip.SetFont(font);
}

void CScrollText::SetBackgroundColour(QRgb colour) {
    m_strip.SetBackgroundColour(colour);
    m_strip.Invalidate();
}

void CScrollText::SetTextColour(QRgb colour) {
    m_strip.SetTextColour(colour);
    m_strip.Invalidate();
}

void CScrollText::Start() {
    m_timer.stop();
    m_strip.SetClientSize(size());
    m_strip.SetDevicePixelRatio(devicePixelRatioF());
    m_strip.Rebuild();
    m_running = true;
    UpdateTimer();
}

void CScrollText::Stop() {
    m_running = false;
    UpdateTimer();
}

void CScrollText::UpdateTimer() {
    if (m_running && m_onScreen) {
        if (!m_timer.isActive()) {
            m_timer.start(m_period);
        }
    } else {
        m_timer.stop();
    }
}

void CScrollText::OnTick() {
    m_strip.SetClientSize(size());
    m_strip.SetDevicePixelRatio(devicePixelRatioF());
    m_strip.Tick();
    // The display buffer is copied to the window in one piece.
    repaint();
}

void CScrollText::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    if (m_strip.IsReady() && !m_strip.Display().isNull()) {
        painter.drawImage(0, 0, m_strip.Display());
    } else {
        painter.fillRect(rect(), Qt::black);
    }
}

void CScrollText::resizeEvent(QResizeEvent *event) {
    m_strip.SetClientSize(size());
    QWidget::resizeEvent(event);
}

void CScrollText::changeEvent(QEvent *event) {
    if (event->type() == QEvent::FontChange) {
        m_strip.Invalidate();
    }
    QWidget::changeEvent(event);
}

void CScrollText::showEvent(QShowEvent *event) {
    m_onScreen = true;
    UpdateTimer();
    QWidget::showEvent(event);
}

void CScrollText::hideEvent(QHideEvent *event) {
    m_onScreen = false;
    UpdateTimer();
    QWidget::hideEvent(event);
}

void CScrollText::closeEvent(QCloseEvent *event) {
    Stop();
    QWidget::closeEvent(event);
}

} // namespace quarvel
