#pragma once

// The sound view's area: the analyser's bars with their peak marks, or the scope's trace, drawn in
// the skin's colours. The colours come from a small skin bitmap (see SetColours), so that another
// skin recolours the view as it recolours the rest. It only draws what it is given; a click asks
// the owner to step to the next view. It takes no keyboard focus.
// On X11 each frame is put straight onto the window (FrameWriter), skipping the toolkit's repaint,
// and only when it differs from the last one: the view then costs a fraction of what a repaint 25
// times a second would. Elsewhere it repaints.

#include "platform/FrameWriter.h"
#include "player/skin/CSkinBitmap.h"

#include <QImage>
#include <QRgb>
#include <QWidget>

#include <memory>
#include <span>
#include <vector>

namespace quarvel {

class CSoundArea : public QWidget {
    Q_OBJECT
public:
    // The colour bitmap: column 0 holds the bars' colours from the top row to the bottom one; the
    // top pixels of columns 1, 2 and 3 the peak marks', the trace's and the background's.
    static constexpr int kColourColumns = 4;

    explicit CSoundArea(QWidget *parent = nullptr);
    ~CSoundArea() override;

    // Loads the colour bitmap resource. Returns false for a missing or too small bitmap (the
    // colours stay as they were).
    bool SetColours(int resourceId);

    // bars, peaks: one value 0..1 per band, drawn left to right.
    void ShowBars(std::span<const float> bars, std::span<const float> peaks);
    // trace: samples -1..1 spread over the width.
    void ShowTrace(std::span<const float> trace);
    void ShowNothing();

    // What the area holds now (tests).
    const std::vector<float> &Bars() const { return m_bars; }
    const std::vector<float> &Trace() const { return m_trace; }
    QRgb BackgroundColour() const { return m_background; }

Q_SIGNALS:
    void Clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void BuildLit();
    void DrawFrame(QPainter &painter) const;
    // Shows the frame now: put on the window where that works, else a repaint.
    void Present();

    std::vector<QRgb> m_barColours{0xFF40A0FF}; // top to bottom
    QRgb m_peak = 0xFFE0F0FF;
    QRgb m_traceColour = 0xFF60C0FF;
    QRgb m_background = 0xFF000000;
    QImage m_lit; // every bar at full height; a bar is the lower part of its column
    std::vector<float> m_bars;
    std::vector<float> m_peaks;
    std::vector<float> m_trace;
    std::unique_ptr<FrameWriter> m_writer; // made at the first frame shown
    bool m_writerTried = false;
    QImage m_shown; // the frame last put on the window
};

} // namespace quarvel
