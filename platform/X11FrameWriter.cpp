// The X11 frame writer: one PutImage per frame on the application's own XCB connection, onto the
// top-level window's current native window (a changed window flag can replace it, so its id and
// format are looked up again whenever the id changes).

#include "platform/FrameWriter.h"
#include "platform/X11PixelFormat.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace quarvel {
namespace {

class X11FrameWriter final : public FrameWriter {
public:
    X11FrameWriter(QWidget *window, xcb_connection_t *connection)
        : m_window(window)
        , m_connection(connection) {}
    ~X11FrameWriter() override {
        if (m_gc != 0) {
            xcb_free_gc(m_connection, m_gc);
        }
    }
    X11FrameWriter(const X11FrameWriter &) = delete;
    X11FrameWriter &operator=(const X11FrameWriter &) = delete;

    bool Write(const QImage &frame, QPoint target) override;

private:
    QWidget *m_window;              // UI thread only, like everything here
    xcb_connection_t *m_connection; // thread-safe
    xcb_window_t m_native = 0;      // the window m_depth and m_gc are for
    int m_depth = 0;
    xcb_gcontext_t m_gc = 0;
};

bool X11FrameWriter::Write(const QImage &frame, QPoint target) {
    QWindow *handle = m_window->windowHandle();
    if (handle == nullptr || frame.format() != QImage::Format_RGB32 || frame.isNull()) {
        return false;
    }
    const auto native = xcb_window_t(handle->winId());
    if (native != m_native) {
        if (m_gc != 0) {
            xcb_free_gc(m_connection, m_gc);
            m_gc = 0;
        }
        m_native = native;
        m_depth = DepthForRgb32(m_connection, native);
        if (m_depth != 0) {
            const std::uint32_t noExposures = 0;
            m_gc = xcb_generate_id(m_connection);
            xcb_create_gc(m_connection, m_gc, native, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        }
    }
    const std::size_t rowBytes = std::size_t(frame.width()) * 4;
    const std::size_t bytes = rowBytes * std::size_t(frame.height());
    const std::size_t maxUnits = xcb_get_maximum_request_length(m_connection);
    if (m_gc == 0 || std::size_t(frame.bytesPerLine()) != rowBytes || maxUnits <= 6 ||
        bytes > maxUnits * 4 - 24) {
        return false;
    }
    xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, native, m_gc, std::uint16_t(frame.width()),
                  std::uint16_t(frame.height()), std::int16_t(target.x()), std::int16_t(target.y()), 0,
                  std::uint8_t(m_depth), std::uint32_t(bytes), frame.constBits());
    xcb_flush(m_connection);
    return true;
}

} // namespace

std::unique_ptr<FrameWriter> CreateX11FrameWriter(QWidget *window) {
    auto *x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (window == nullptr || x11 == nullptr || x11->connection() == nullptr) {
        return nullptr;
    }
    return std::make_unique<X11FrameWriter>(window, x11->connection());
}

} // namespace quarvel
