// PulseAudioOutput: a sound server lost while the device is open, and its return. The server may
// restart (an update, a crash, the user's own restart); the output keeps taking the stream,
// looks for a server on a short back-off for as long as it stays open, and plays on the new one.

#include "player/stream/PulseAudioOutput.h"

#include "platform/ProductTexts.h"

#include <pulse/pulseaudio.h>

#include <algorithm>

namespace quarvel {

void PulseAudioOutput::SetServerCallback(ServerCallback callback) {
    pa_threaded_mainloop_lock(m_mainloop);
    m_serverCallback = std::move(callback);
    pa_threaded_mainloop_unlock(m_mainloop);
}

// Loop thread, inside libpulse's callbacks: the stream or its connection is dead. An Open under
// way fails by itself; an open device waits for a server again. The connection is dropped from
// an event of our own, as libpulse's objects are not freed inside their own callbacks.
void PulseAudioOutput::ServerLost() {
    m_draining = false;
    m_api->defer_enable(m_feedEvent, 0);
    if (!m_accepting || m_serverAway) {
        return;
    }
    m_serverAway = true;
    m_retryMs = kServerRetryFirstMs;
    TrimWhileAway();
    m_api->defer_enable(m_lostEvent, 1);
    if (m_serverCallback) {
        m_serverCallback(false);
    }
}

// Loop lock. Close, Open and the device's end: nothing is looked for any more.
void PulseAudioOutput::StopLookingForServer() {
    m_serverAway = false;
    m_retryMs = kServerRetryFirstMs;
    m_api->defer_enable(m_lostEvent, 0);
    m_api->time_restart(m_retryTimer, nullptr);
}

// Loop lock. Without a server the newest kAwayKeepMs of a live source stay queued and everything
// older goes back, so that the stream runs on and is heard from where it is when a server answers.
void PulseAudioOutput::TrimWhileAway() {
    if (!m_liveSource.load()) {
        return; // a file waits whole for the server
    }
    const std::size_t keep = static_cast<std::size_t>(m_format.sampleRate) * m_frameBytes *
                             static_cast<std::size_t>(kAwayKeepMs) / 1000;
    while (m_queue.size() > 1) {
        SampleBuffer *front = m_queue.front();
        const std::size_t left = static_cast<std::size_t>(front->data.size()) - m_frontOffset;
        if (m_queuedBytes - left < keep) {
            break;
        }
        m_queuedBytes -= left;
        m_frontOffset = 0;
        m_handBack.push_back(front);
        m_queue.pop_front();
    }
    if (!m_handBack.empty()) {
        m_api->defer_enable(m_handBackEvent, 1);
    }
}

// Loop thread. A new context, as Open makes: a restarted server is a new one.
void PulseAudioOutput::LookForServer() {
    m_context = pa_context_new(m_api, text::kApplication.toUtf8().constData());
    if (m_context == nullptr) {
        m_api->defer_enable(m_lostEvent, 1);
        return;
    }
    pa_context_set_state_callback(m_context, &PulseAudioOutput::OnContextState, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        m_api->defer_enable(m_lostEvent, 1);
        return;
    }
    // A server that takes the connection and never answers is given up at this deadline.
    ArmTimer(m_retryTimer, kConnectMaxMs);
}

// Loop thread: each step of the connection that looks for the server.
void PulseAudioOutput::ContinueReturn() {
    if (m_context == nullptr) {
        return;
    }
    const pa_context_state_t context = pa_context_get_state(m_context);
    if (!PA_CONTEXT_IS_GOOD(context)) {
        m_api->defer_enable(m_lostEvent, 1);
        return;
    }
    if (context != PA_CONTEXT_READY) {
        return;
    }
    if (m_stream == nullptr) {
        if (!CreateStreamLocked()) {
            m_api->defer_enable(m_lostEvent, 1);
        }
        return;
    }
    const pa_stream_state_t stream = pa_stream_get_state(m_stream);
    if (!PA_STREAM_IS_GOOD(stream)) {
        m_api->defer_enable(m_lostEvent, 1);
    } else if (stream == PA_STREAM_READY) {
        ServerBack();
    }
}

// Loop thread. What is queued is the stream as it is now: it plays at once, as after a refill.
void PulseAudioOutput::ServerBack() {
    StopLookingForServer();
    m_wrote = false;
    m_soundBack = true;
    m_starting = false;
    m_refilling = false;
    m_tapLatencyUs = 0;
    m_tap.Restart(m_format.sampleRate, m_format.channels);
    m_api->defer_enable(m_feedEvent, 1);
    if (m_serverCallback) {
        m_serverCallback(true);
    }
}

void PulseAudioOutput::OnContextState(pa_context *context, void *self) {
    PulseAudioOutput *output = Self(self);
    if (output->m_serverAway) {
        output->ContinueReturn();
    } else if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context))) {
        output->ServerLost();
    }
    pa_threaded_mainloop_signal(output->m_mainloop, 0);
}

void PulseAudioOutput::OnStreamState(pa_stream *stream, void *self) {
    PulseAudioOutput *output = Self(self);
    if (output->m_serverAway) {
        output->ContinueReturn();
    } else if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) {
        output->ServerLost();
    }
    pa_threaded_mainloop_signal(output->m_mainloop, 0);
}

// Drops the lost (or failed) connection, then waits before the next look, each wait longer.
void PulseAudioOutput::OnLostEvent(pa_mainloop_api *api, pa_defer_event *event, void *self) {
    api->defer_enable(event, 0);
    PulseAudioOutput *output = Self(self);
    if (!output->m_serverAway) {
        return;
    }
    output->DisconnectLocked();
    output->ArmTimer(output->m_retryTimer, output->m_retryMs);
    output->m_retryMs = std::min(output->m_retryMs * 2, kServerRetryMaxMs);
}

void PulseAudioOutput::OnRetryTimer(pa_mainloop_api *api, pa_time_event *event, const timeval *, void *self) {
    api->time_restart(event, nullptr);
    PulseAudioOutput *output = Self(self);
    if (!output->m_serverAway) {
        return;
    }
    if (output->m_context != nullptr) {
        api->defer_enable(output->m_lostEvent, 1); // no answer by the deadline
        return;
    }
    output->LookForServer();
}

} // namespace quarvel
