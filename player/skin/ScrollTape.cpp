#include "ScrollTape.h"

#include <cstring>

namespace quarvel {

int ScrollTape::Schedule::OffsetAt(std::int64_t tick) const {
    if (tick <= 0 || loopTicks <= 0) {
        return 0;
    }
    // From leadTicks on, tick t shows what tick t - loopTicks showed.
    if (tick >= leadTicks + loopTicks) {
        tick = leadTicks + (tick - leadTicks) % loopTicks;
    }
    return int(tick * step);
}

int ScrollTape::OffsetAt(std::int64_t tick) const {
    return m_schedule.OffsetAt(tick);
}

QImage ScrollTape::FrameAt(std::int64_t tick) const {
    if (m_tape.isNull()) {
        return {};
    }
    QImage frame = m_tape.copy(OffsetAt(tick), 0, m_frameWidth, m_tape.height());
    frame.setDevicePixelRatio(m_tape.devicePixelRatio());
    return frame;
}

ScrollTape ScrollTape::Record(ScrollStrip strip) {
    strip.Rebuild();
    const QImage &display = strip.Display();
    const int width = display.width();
    const int height = display.height();
    const int step = strip.Step();
    ScrollTape tape;
    tape.m_frameWidth = width;
    tape.m_schedule.step = step;
    if (strip.Text().isEmpty() || width < step) {
        // Nothing is ever fed (or nothing fits): every picture is the black display.
        tape.m_tape = display.copy();
        tape.m_tape.setDevicePixelRatio(display.devicePixelRatio());
        return tape;
    }
    // The display moves `step` columns per tick and only its last `step` columns are new, so
    // appending them tick after tick gives the tape. Tick 1 feeds the first character; the tick
    // that feeds it again starts the second loop. Until `lead` ticks have passed, a picture still
    // shows some of the black start; from then on the pictures repeat every loop.
    const std::int64_t lead = (width + step - 1) / step;
    QImage recording(kMaxWidth, height, QImage::Format_RGB32);
    recording.fill(Qt::black);
    for (int y = 0; y < height; ++y) {
        std::memcpy(recording.scanLine(y), display.constScanLine(y), sizeof(QRgb) * std::size_t(width));
    }
    std::int64_t loop = 0;
    for (std::int64_t tick = 1; loop == 0 || tick < lead + loop; ++tick) {
        const int at = int(width + step * (tick - 1));
        if (at + step > kMaxWidth) {
            return {};
        }
        const QChar fed = strip.Tick();
        if (!fed.isNull() && strip.Position() == 1 && tick > 1 && loop == 0) {
            loop = tick - 1;
        }
        for (int y = 0; y < height; ++y) {
            std::memcpy(recording.scanLine(y) + sizeof(QRgb) * std::size_t(at),
                        display.constScanLine(y) + sizeof(QRgb) * std::size_t(width - step),
                        sizeof(QRgb) * std::size_t(step));
        }
    }
    tape.m_schedule.loopTicks = loop;
    tape.m_schedule.leadTicks = lead;
    tape.m_tape = recording.copy(0, 0, int(width + step * (lead + loop - 1)), height);
    tape.m_tape.setDevicePixelRatio(display.devicePixelRatio());
    return tape;
}

} // namespace quarvel
