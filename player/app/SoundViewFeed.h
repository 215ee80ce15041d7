#pragma once

// Drives the sound view: about 25 times a second, while the rules allow (SoundViewAnimates), it
// reads the samples the listener hears now, turns them into the analyser's bars or the scope's
// trace, and hands the frame to the window. The time source and the sample reader are injected,
// so that tests run it on a fake clock and fake sound.
//
// Thread: the user-interface thread only (the reader must be safe to call there).

#include "player/app/BarFalloff.h"
#include "player/app/SoundViewMode.h"
#include "player/app/SpectrumBands.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace quarvel {

class SoundViewFeed final : public QObject {
    Q_OBJECT

public:
    static constexpr int kFrameMs = 40;
    static constexpr std::size_t kTraceSamples = 256; // the scope's window: about 6 ms
    // Radio is mastered well below full scale, and the scope is a few pixels high: its trace is
    // scaled so that the loudest sample of the frame's window reaches this much of the height, by
    // at most kScopeMaxGain, so that hiss stays a flat line.
    static constexpr float kScopeFill = 0.9F;
    static constexpr float kScopeMaxGain = 8.0F;

    // Steady-clock nanoseconds.
    using Clock = std::function<std::int64_t()>;
    // StreamControl::ReadHeard's contract.
    using Reader = std::function<int(std::int64_t atNs, std::span<float> out)>;

    // What the window draws. bars and peaks: 19 values 0..1; trace: kTraceSamples values -1..1.
    struct Screen {
        std::function<void(std::span<const float> bars, std::span<const float> peaks)> showBars;
        std::function<void(std::span<const float> trace)> showTrace;
        std::function<void()> showNothing;
    };

    SoundViewFeed(Clock clock, Reader reader, Screen screen, QObject *parent = nullptr);

    SoundViewMode Mode() const { return m_mode; }
    void SetMode(SoundViewMode mode);
    void SetPlaying(bool playing);
    void SetShown(bool shown, bool minimised);

    // The frame timer runs (tests).
    bool IsRunning() const { return m_timer.isActive(); }
    // One frame, as the timer makes it (public for tests).
    void Tick();

private:
    void Update();

    Clock m_clock;
    Reader m_reader;
    Screen m_screen;
    QTimer m_timer;
    SoundViewMode m_mode = SoundViewMode::Analyser;
    bool m_playing = false;
    bool m_shown = false;
    bool m_minimised = false;
    SpectrumBands m_bands;
    BarFalloff m_falloff;
    std::vector<float> m_samples;
    std::vector<float> m_trace;
};

} // namespace quarvel
