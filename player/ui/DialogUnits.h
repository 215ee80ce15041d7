#pragma once

// Dialog units: the plain dialogs are laid out in units of the dialog font, a quarter of its
// average character width across and an eighth of its height down, so they grow with the font.

#include <QFontMetrics>
#include <QSize>

namespace quarvel {

class DialogUnits {
public:
    explicit DialogUnits(const QFontMetrics &metrics)
        : m_baseX(metrics.averageCharWidth())
        , m_baseY(metrics.height()) {}

    int X(int units) const { return (units * m_baseX + 2) / 4; }
    int Y(int units) const { return (units * m_baseY + 4) / 8; }
    QSize Size(int width, int height) const { return {X(width), Y(height)}; }

private:
    int m_baseX;
    int m_baseY;
};

} // namespace quarvel
