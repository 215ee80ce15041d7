#pragma once

// The volume slider: a vertical trackbar drawn over a skin bitmap, with a bevelled thumb and a
// channel in colours derived from the thumb colour. Position 0 is at the top.

#include "player/skin/CSkinBitmap.h"

#include <QRgb>
#include <QSlider>

namespace quarvel {

// The bevel colours: per channel, lighten adds 51 unless that would reach 256, darken takes 51
// away unless the value is below 51; either way an out-of-range channel is kept as it is.
QRgb LightenColour(QRgb colour);
QRgb DarkenColour(QRgb colour);

class CSkinSlider : public QSlider {
    Q_OBJECT
public:
    explicit CSkinSlider(QWidget *parent = nullptr);

    // Loads the background bitmap resource. Returns false for id 0 or a failed load.
    bool SetBackground(int resourceId);
    void SetThumbColour(QRgb colour);     // redraws at once
    void SetSelectionColour(QRgb colour); // redraws at once
    void SetChannelColour(QRgb colour);   // takes effect at the next paint
    // A highlighted part of the channel between two values; start >= end shows none.
    void SetSelection(int start, int end);

    QRgb ThumbColour() const { return m_thumb; }
    QRgb Light1() const { return m_light1; }
    QRgb Light2() const { return m_light2; }
    QRgb Dark1() const { return m_dark1; }
    QRgb Dark2() const { return m_dark2; }

    // Geometry in widget coordinates, for drawing and for hit testing.
    QRect ChannelRect() const;
    QRect ThumbRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void Recompute();
    int ValueAt(int thumbTop) const;
    void DrawThumb(QPainter &painter, const QRect &thumb, QRgb thumbColour) const;
    void DrawChannel(QPainter &painter, const QRect &channel, QRgb channelColour) const;

    CSkinBitmap m_background;
    QRgb m_thumb;
    QRgb m_channel;
    QRgb m_selection;
    QRgb m_light1 = 0, m_light2 = 0, m_dark1 = 0, m_dark2 = 0;
    QRgb m_shadowMid = 0, m_darkMid = 0, m_highlight = 0;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
    bool m_dragging = false;
    int m_dragOffset = 0; // pointer y minus thumb top while dragging
};

} // namespace quarvel
