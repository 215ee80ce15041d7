/*
 * Implements the skinned top-level window. SetSkin loads the background, cuts the window shape out
 * of it and fixes the window size, and paintEvent draws that bitmap. The three mouse handlers move
 * the window while the left button is held on it. The point that was pressed stays under the
 * pointer, and each new position passes through AdjustDragPosition so subclasses can change it.
 */
#include "CSkinDialog.h"

#include "player/skin/CreateRegionFromBitmap.h"
#include "player/skin/SkinAccessibility.h"

#include <QMouseEvent>
#include <QPainter>

namespace quarvel {

CSkinDialog::CSkinDialog(int templateId, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint) {
    InstallSkinAccessibility();
    setProperty("templateId", templateId);
    setModal(false);
    // The background covers every pixel inside the shape: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CSkinDialog::~CSkinDialog() = default;

int CSkinDialog::SetSkin(int resourceId) {
    // The bitmap is loaded into a temporary and committed only after the region is also cut, so
    // any failure leaves the background, region and size unchanged.
    auto background = std::make_unique<CSkinBitmap>();
    if (!background->LoadFromResource(resourceId)) {
        return 0;
    }
    const std::optional<QRegion> region =
        CreateRegionFromBitmap(background->Image(), kSkinWindowKey, kSkinKeyTolerance);
    if (!region) {
        return 0;
    }
    m_background = std::move(background);
    m_region = *region;
    setFixedSize(m_background->Width(), m_background->Height());
    setMask(m_region);
    update();
    return 1;
}

bool CSkinDialog::RealizeSkinPalette() {
    update();
    return true;
}

QPoint CSkinDialog::AdjustDragPosition(const QPoint &proposed) {
    return proposed;
}

void CSkinDialog::paintEvent(QPaintEvent *) {
    // Before the first successful SetSkin nothing is painted.
    if (!m_background) {
        return;
    }
    QPainter painter(this);
    m_background->Draw(painter);
}

void CSkinDialog::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    // Qt keeps the pointer grabbed by this window while the button is held, which is the capture.
    m_dragging = true;
    m_anchor = event->position().toPoint();
    event->accept();
}

void CSkinDialog::mouseMoveEvent(QMouseEvent *event) {
    if (!m_dragging) {
        QDialog::mouseMoveEvent(event);
        return;
    }
    // The global pointer position minus the press point inside the window keeps that point under
    // the pointer. Example: pressed at (10,5) and moved to screen (300,200), the corner goes to
    // (290,195).
    const QPoint proposed = event->globalPosition().toPoint() - m_anchor;
    move(AdjustDragPosition(proposed));
    event->accept();
}

void CSkinDialog::mouseReleaseEvent(QMouseEvent *event) {
    // A release that ends no drag goes to QDialog as usual.
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        event->accept();
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

} // namespace quarvel
