/*
 * Implements the skinned vertical slider. paintEvent fills the widget black, lays down the clipped
 * background bitmap, then draws the bevelled channel and the thumb, placed by ChannelRect and
 * ThumbRect. Thumb shades come from stepping each colour channel up or down by 51, and the colour
 * setters rerun Recompute to refresh the stored shades. A press on the thumb starts a drag that
 * turns the thumb's top back into a value with ValueAt; a press elsewhere pages the value.
 * ThumbRect and ValueAt use the same travel, so each undoes the other.
 */
#include "CSkinSlider.h"

#include "player/skin/SkinAccessibility.h"

#include <QMouseEvent>
#include <QPainter>

namespace quarvel {

namespace {

constexpr int kStep = 51;
constexpr int kThumbLength = 11; // along the travel
constexpr int kThumbMargin = 2;  // between the thumb and the control's sides
constexpr int kChannelWidth = 4;
constexpr int kBackgroundExtentWidth = 30;
constexpr int kBackgroundExtentHeight = 120;

int Lighten(int v) {
    // Example: 200 becomes 251, but 210 stays 210 because 261 is past the top of the channel.
    return v + kStep < 256 ? v + kStep : v;
}
int Darken(int v) {
    // Example: 100 becomes 49, but 40 stays 40.
    return v < kStep ? v : v - kStep;
}
QRgb Halfway(QRgb from, QRgb to) {
    // Integer halving truncates toward zero: 240 to 160 gives 200, while 160 to 161 stays at 160.
    auto half = [](int a, int b) { return a + (b - a) / 2; };
    return qRgb(half(qRed(from), qRed(to)), half(qGreen(from), qGreen(to)), half(qBlue(from), qBlue(to)));
}
QColor C(QRgb rgb) {
    return QColor::fromRgb(rgb);
}

} // namespace

QRgb LightenColour(QRgb colour) {
    return qRgb(Lighten(qRed(colour)), Lighten(qGreen(colour)), Lighten(qBlue(colour)));
}

QRgb DarkenColour(QRgb colour) {
    return qRgb(Darken(qRed(colour)), Darken(qGreen(colour)), Darken(qBlue(colour)));
}

CSkinSlider::CSkinSlider(QWidget *parent)
    : QSlider(Qt::Vertical, parent)
    , m_thumb(palette().color(QPalette::Button).rgb())
    , m_channel(palette().color(QPalette::Base).rgb())
    , m_selection(palette().color(QPalette::Highlight).rgb()) {
    InstallSkinAccessibility();
    // Like a trackbar: the minimum at the top.
    setInvertedAppearance(true);
    setInvertedControls(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Recompute runs last so the derived shades match the palette colours just stored.
    Recompute();
}

bool CSkinSlider::SetBackground(int resourceId) {
    if (resourceId == 0) {
        return false;
    }
    CSkinBitmap bitmap;
    if (!bitmap.LoadFromResource(resourceId)) {
        return false;
    }
    // The bitmap is assigned only after a successful load, so a failed load keeps the previous
    // background.
    m_background = bitmap;
    update();
    return true;
}

void CSkinSlider::SetThumbColour(QRgb colour) {
    m_thumb = colour;
    Recompute();
    repaint();
}

void CSkinSlider::SetSelectionColour(QRgb colour) {
    m_selection = colour;
    Recompute();
    repaint();
}

void CSkinSlider::SetChannelColour(QRgb colour) {
    m_channel = colour;
    Recompute();
}

void CSkinSlider::SetSelection(int start, int end) {
    m_selectionStart = start;
    m_selectionEnd = end;
    update();
}

void CSkinSlider::Recompute() {
    m_light1 = LightenColour(m_thumb);
    // Two steps each way. A grey of 100 gives light shades 151 then 202, and dark shades 49 then
    // 49, since 49 is below the step.
    m_light2 = LightenColour(m_light1);
    m_dark1 = DarkenColour(m_thumb);
    m_dark2 = DarkenColour(m_dark1);
    const QPalette &pal = palette();
    const QRgb face = pal.color(QPalette::Button).rgb();
    const QRgb shadow = pal.color(QPalette::Dark).rgb();
    const QRgb darkShadow = pal.color(QPalette::Shadow).rgb();
    // These shades blend face with shadow and shadow with dark shadow; m_darkMid and m_highlight
    // colour the channel's sunken edges.
    m_shadowMid = Halfway(face, shadow);
    m_darkMid = Halfway(shadow, darkShadow);
    m_highlight = pal.color(QPalette::Light).rgb();
}

QRect CSkinSlider::ChannelRect() const {
    // The channel stops half a thumb short of each end, so the thumb stays inside the widget. At
    // height 120 it runs from row 6 to row 113 (108 rows), 4 pixels wide and centred.
    const int top = kThumbLength / 2 + 1;
    const int bottom = height() - kThumbLength / 2 - 2;
    return QRect((width() - kChannelWidth) / 2, top, kChannelWidth, qMax(0, bottom - top + 1));
}

QRect CSkinSlider::ThumbRect() const {
    const QRect channel = ChannelRect();
    const int span = maximum() - minimum();
    const int travel = qMax(0, channel.height() - 1);
    // The position maps linearly onto the channel rows, and the 64-bit product keeps wide ranges
    // from overflowing. Example: range 0..100, height 120, position 50 gives 50*107/100 = 53, so
    // the centre is row 59 and the thumb covers rows 54 to 64. A zero span pins the thumb at the
    // top.
    const int offset = span > 0 ? int(qint64(sliderPosition() - minimum()) * travel / span) : 0;
    const int centre = channel.top() + offset;
    return QRect(kThumbMargin, centre - kThumbLength / 2, width() - 2 * kThumbMargin, kThumbLength);
}

int CSkinSlider::ValueAt(int thumbTop) const {
    const QRect channel = ChannelRect();
    // Travel is at least 1, so a channel shorter than two rows never divides by zero.
    const int travel = qMax(1, channel.height() - 1);
    const int centre = thumbTop + kThumbLength / 2 - channel.top();
    const int span = maximum() - minimum();
    // This reverses ThumbRect and rounds to the nearest value. Thumb top 54 gives offset 53, and
    // (53*100+53)/107 = 50, which gives back the value. Offsets beyond the channel are clamped
    // first.
    const int value = minimum() + int((qint64(qBound(0, centre, travel)) * span + travel / 2) / travel);
    return qBound(minimum(), value, maximum());
}

void CSkinSlider::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // The widget is filled black first because WA_OpaquePaintEvent means Qt does not erase it.
    painter.fillRect(rect(), Qt::black);
    if (!m_background.IsNull()) {
        painter.save();
        // The bitmap is limited to a 30x120 area and drawn at its 1x size, so on scaled screens
        // the double from ImageFor fills the same logical rectangle.
        painter.setClipRect(QRect(0, 0, kBackgroundExtentWidth, kBackgroundExtentHeight) & rect());
        painter.drawImage(QRect(QPoint(0, 0), m_background.Image().size()),
                          m_background.ImageFor(devicePixelRatioF()));
        painter.restore();
    }
    // A disabled slider draws its channel in the palette's button colour instead of the skin
    // colour.
    const QRgb channelColour = isEnabled() ? m_channel : palette().color(QPalette::Button).rgb();
    painter.save();
    DrawChannel(painter, ChannelRect(), channelColour);
    painter.restore();
    painter.save();
    // A held thumb is drawn from m_dark1, and DrawThumb then derives its bevel from that darker
    // base.
    DrawThumb(painter, ThumbRect(), isSliderDown() ? m_dark1 : m_thumb);
    painter.restore();
}

void CSkinSlider::DrawChannel(QPainter &painter, const QRect &channel, QRgb channelColour) const {
    // A channel of three rows or fewer draws nothing, not even its fill.
    if (channel.height() <= 3) {
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(C(channelColour));
    painter.drawRoundedRect(channel, 1, 1);
    // Sunken edges: dark on the top-left, light on the bottom-right, corners cut by 2 pixels.
    painter.setPen(C(m_darkMid));
    painter.drawLine(channel.left(), channel.top() + 2, channel.left(), channel.bottom());
    painter.drawLine(channel.left() + 2, channel.top(), channel.right(), channel.top());
    painter.setPen(C(m_highlight));
    painter.drawLine(channel.right(), channel.top() + 1, channel.right(), channel.bottom() - 2);
    painter.drawLine(channel.left() + 1, channel.bottom(), channel.right() - 2, channel.bottom());
    const int span = maximum() - minimum();
    if (m_selectionStart < m_selectionEnd && span > 0) {
        auto at = [&](int value) {
            // This uses the same rows-per-value scale as ThumbRect, so the selection's ends line
            // up with the thumb centres at those values.
            return channel.top() + int(qint64(value - minimum()) * (channel.height() - 1) / span);
        };
        painter.fillRect(QRect(channel.left() + 1, at(m_selectionStart), channel.width() - 2,
                               at(m_selectionEnd) - at(m_selectionStart) + 1),
                         C(m_selection));
    }
}

void CSkinSlider::DrawThumb(QPainter &painter, const QRect &thumb, QRgb thumbColour) const {
    // The shades come from the colour passed in, not from the stored m_light and m_dark values, so
    // the pressed base gets its own bevel.
    const QRgb light1 = LightenColour(thumbColour);
    const QRgb light2 = LightenColour(light1);
    const QRgb dark1 = DarkenColour(thumbColour);
    const QRgb dark2 = DarkenColour(dark1);
    // The outline takes the window-frame colour.
    painter.setPen(Qt::black);
    painter.setBrush(C(thumbColour));
    painter.drawRoundedRect(thumb.adjusted(0, 0, -1, -1), 2, 2);
    const QRect inner = thumb.adjusted(1, 1, -2, -2);
    painter.setPen(C(light1));
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    painter.setPen(C(dark1));
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
    painter.setPen(C(light2));
    painter.drawPoint(inner.topLeft());
    painter.setPen(C(thumbColour));
    painter.drawPoint(inner.topRight());
    painter.drawPoint(inner.bottomLeft());
    painter.setPen(C(dark2));
    painter.drawPoint(inner.bottomRight());
    // The thumb spans the widget width minus 4 and is 11 pixels long, so any widget at least 15
    // wide takes the horizontal branch.
    const bool horizontalShaped = thumb.width() >= thumb.height();
    const int thickness = horizontalShaped ? thumb.height() : thumb.width();
    // Grip lines are skipped on a disabled slider and on a thumb five pixels thick or less.
    if (!isEnabled() || thickness <= 5) {
        return;
    }
    // Grip lines across the middle of the thumb.
    const int lines = thickness > 9 ? 4 : 2;
    for (int i = 0; i < lines; ++i) {
        const int lightAt = 1 + 2 * i;
        const int darkAt = 2 + 2 * i;
        if (horizontalShaped) {
            painter.setPen(C(light1));
            painter.drawLine(thumb.left() + 5, thumb.top() + lightAt, thumb.right() - 5,
                             thumb.top() + lightAt);
            painter.setPen(C(light2));
            painter.drawPoint(thumb.left() + 4, thumb.top() + lightAt);
            if (darkAt < thickness - 2) {
                painter.setPen(C(dark2));
                painter.drawLine(thumb.left() + 5, thumb.top() + darkAt, thumb.right() - 4,
                                 thumb.top() + darkAt);
            }
        } else {
            painter.setPen(C(light1));
            painter.drawLine(thumb.left() + lightAt, thumb.top() + 5, thumb.left() + lightAt,
                             thumb.bottom() - 5);
            painter.setPen(C(light2));
            painter.drawPoint(thumb.left() + lightAt, thumb.top() + 4);
            if (darkAt < thickness - 2) {
                painter.setPen(C(dark2));
                painter.drawLine(thumb.left() + darkAt, thumb.top() + 5, thumb.left() + darkAt,
                                 thumb.bottom() - 4);
            }
        }
    }
}

void CSkinSlider::mousePressEvent(QMouseEvent *event) {
    // Ignored events go on to the parent widget.
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    const QRect thumb = ThumbRect();
    if (thumb.contains(pos)) {
        m_dragging = true;
        // The offset keeps the grabbed point of the thumb under the pointer for the rest of the
        // drag.
        m_dragOffset = pos.y() - thumb.top();
        // setSliderDown emits sliderPressed and makes paintEvent use the pressed colour.
        setSliderDown(true);
        update();
    } else {
        // A click on the channel pages towards the pointer, as trackbars do.
        triggerAction(pos.y() < thumb.top() ? SliderPageStepSub : SliderPageStepAdd);
    }
    event->accept();
}

void CSkinSlider::mouseMoveEvent(QMouseEvent *event) {
    if (!m_dragging) {
        event->ignore();
        return;
    }
    // setSliderPosition is used rather than setValue, so QSlider's tracking setting decides
    // whether the value changes during the drag or only on release.
    setSliderPosition(ValueAt(event->position().toPoint().y() - m_dragOffset));
    event->accept();
}

void CSkinSlider::mouseReleaseEvent(QMouseEvent *event) {
    if (m_dragging && event->button() == Qt::LeftButton) {
        m_dragging = false;
        setSliderDown(false);
        update();
    }
    // The release is accepted even when no drag was in progress.
    event->accept();
}

} // namespace quarvel
