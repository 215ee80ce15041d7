#pragma once

// Every picture the scrolling status line will show for one text, recorded once: the strip moves
// two pixels per tick and only feeds new columns at its right end, so the display after tick t is
// a window onto one long image (the tape), t steps from its start. Recorded from ScrollStrip
// itself, so it shows exactly what the strip would; after the first loop the pictures repeat, so
// the tape holds the first loop plus one display width. Showing a tick is then a copy of one
// rectangle, which a display server can do from its own memory.

#include "player/skin/ScrollStrip.h"

#include <QImage>

#include <cstdint>

namespace quarvel {

class ScrollTape {
public:
    // Widest tape recorded (device pixels); longer texts leave the tape empty.
    static constexpr int kMaxWidth = 16384;

    ScrollTape() = default;

    // Records the pictures of a freshly built strip (its first tick feeds the first character).
    // The strip is used up.
    static ScrollTape Record(ScrollStrip strip);

    // False when the text was too long to record.
    bool IsRecorded() const { return !m_tape.isNull(); }
    // Device pixels, client height; carries the device pixel ratio.
    const QImage &Tape() const { return m_tape; }
    // Device pixels.
    int FrameWidth() const { return m_frameWidth; }
    int FrameHeight() const { return m_tape.height(); }
    // Where the display after `tick` ticks begins on the tape (tick 0: the fresh black display).
    int OffsetAt(std::int64_t tick) const;
    // The display after `tick` ticks, as ScrollStrip::Display() would hold it.
    QImage FrameAt(std::int64_t tick) const;

    // The values a presenter on another thread needs to find a tick's picture, copied by value.
    struct Schedule {
        int step = 0;               // device pixels per tick
        std::int64_t loopTicks = 0; // ticks per loop of the text; 0 for an empty text
        std::int64_t leadTicks = 0; // ticks before the pictures start to repeat
        int OffsetAt(std::int64_t tick) const;
    };
    const Schedule &Timing() const { return m_schedule; }

private:
    QImage m_tape;
    int m_frameWidth = 0;
    Schedule m_schedule;
};

} // namespace quarvel
