#pragma once

// Shows a moving picture on a window from a thread of its own: a long image (the tape) is handed
// over once, and each tick shows one frame-sized rectangle of it at a fixed place on the window.
// A display server that keeps the tape in its own memory turns a tick into one small copy request,
// so an animation that runs all day costs next to nothing and never wakes the user-interface
// thread. The owner ticks itself when Start() answers false.

#include <QImage>
#include <QPoint>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace quarvel {

struct TapeShow {
    QImage tape;        // device pixels, Format_RGB32; frames are tape.height() tall
    int frameWidth = 0; // device pixels
    QPoint target;      // top left of the frame on the window, device pixels
    std::chrono::milliseconds period{50};
    std::int64_t firstTick = 0; // shown at once; tick n follows n periods later
    // Tick -> the frame's left edge on the tape. Called on the presenter's thread: it must not
    // touch anything but its own copied state.
    std::function<int(std::int64_t)> offsetAt;
};

class TapePresenter {
public:
    virtual ~TapePresenter() = default;
    // UI thread. Stops a running show, then starts this one. False (and nothing shown) when this
    // window cannot be shown this way.
    virtual bool Start(TapeShow show) = 0;
    // UI thread. Stops the show (the thread has ended when it returns); returns the last tick shown.
    // Harmless when nothing runs.
    virtual std::int64_t Stop() = 0;
    // Any thread: the last tick shown.
    virtual std::int64_t CurrentTick() const = 0;
};

// A presenter for the X11 window of `window` (a native top-level), or null when the application
// does not run on X11.
std::unique_ptr<TapePresenter> CreateX11TapePresenter(QWidget *window);

} // namespace quarvel
