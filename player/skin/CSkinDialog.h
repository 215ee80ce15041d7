#pragma once

// A frameless top-level window shaped by its background bitmap and dragged by any point of that
// background. The main window and the playlist window derive from it.

#include "player/skin/CSkinBitmap.h"

#include <QDialog>
#include <QPoint>
#include <QRegion>

#include <memory>

namespace quarvel {

class CSkinDialog : public QDialog {
    Q_OBJECT
public:
    // templateId only names the window (property "templateId"); the layout comes from the subclass.
    explicit CSkinDialog(int templateId, QWidget *parent = nullptr);
    ~CSkinDialog() override;

    // Replaces the background by bitmap resource id, cuts the window to everything that is not
    // pure blue (tolerance 8 per channel) and sizes the window to the bitmap. Returns 1, or 0 when
    // the bitmap or its region cannot be made; the window then keeps its previous shape.
    int SetSkin(int resourceId);

    // The current shape in window coordinates (also applied as the window's mask).
    const QRegion &SkinRegion() const { return m_region; }
    const CSkinBitmap *Background() const { return m_background.get(); }
    bool IsDragging() const { return m_dragging; }

    // Repaints the whole window; true-colour displays have nothing else to realise.
    bool RealizeSkinPalette();

protected:
    // Where a drag wants to put the window's top-left corner; subclasses snap it to edges and
    // neighbours here. The default takes the proposal as it is.
    virtual QPoint AdjustDragPosition(const QPoint &proposed);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<CSkinBitmap> m_background;
    QRegion m_region;
    bool m_dragging = false;
    QPoint m_anchor; // where the left button went down, in window coordinates
};

} // namespace quarvel
