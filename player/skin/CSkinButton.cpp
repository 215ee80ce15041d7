/*
 * Implements a skinned push button. Finish cuts the button's shape from the normal bitmap, then
 * sizes and masks the widget. The paint handler clips to that shape and draws the bitmap for the
 * state ChooseSkinButtonState picks. Pressed and disabled come from QAbstractButton, while hover
 * is tracked here from mouse moves, releases and leave events. Each click is sent on as Command
 * with the control id. One of the two create calls must run before the button is shown, because
 * until then it is hidden and has no outline.
 */
#include "CSkinButton.h"

#include "player/skin/CreateRegionFromBitmap.h"
#include "player/skin/SkinAccessibility.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace quarvel {

SkinButtonState ChooseSkinButtonState(bool disabled, bool pressed, bool hover) {
    if (disabled) {
        return SkinButtonState::Disabled;
    }
    if (pressed) {
        return SkinButtonState::Pressed;
    }
    return hover ? SkinButtonState::Hover : SkinButtonState::Normal;
}

CSkinButton::CSkinButton(QWidget *parent)
    : QAbstractButton(parent) {
    InstallSkinAccessibility();
    setMouseTracking(true);
    // Reachable with Tab and pressed with Space, like any button.
    setFocusPolicy(Qt::TabFocus);
    // The button paints every pixel of its outline and never erases what lies behind it.
    setAttribute(Qt::WA_NoSystemBackground);
    // The lambda captures this, so each click sends whatever m_controlId holds at that moment,
    // which is the id that Finish stored.
    connect(this, &QAbstractButton::clicked, this, [this] { Q_EMIT Command(m_controlId); });
    hide();
}

CSkinButton::~CSkinButton() = default;

bool CSkinButton::CreateSkinButton(const QString &windowName, int normalId, int hoverId, int pressedId,
                                   int disabledId, QRgb transparent, QWidget *parent, int controlId) {
    const std::array<int, 4> ids{normalId, hoverId, pressedId, disabledId};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Load results are ignored: a failed bitmap stays null and its state draws nothing. The
        // array order matches the SkinButtonState values used as indices in paintEvent.
        m_bitmaps[i].LoadFromResource(ids[i]);
    }
    return Finish(windowName, transparent, parent, controlId);
}

bool CSkinButton::CreateSkinButtonFromFiles(const QString &windowName, const QStringList &paths,
                                            QRgb transparent, QWidget *parent, int controlId) {
    for (std::size_t i = 0; i < m_bitmaps.size(); ++i) {
        // If fewer than four paths are given, the remaining states stay unloaded; any paths after
        // the fourth are ignored.
        if (qsizetype(i) < paths.size()) {
            m_bitmaps[i].LoadFromFile(paths.at(qsizetype(i)));
        }
    }
    return Finish(windowName, transparent, parent, controlId);
}

bool CSkinButton::Finish(const QString &windowName, QRgb transparent, QWidget *parent, int controlId) {
    if (parent == nullptr) {
        return false;
    }
    // The outline is cut only from the normal bitmap, so the hover, pressed and disabled art must
    // key out the same pixels. A failed cut leaves an empty region.
    const std::optional<QRegion> region =
        CreateRegionFromBitmap(m_bitmaps[0].Image(), transparent, kSkinKeyTolerance);
    m_outline = region ? *region : QRegion();
    const QRect box = m_outline.boundingRect();
    // Example: if the opaque pixels span (3,2) to (40,20), the outline is shifted to start at
    // (0,0) and the widget becomes 38x19. m_imageOffset is then (3,2), which paintEvent subtracts
    // so that bitmap pixel (3,2) lands at widget (0,0).
    m_outline.translate(-box.topLeft());
    // The bitmaps are drawn from the outline's corner, as the window rectangle starts there.
    m_imageOffset = box.topLeft();
    setParent(parent);
    setObjectName(windowName);
    m_controlId = controlId;
    setProperty("controlId", controlId);
    setGeometry(0, 0, box.width(), box.height());
    // With an empty outline the geometry is 0x0 and no mask is set at all.
    if (!m_outline.isEmpty()) {
        setMask(m_outline);
    }
    hide();
    return true;
}

SkinButtonState CSkinButton::CurrentState() const {
    return ChooseSkinButtonState(!isEnabled(), isDown(), m_hover);
}

void CSkinButton::SetToolTipText(const QString &text, bool activate) {
    m_toolTipText = text;
    // The bitmap says what the button does to the eye; the tool tip says it to a screen reader.
    setAccessibleName(text);
    m_toolTipActive = activate;
    if (!activate) {
        QToolTip::hideText();
    }
}

void CSkinButton::RealizeButtonPalette() {
    update();
}

bool CSkinButton::event(QEvent *event) {
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // Handling the event here and returning true keeps QAbstractButton from showing its own
        // tip. An inactive or empty tip also hides any tip already on screen.
        if (m_toolTipActive && !m_toolTipText.isEmpty()) {
            QToolTip::showText(help->globalPos(), m_toolTipText, this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QAbstractButton::event(event);
}

void CSkinButton::paintEvent(QPaintEvent *) {
    const auto state = static_cast<std::size_t>(CurrentState());
    QPainter painter(this);
    // The clip is set before the translation, so it is in widget coordinates and follows the
    // outline, while only the bitmap is shifted by m_imageOffset.
    painter.setClipRegion(m_outline);
    painter.translate(-m_imageOffset);
    m_bitmaps[state].Draw(painter);
    if (hasFocus()) {
        // Keyboard focus: a dotted outline over the bitmap, light on the dark skin.
        painter.resetTransform();
        painter.setClipping(false);
        QPen pen(QColor(0xF0, 0xF0, 0xFF));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The dotted rectangle is inset by one pixel at the top-left and two at the bottom-right
        // of the outline's bounding box.
        painter.drawRect(m_outline.boundingRect().adjusted(1, 1, -2, -2));
    }
}

bool CSkinButton::hitButton(const QPoint &pos) const {
    // The bounding-box test is a quick check before the region lookup. QAbstractButton also calls
    // hitButton to decide whether a press lands on the button, so keyed-out corners neither hover
    // nor click.
    return m_outline.boundingRect().contains(pos) && m_outline.contains(pos);
}

void CSkinButton::UpdateHover(const QPoint &pos) {
    const bool inside = hitButton(pos);
    // The button repaints only when hover actually changes, and it does so at once with repaint,
    // not a queued update.
    if (inside == m_hover) {
        return;
    }
    m_hover = inside;
    repaint();
}

void CSkinButton::mousePressEvent(QMouseEvent *event) {
    QAbstractButton::mousePressEvent(event);
}

void CSkinButton::mouseMoveEvent(QMouseEvent *event) {
    // While the button is held, hover is frozen; QAbstractButton itself decides whether the held
    // button still shows as pressed.
    if (!isDown() && !(event->buttons() & Qt::LeftButton)) {
        UpdateHover(event->position().toPoint());
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CSkinButton::mouseReleaseEvent(QMouseEvent *event) {
    // Hover is refreshed before the base release runs, so the button shows hover if released
    // inside and normal if released outside.
    UpdateHover(event->position().toPoint());
    QAbstractButton::mouseReleaseEvent(event);
}

void CSkinButton::mouseDoubleClickEvent(QMouseEvent *event) {
    // The second click of a double click is a click of its own.
    mousePressEvent(event);
}

void CSkinButton::leaveEvent(QEvent *event) {
    // Leaving clears hover directly, because no move event arrives once the pointer is outside the
    // widget.
    if (m_hover) {
        m_hover = false;
        repaint();
    }
    QAbstractButton::leaveEvent(event);
}

} // namespace quarvel
