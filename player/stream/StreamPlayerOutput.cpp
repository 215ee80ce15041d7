#include "player/stream/StreamPlayer.h"

#include "player/stream/OpenTrace.h"
#include "player/stream/PcmBudget.h"

#include <QScopeGuard>

#include <chrono>
#include <new>

namespace quarvel {

PcmFormat StreamPlayer::OutputFormat() const {
    std::lock_guard lock(m_formatMutex);
    return m_format;
}

StreamPlayer::Header StreamPlayer::StreamHeader() const {
    std::lock_guard lock(m_formatMutex);
    return m_header;
}

HResult StreamPlayer::OpenDevice(const PcmFormat &format) {
    m_sounding.store(false);
    const HResult opened = m_output->Open(format, [this](SampleBuffer *buffer) { OnBufferDone(buffer); });
    if (opened != kSOk) {
        return opened;
    }
    {
        std::lock_guard lock(m_formatMutex);
        m_deviceFormat = format;
    }
    m_deviceOpen.store(true);
    OpenTrace().Mark("sound device open");
    return kSOk;
}

HResult StreamPlayer::CloseDevice() {
    if (!m_deviceOpen.load()) {
        return kSOk;
    }
    if (m_output->Reset() != kSOk || m_output->Close() != kSOk) {
        return kEFail;
    }
    m_deviceOpen.store(false);
    return kSOk;
}

HResult StreamPlayer::OnSample(int output, std::int64_t time, std::int64_t, const QByteArray &pcm) {
    if (output != m_audioOutput.load()) {
        return kSOk;
    }
    // Hold at most kMaxBuffers and a few seconds of sound: a reader ahead of the device waits for
    // buffers to come back. One buffer always fits, however large, so nothing waits for ever.
    const auto full = [&] {
        const std::int64_t held = m_outstandingBytes.load();
        return m_outstanding.load() >= kMaxBuffers ||
               (held > 0 && held + pcm.size() > m_queueCapBytes.load());
    };
    {
        std::unique_lock lock(m_bufferMutex);
        while (full() && m_deviceOpen.load() && !m_stopping.load()) {
            m_bufferReturned.wait_for(lock, std::chrono::milliseconds(50));
        }
    }
    if (full()) {
        return kSOk; // the stream is being stopped: what is already held is enough
    }
    auto *buffer = new (std::nothrow) SampleBuffer;
    if (buffer == nullptr) {
        return kEOutOfMemory;
    }
    buffer->data = pcm;
    buffer->time = static_cast<std::uint32_t>(static_cast<std::uint64_t>(time));
    // Counted before the write: the device may hand it back before Write returns.
    const std::int64_t bytes = pcm.size();
    m_outstandingBytes.fetch_add(bytes);
    m_outstanding.fetch_add(1);
    OpenTrace().MarkOnce(kOpenFirstWrite, "first PCM handed to the device");
    if (!m_deviceOpen.load() || m_output->Write(buffer) != kSOk) {
        delete buffer;
        m_outstandingBytes.fetch_sub(bytes);
        m_outstanding.fetch_sub(1);
        Stop();
    }
    return kSOk;
}

// While the output has no sound server the stream runs on; the listener is told why it is silent,
// and what plays when the server is back.
void StreamPlayer::OnSoundServer(bool present) {
    if (m_stopping.load() || m_finished.load()) {
        m_soundAway.store(false);
        return;
    }
    if (!present) {
        if (!m_soundAway.exchange(true)) {
            ReportChange(playstate::kAwaitingSound);
        }
        return;
    }
    if (!m_soundAway.exchange(false)) {
        return;
    }
    if (m_reconnecting.load()) {
        ReportChange(playstate::kReconnecting);
    } else if (!FlowDecides()) {
        ReportChange(playstate::kPlaying);
    }
    // Otherwise Playing comes back with the sound, from the output's flow report (OnFlow), as it
    // does after a network outage: not while the new server has heard nothing yet.
}

void StreamPlayer::OnBufferDone(SampleBuffer *buffer) {
    const std::int64_t bytes = buffer->data.size();
    delete buffer;
    {
        std::lock_guard lock(m_bufferMutex);
        m_outstandingBytes.fetch_sub(bytes);
        m_outstanding.fetch_sub(1);
    }
    m_bufferReturned.notify_all();
    EndIfDrained(true);
}

// The stream ends once the reader said so and the device has handed back every buffer; whichever
// thread sees both first closes the device and finishes.
void StreamPlayer::EndIfDrained(bool onDevice) {
    if (!m_endPending.load() || m_outstanding.load() != 0 || !m_endPending.exchange(false)) {
        return;
    }
    if (!onDevice) {
        EndDrained();
        return;
    }
    {
        std::lock_guard lock(m_enderMutex);
        m_endQueued = true;
    }
    m_enderWake.notify_all();
}

void StreamPlayer::EndDrained() {
    if (m_deviceOpen.load()) {
        m_output->Drain();
    }
    CloseDevice();
    Finish();
}

void StreamPlayer::RunEnder() {
    std::unique_lock lock(m_enderMutex);
    for (;;) {
        m_enderWake.wait(lock, [this] { return m_endQueued || m_enderQuit; });
        if (m_enderQuit) {
            return;
        }
        m_endQueued = false;
        lock.unlock();
        EndDrained();
        lock.lock();
    }
}

void StreamPlayer::OnFormatChange(int output, const PcmFormat &format) {
    if (output != m_audioOutput.load()) {
        return;
    }
    m_queueCapBytes.store(pcm::QueueCapBytes(format));
    {
        std::lock_guard lock(m_formatMutex);
        m_format = format;
        if (m_deviceFormat == format) {
            return;
        }
    }
    // The old format's sound running out here is no dry spell for the listener to be told of.
    m_reopening.store(true);
    const auto reopened = qScopeGuard([this] { m_reopening.store(false); });
    // What the device holds in the old format plays out first.
    {
        std::unique_lock lock(m_bufferMutex);
        while (m_outstanding.load() > 0 && m_deviceOpen.load() && !m_stopping.load()) {
            m_bufferReturned.wait_for(lock, std::chrono::milliseconds(50));
        }
    }
    if (m_deviceOpen.load() && !m_stopping.load()) {
        m_output->Drain();
    }
    std::lock_guard attempt(m_attemptMutex);
    if (m_stopping.load() || !m_deviceOpen.load()) {
        return;
    }
    CloseDevice();
    // A device that will not open in the new format makes the next write fail, which stops.
    OpenDevice(format);
}

} // namespace quarvel
