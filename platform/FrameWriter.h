#pragma once

// Puts a small picture straight onto a window, past the toolkit's painting: an animation that
// changes 25 times a second then costs one image request per frame instead of a repaint of the
// window's backing store and its flush. The toolkit knows nothing of what was put; the widget
// must paint the same picture when it is asked to (an expose), which overwrites it with the same.

#include <QImage>
#include <QPoint>

#include <memory>

class QWidget;

namespace quarvel {

class FrameWriter {
public:
    virtual ~FrameWriter() = default;
    // UI thread. frame: Format_RGB32 in device pixels; target: its top left on the top-level
    // window, device pixels. False when nothing was put (the owner repaints instead).
    virtual bool Write(const QImage &frame, QPoint target) = 0;
};

// A writer for the X11 window of `window`'s top level, or null when the application does not
// run on X11.
std::unique_ptr<FrameWriter> CreateX11FrameWriter(QWidget *window);

} // namespace quarvel
