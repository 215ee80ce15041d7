// The X11 tape presenter: the tape lives in a server-side pixmap and each tick is one CopyArea
// from it onto the window, sent from the presenter's thread on the application's own XCB
// connection (libxcb is thread-safe; none of these requests has a reply). The window's format is
// checked once per show; anything but 24 or 32-bit TrueColor in 32-bit little-endian pixels is left
// to the owner.

#include "platform/TapePresenter.h"
#include "platform/X11PixelFormat.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace quarvel {
namespace {

class X11TapePresenter final : public TapePresenter {
public:
    X11TapePresenter(QWidget *window, xcb_connection_t *connection)
        : m_window(window)
        , m_connection(connection) {}
    ~X11TapePresenter() override { Stop(); }

    bool Start(TapeShow show) override;
    std::int64_t Stop() override;
    std::int64_t CurrentTick() const override { return m_tick.load(std::memory_order_relaxed); }

private:
    bool Upload(const QImage &tape, xcb_window_t window, int depth);
    // The presenter thread: one copy per tick until Stop().
    void Run(const TapeShow &show, int height, xcb_window_t window);

    QWidget *m_window;              // UI thread only
    xcb_connection_t *m_connection; // thread-safe
    xcb_pixmap_t m_pixmap = 0;      // UI thread creates and frees it while no show runs
    xcb_gcontext_t m_gc = 0;        // likewise
    std::thread m_thread;           // UI thread
    std::mutex m_stopLock;          // guards m_stopping
    std::condition_variable m_stopped;
    bool m_stopping = false;
    std::atomic<std::int64_t> m_tick{0};
};

bool X11TapePresenter::Upload(const QImage &tape, xcb_window_t window, int depth) {
    const int width = tape.width();
    const int height = tape.height();
    // 4-byte units (0 on a broken connection); the request header takes 24 bytes.
    const std::size_t maxUnits = xcb_get_maximum_request_length(m_connection);
    const std::size_t maxBytes = maxUnits > 6 ? maxUnits * 4 - 24 : 0;
    const std::size_t rowBytes = std::size_t(width) * 4;
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767 || rowBytes > maxBytes) {
        return false;
    }
    m_pixmap = xcb_generate_id(m_connection);
    xcb_void_cookie_t created = xcb_create_pixmap_checked(m_connection, std::uint8_t(depth), m_pixmap, window,
                                                          std::uint16_t(width), std::uint16_t(height));
    if (xcb_generic_error_t *error = xcb_request_check(m_connection, created)) {
        std::free(error);
        m_pixmap = 0;
        return false;
    }
    const std::uint32_t noExposures = 0;
    m_gc = xcb_generate_id(m_connection);
    xcb_create_gc(m_connection, m_gc, m_pixmap, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    const QImage pixels = tape.convertToFormat(QImage::Format_RGB32);
    const int band = int(qMin<std::size_t>(std::size_t(height), maxBytes / rowBytes));
    for (int top = 0; top < height; top += band) {
        const int rows = qMin(band, height - top);
        // A QImage row may be padded; Format_RGB32 rows are exactly 4 * width bytes.
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_pixmap, m_gc, std::uint16_t(width),
                      std::uint16_t(rows), 0, std::int16_t(top), 0, std::uint8_t(depth),
                      std::uint32_t(rowBytes * std::size_t(rows)), pixels.constScanLine(top));
    }
    xcb_flush(m_connection);
    return true;
}

bool X11TapePresenter::Start(TapeShow show) {
    Stop();
    if (show.tape.isNull() || show.frameWidth <= 0 || show.frameWidth > show.tape.width() || !show.offsetAt ||
        show.period.count() <= 0) {
        return false;
    }
    // The QWindow's id, not the widget's: the widget's can still name a native window that a new
    // window flag has replaced.
    QWindow *handle = m_window->windowHandle();
    if (handle == nullptr) {
        return false;
    }
    const auto window = xcb_window_t(handle->winId());
    const int depth = DepthForRgb32(m_connection, window);
    if (depth == 0 || !Upload(show.tape, window, depth)) {
        return false;
    }
    m_tick.store(show.firstTick, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> lock(m_stopLock);
        m_stopping = false;
    }
    const int height = show.tape.height();
    show.tape = QImage(); // the server holds it now
    m_thread = std::thread([this, show = std::move(show), height, window] { Run(show, height, window); });
    return true;
}

void X11TapePresenter::Run(const TapeShow &show, int height, xcb_window_t window) {
    using Clock = std::chrono::steady_clock;
    std::int64_t tick = show.firstTick;
    auto due = Clock::now();
    std::unique_lock<std::mutex> lock(m_stopLock);
    for (;;) {
        xcb_copy_area(m_connection, m_pixmap, window, m_gc, std::int16_t(show.offsetAt(tick)), 0,
                      std::int16_t(show.target.x()), std::int16_t(show.target.y()),
                      std::uint16_t(show.frameWidth), std::uint16_t(height));
        xcb_flush(m_connection);
        m_tick.store(tick, std::memory_order_relaxed);
        due += show.period;
        // After a stall (a suspended machine, a stopped process) go on from now, without a burst.
        if (const auto now = Clock::now(); now > due + show.period) {
            due = now;
        }
        if (m_stopped.wait_until(lock, due, [this] { return m_stopping; })) {
            return;
        }
        ++tick;
    }
}

std::int64_t X11TapePresenter::Stop() {
    if (m_thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_stopLock);
            m_stopping = true;
        }
        m_stopped.notify_all();
        m_thread.join();
    }
    if (m_gc != 0) {
        xcb_free_gc(m_connection, m_gc);
        m_gc = 0;
    }
    if (m_pixmap != 0) {
        xcb_free_pixmap(m_connection, m_pixmap);
        m_pixmap = 0;
        xcb_flush(m_connection);
    }
    return m_tick.load(std::memory_order_relaxed);
}

} // namespace

std::unique_ptr<TapePresenter> CreateX11TapePresenter(QWidget *window) {
    auto *x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (window == nullptr || x11 == nullptr || x11->connection() == nullptr) {
        return nullptr;
    }
    return std::make_unique<X11TapePresenter>(window, x11->connection());
}

} // namespace quarvel
