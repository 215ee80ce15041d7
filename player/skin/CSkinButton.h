#pragma once

// A bitmap button cut to the outline of its normal bitmap, with normal, hover, pressed and
// disabled looks. Created hidden at (0,0) of its parent; the owning window positions and shows it.

#include "player/skin/CSkinBitmap.h"

#include <QAbstractButton>
#include <QRegion>
#include <QStringList>

#include <array>

namespace quarvel {

enum class SkinButtonState { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

// Which look a button shows: disabled wins over pressed, pressed over hover, hover over normal.
SkinButtonState ChooseSkinButtonState(bool disabled, bool pressed, bool hover);

class CSkinButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CSkinButton(QWidget *parent = nullptr);
    ~CSkinButton() override;

    // Loads the four bitmaps from resources, cuts the outline out of the normal bitmap (everything
    // within 8 per channel of transparent is outside), sizes the button to the outline's bounding box
    // and puts it hidden at (0,0) of parent. windowName becomes the object name and controlId the
    // "controlId" property. Returns false when the button cannot be made; a state whose bitmap
    // failed to load stays undrawn, and a failed normal bitmap leaves an empty outline.
    bool CreateSkinButton(const QString &windowName, int normalId, int hoverId, int pressedId, int disabledId,
                          QRgb transparent, QWidget *parent, int controlId);
    // The same from four .bmp files.
    bool CreateSkinButtonFromFiles(const QString &windowName, const QStringList &paths, QRgb transparent,
                                   QWidget *parent, int controlId);

    // Sets the tool tip's text; activate false keeps the text but stops showing it.
    void SetToolTipText(const QString &text, bool activate);
    const QString &ToolTipText() const { return m_toolTipText; }
    bool IsToolTipActive() const { return m_toolTipActive; }

    // Repaints; true-colour displays have nothing else to realise.
    void RealizeButtonPalette();

    int ControlId() const { return m_controlId; }
    const QRegion &Outline() const { return m_outline; }
    bool IsHover() const { return m_hover; }
    SkinButtonState CurrentState() const;

Q_SIGNALS:
    // Sent with every click, like the button-clicked command to the parent.
    void Command(int controlId);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool Finish(const QString &windowName, QRgb transparent, QWidget *parent, int controlId);
    void UpdateHover(const QPoint &pos);

    std::array<CSkinBitmap, 4> m_bitmaps; // normal, hover, pressed, disabled
    QRegion m_outline;                    // normalised so that its bounding box starts at (0,0)
    QPoint m_imageOffset;                 // where the outline's corner lies in the bitmaps
    int m_controlId = 0;
    bool m_hover = false;
    QString m_toolTipText;
    bool m_toolTipActive = false;
};

} // namespace quarvel
