/*
 * Runs a QTimer that calls Tick every kFrameMs while SoundViewAnimates allows it. SetMode,
 * SetPlaying and SetShown store their state and call Update, which starts or stops the timer. Tick
 * reads the heard samples at the clock's current time into m_samples. It then sends either a
 * scaled scope trace or falloff-smoothed bars to the Screen callbacks.
 */
#include "player/app/SoundViewFeed.h"

#include <algorithm>
#include <cmath>

namespace quarvel {

SoundViewFeed::SoundViewFeed(Clock clock, Reader reader, Screen screen, QObject *parent)
    : QObject(parent)
    , m_clock(std::move(clock))
    , m_reader(std::move(reader))
    , m_screen(std::move(screen))
    , m_samples(SpectrumBands::kWindowSamples, 0.0F)
    , m_trace(kTraceSamples, 0.0F) {
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, &SoundViewFeed::Tick);
}

void SoundViewFeed::SetMode(SoundViewMode mode) {
    if (mode == m_mode) {
        return;
    }
    m_mode = mode;
    // A mode change clears the falloff and the screen, so the new view does not start from the old
    // view's bars.
    m_falloff.Clear();
    m_screen.showNothing();
    Update();
}

void SoundViewFeed::SetPlaying(bool playing) {
    if (playing == m_playing) {
        return;
    }
    m_playing = playing;
    if (!playing) {
        // Stopped: the area empties at once and stays so, with no timer left to move it.
        m_falloff.Clear();
        m_screen.showNothing();
    }
    Update();
}

void SoundViewFeed::SetShown(bool shown, bool minimised) {
    m_shown = shown;
    m_minimised = minimised;
    Update();
}

void SoundViewFeed::Update() {
    if (SoundViewAnimates(m_mode, m_playing, m_shown, m_minimised)) {
        // QTimer::start restarts an active timer, which would push the next frame back; it is
        // started only when idle.
        if (!m_timer.isActive()) {
            m_timer.start();
        }
    } else {
        m_timer.stop();
    }
}

void SoundViewFeed::Tick() {
    const int sampleRate = m_reader(m_clock(), m_samples);
    // A rate of 0 or less counts as silence: the samples are zeroed, the scope gain stays 1, and
    // Measure returns zero levels.
    if (sampleRate <= 0) {
        std::fill(m_samples.begin(), m_samples.end(), 0.0F);
    }
    if (m_mode == SoundViewMode::Scope) {
        float peak = 0.0F;
        for (float sample : m_samples) {
            peak = std::max(peak, std::abs(sample));
        }
        // Peak 0.3 gives a gain of 3.0; peak 0.05 would ask for 18 but is capped at 8.
        const float gain = peak > 0.0F ? std::min(kScopeMaxGain, kScopeFill / peak) : 1.0F;
        // The trace is the newest kTraceSamples of the window, while the gain comes from the peak
        // over the whole window.
        const std::span<const float> latest = std::span<const float>(m_samples).last(kTraceSamples);
        std::transform(latest.begin(), latest.end(), m_trace.begin(),
                       [gain](float sample) { return sample * gain; });
        m_screen.showTrace(m_trace);
        return;
    }
    m_falloff.Step(m_bands.Measure(m_samples, sampleRate));
    m_screen.showBars(m_falloff.Bars(), m_falloff.Peaks());
}

} // namespace quarvel
