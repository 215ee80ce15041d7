/*
 * Start launches a writer thread that opens the output and keeps up to kBuffersAhead rendered
 * buffers in flight, counting them in m_outstanding. The output's done callback frees each
 * returned buffer and lowers the count, which wakes the writer to render the next one. Stop sets
 * m_quit, joins the writer, then resets and closes the output, so queued sound is dropped rather
 * than played out.
 */
#include "AlarmTonePlayer.h"

#include "AlarmTone.h"

namespace quarvel {

AlarmTonePlayer::AlarmTonePlayer(std::unique_ptr<AudioOutput> output)
    : m_output(std::move(output)) {}

AlarmTonePlayer::~AlarmTonePlayer() {
    Stop();
}

void AlarmTonePlayer::Start() {
    if (m_writer.joinable()) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_quit = false;
    }
    m_writer = std::thread([this] { Write(); });
}

void AlarmTonePlayer::Stop() {
    if (!m_writer.joinable()) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_writer.join();
    // Reset hands back what is queued; the sound stops with it.
    m_output->Reset();
    m_output->Close();
}

void AlarmTonePlayer::OnDone(SampleBuffer *buffer) {
    delete buffer;
    {
        std::lock_guard lock(m_mutex);
        --m_outstanding;
    }
    m_wake.notify_all();
}

// The writer thread: opens the output and keeps kBuffersAhead buffers queued until Stop.
void AlarmTonePlayer::Write() {
    const PcmFormat format{AlarmTone::kSampleRate, AlarmTone::kChannels};
    if (m_output->Open(format, [this](SampleBuffer *buffer) { OnDone(buffer); }) != kSOk) {
        return; // no sound server: nothing to play on
    }
    constexpr int kFrames = AlarmTone::kSampleRate * kBufferMs / 1000;
    std::int64_t frame = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        // With 16 buffers of 100 ms (4410 frames each) outstanding, the writer sleeps until OnDone
        // returns one or Stop raises m_quit.
        m_wake.wait(lock, [this] { return m_quit || m_outstanding < kBuffersAhead; });
        if (m_quit) {
            return;
        }
        // Counted before the Write, so a done callback arriving at once never drives the count
        // below zero.
        ++m_outstanding;
        // The lock is released while rendering and writing, so OnDone on the output's thread can
        // take it meanwhile.
        lock.unlock();
        auto *buffer = new SampleBuffer{AlarmTone::Render(frame, kFrames), 0};
        // The frame number runs on across buffers, so each buffer continues the tone and pattern
        // exactly where the previous one ended.
        frame += kFrames;
        if (m_output->Write(buffer) != kSOk) {
            delete buffer;
            lock.lock();
            --m_outstanding;
            return;
        }
        lock.lock();
    }
}

} // namespace quarvel
