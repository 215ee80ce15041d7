// PulseAudioOutput: the sound on its way to the server. The loop thread feeds what the server asks
// for, holds the start and a refill back until there is enough, and says when the listener hears
// the stream and when it ran dry.

#include "player/stream/PulseAudioOutput.h"

#include "player/stream/OpenTrace.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace quarvel {

void PulseAudioOutput::Flow(bool sounding) {
    if (m_flow) {
        m_flow(sounding);
    }
}

// Loop thread. Gives the server as much of the queue as it asks for, in whole frames.
void PulseAudioOutput::Feed() {
    if (m_stream == nullptr || pa_stream_get_state(m_stream) != PA_STREAM_READY || m_queue.empty()) {
        return;
    }
    if (m_starting) {
        const auto now = std::chrono::steady_clock::now();
        if (!m_startRule.MayStart(now)) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_startRule.StartAt() - now);
            ArmTimer(m_holdTimer, static_cast<int>(left.count()));
            return;
        }
        m_starting = false;
        m_api->time_restart(m_holdTimer, nullptr);
        OpenTrace().MarkOnce(kOpenSoundReleased, "held sound let go to the sound server");
        Flow(true);
    }
    if (m_refilling) {
        const auto now = std::chrono::steady_clock::now();
        if (!m_refillRule.MayResume(now, m_queuedBytes)) {
            // Looked at again with each write, and at the latest when the refill gives up.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_refillRule.GiveUpAt() - now);
            ArmTimer(m_holdTimer, static_cast<int>(left.count()) + 1);
            return;
        }
        m_refilling = false;
        m_api->time_restart(m_holdTimer, nullptr);
        Flow(true);
    }
    std::vector<SampleBuffer *> done;
    for (;;) {
        const std::size_t room = pa_stream_writable_size(m_stream);
        if (room == static_cast<std::size_t>(-1)) {
            break;
        }
        std::size_t want = std::min({room, m_queuedBytes, kWriteMaxBytes});
        want -= want % m_frameBytes;
        if (want == 0) {
            break;
        }
        void *target = nullptr;
        std::size_t size = want;
        if (pa_stream_begin_write(m_stream, &target, &size) < 0 || target == nullptr) {
            break;
        }
        size = std::min(size, want);
        size -= size % m_frameBytes;
        if (size == 0) {
            pa_stream_cancel_write(m_stream);
            break;
        }
        // Across buffer edges: a buffer need not hold whole frames.
        std::size_t copied = 0;
        while (copied < size) {
            SampleBuffer *front = m_queue.front();
            const std::size_t left = static_cast<std::size_t>(front->data.size()) - m_frontOffset;
            const std::size_t part = std::min(left, size - copied);
            std::memcpy(static_cast<char *>(target) + copied, front->data.constData() + m_frontOffset, part);
            copied += part;
            m_frontOffset += part;
            if (m_frontOffset >= static_cast<std::size_t>(front->data.size())) {
                done.push_back(front);
                m_queue.pop_front();
                m_frontOffset = 0;
            }
        }
        m_queuedBytes -= size;
        m_gain.Apply(static_cast<std::int16_t *>(target), size / sizeof(std::int16_t), m_format.channels,
                     m_format.sampleRate);
        TapWritten(target, size);
        if (pa_stream_write(m_stream, target, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
            break;
        }
        m_wrote = true;
        if (std::exchange(m_soundBack, false)) {
            Flow(true); // the listener hears the stream again
        }
        OpenTrace().MarkOnce(kOpenFirstServerWrite, "first PCM written to the sound server");
        if (OpenTrace().IsEnabled()) {
            m_tracedBytes += size;
            if (m_tracedBytes >= pa_stream_get_buffer_attr(m_stream)->prebuf) {
                OpenTrace().MarkOnce(kOpenPrebufferFilled, "the server's start threshold written");
            }
        }
    }
    // Empty buffers are taken whole at once.
    while (!m_queue.empty() && m_frontOffset == 0 && m_queue.front()->data.isEmpty()) {
        done.push_back(m_queue.front());
        m_queue.pop_front();
    }
    for (SampleBuffer *buffer : done) {
        m_done(buffer);
    }
}

// Loop thread. The server's latency is how long a frame written now waits before it is heard.
void PulseAudioOutput::TapWritten(const void *pcm, std::size_t bytes) {
    pa_usec_t latency = 0;
    int negative = 0;
    if (pa_stream_get_latency(m_stream, &latency, &negative) == 0) {
        m_tapLatencyUs = negative != 0 ? 0 : latency;
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const std::int64_t heardAt = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() +
                                 static_cast<std::int64_t>(m_tapLatencyUs) * 1000;
    m_tap.Write(std::span(static_cast<const std::int16_t *>(pcm), bytes / sizeof(std::int16_t)), heardAt);
}

int PulseAudioOutput::ReadHeard(std::int64_t atNs, std::span<float> out) const {
    return m_tap.Read(atNs, out);
}

void PulseAudioOutput::OnWriteRequest(pa_stream *, std::size_t, void *self) {
    // Fed from our own event: a done callback may then close the stream safely.
    Self(self)->m_api->defer_enable(Self(self)->m_feedEvent, 1);
}

void PulseAudioOutput::OnUnderflow(pa_stream *, void *self) {
    PulseAudioOutput *output = Self(self);
    if (output->m_wrote && !output->m_refilling && !output->m_starting) {
        output->m_refilling = true; // ran dry: gather a margin before resuming
        output->m_refillRule.Restart(std::chrono::steady_clock::now(),
                                     pa_bytes_per_second(pa_stream_get_sample_spec(output->m_stream)));
        output->Flow(false);
    }
}

void PulseAudioOutput::OnFeedEvent(pa_mainloop_api *api, pa_defer_event *event, void *self) {
    api->defer_enable(event, 0);
    Self(self)->Feed();
}

void PulseAudioOutput::OnHoldTimer(pa_mainloop_api *api, pa_time_event *event, const timeval *, void *self) {
    api->time_restart(event, nullptr);
    api->defer_enable(Self(self)->m_feedEvent, 1);
}

} // namespace quarvel
