/*
 * Plays PCM through libpulse's threaded mainloop: Open starts the loop thread once, connects a new
 * context and a playback stream, and blocks until both are ready or a deadline passes. Write
 * queues SampleBuffers under the loop lock and enables a deferred event, so Feed copies from the
 * queue into the server on the loop thread. Feed holds the first sound back with the start rule
 * and holds it again after an underflow with the refill rule, and the hold timer re-runs it when a
 * rule may allow it. Every done call is made on the loop thread. Reset and Close from other
 * threads pass dropped buffers to HandBack and wait until it has returned them all.
 */
#include "player/stream/PulseAudioOutput.h"

#include "platform/ProductTexts.h"
#include "player/stream/OpenTrace.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cstring>

namespace quarvel {

namespace {

// Holds the mainloop's lock unless the caller is the loop thread, which holds it already.
class LoopLock {
public:
    // A null m_mainloop means "on the loop thread": the destructor then leaves the lock alone as
    // well, so locking and unlocking always pair.
    LoopLock(pa_threaded_mainloop *mainloop, bool onLoopThread)
        : m_mainloop(onLoopThread ? nullptr : mainloop) {
        if (m_mainloop != nullptr) {
            pa_threaded_mainloop_lock(m_mainloop);
        }
    }
    ~LoopLock() {
        if (m_mainloop != nullptr) {
            pa_threaded_mainloop_unlock(m_mainloop);
        }
    }
    LoopLock(const LoopLock &) = delete;
    LoopLock &operator=(const LoopLock &) = delete;

private:
    pa_threaded_mainloop *const m_mainloop;
};

} // namespace

// Every deferred event is created and then disabled at once, and every timer is created unarmed.
// Each callback gets this as its userdata, so the output must outlive the loop, which the
// destructor ensures by freeing the loop last.
PulseAudioOutput::PulseAudioOutput()
    : m_mainloop(pa_threaded_mainloop_new())
    , m_api(pa_threaded_mainloop_get_api(m_mainloop)) {
    // Created before the loop thread runs: no lock needed yet.
    m_feedEvent = m_api->defer_new(m_api, &PulseAudioOutput::OnFeedEvent, this);
    m_api->defer_enable(m_feedEvent, 0);
    m_handBackEvent = m_api->defer_new(m_api, &PulseAudioOutput::OnHandBackEvent, this);
    m_api->defer_enable(m_handBackEvent, 0);
    m_holdTimer = m_api->time_new(m_api, nullptr, &PulseAudioOutput::OnHoldTimer, this);
    m_drainTimer = m_api->time_new(m_api, nullptr, &PulseAudioOutput::OnDrainTimer, this);
    m_connectArmEvent = m_api->defer_new(m_api, &PulseAudioOutput::OnConnectArmEvent, this);
    m_api->defer_enable(m_connectArmEvent, 0);
    m_connectTimer = m_api->time_new(m_api, nullptr, &PulseAudioOutput::OnConnectTimer, this);
    m_lostEvent = m_api->defer_new(m_api, &PulseAudioOutput::OnLostEvent, this);
    m_api->defer_enable(m_lostEvent, 0);
    m_retryTimer = m_api->time_new(m_api, nullptr, &PulseAudioOutput::OnRetryTimer, this);
}

PulseAudioOutput::~PulseAudioOutput() {
    {
        // CloseLocked waits on the loop for the hand-back, so it must run while the loop thread
        // still exists.
        std::lock_guard control(m_control);
        CloseLocked();
    }
    // Stops the loop thread, then frees the events with the loop.
    pa_threaded_mainloop_free(m_mainloop);
}

// Tells whether the caller is the loop thread, which already holds the loop lock while it
// dispatches. Every public entry point branches on this so it neither takes that lock twice nor
// waits on itself.
bool PulseAudioOutput::OnLoopThread() const {
    return pa_threaded_mainloop_in_thread(m_mainloop) != 0;
}

HResult PulseAudioOutput::Open(const PcmFormat &format, DoneCallback done) {
    // Open waits on the mainloop, and the loop thread cannot wait for its own events, so a call
    // from a done callback is refused.
    if (OnLoopThread()) {
        return kEUnexpected;
    }
    std::lock_guard control(m_control);
    CloseLocked();
    // The loop thread is started only once and runs until destruction: a failed Open leaves it
    // running and m_started true.
    if (!m_started) {
        if (pa_threaded_mainloop_start(m_mainloop) < 0) {
            return kEFail;
        }
        m_started = true;
    }
    LoopLock lock(m_mainloop, false);
    // Set before connecting, because callbacks that arrive during the connect may already hand
    // buffers back.
    m_done = std::move(done);
    // A server that takes the connection and never answers would hold Open for ever. The loop
    // thread arms a timer that wakes the waits below at the deadline (libpulse's events are
    // armed on its own thread).
    m_connectDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kConnectMaxMs);
    m_api->defer_enable(m_connectArmEvent, 1);
    // On failure the partly built context and stream are torn down, and m_accepting stays false,
    // so every Write then fails.
    if (!ConnectLocked(format)) {
        DisconnectLocked();
        return kEFail;
    }
    m_accepting = true;
    m_isOpen.store(true);
    return kSOk;
}

bool PulseAudioOutput::ConnectLocked(const PcmFormat &format) {
    pa_sample_spec sampleFormat{};
    sampleFormat.format = PA_SAMPLE_S16LE;
    // A negative rate becomes 0 and fails the check below instead of wrapping to a huge unsigned
    // value.
    sampleFormat.rate = static_cast<std::uint32_t>(std::max(format.sampleRate, 0));
    sampleFormat.channels =
        static_cast<std::uint8_t>(std::clamp(format.channels, 0, static_cast<int>(PA_CHANNELS_MAX) + 1));
    if (format.sampleRate <= 0 || format.channels <= 0 || pa_sample_spec_valid(&sampleFormat) == 0) {
        return false;
    }
    m_format = format;
    // For S16LE this is 2 bytes times the channel count, so stereo gives 4 and mono gives 2. Feed
    // and FillBufferAttr round every size down to a multiple of it.
    m_frameBytes = pa_frame_size(&sampleFormat);
    m_queuedBytes = 0;
    m_frontOffset = 0;
    m_wrote = false;
    m_refilling = false;
    m_starting = true;
    // Each new connection starts the hold of the first sound and the open trace's byte count
    // afresh.
    m_startRule.Restart(pa_bytes_per_second(&sampleFormat));
    m_tracedBytes = 0;
    m_tap.Restart(format.sampleRate, format.channels);
    m_tapLatencyUs = 0;

    // A new context each time: this is what finds a restarted server. No autospawn: without a
    // server the start fails plainly.
    m_context = pa_context_new(m_api, text::kApplication.toUtf8().constData());
    if (m_context == nullptr) {
        return false;
    }
    pa_context_set_state_callback(m_context, &PulseAudioOutput::OnContextState, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        return false;
    }
    // Each wake from pa_threaded_mainloop_wait re-checks the state and the deadline.
    // m_connectTimer guarantees one wake at the deadline even when the server sends nothing.
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(m_context);
        if (state == PA_CONTEXT_READY) {
            break;
        }
        if (!PA_CONTEXT_IS_GOOD(state) || std::chrono::steady_clock::now() >= m_connectDeadline) {
            return false;
        }
        pa_threaded_mainloop_wait(m_mainloop);
    }

    if (!CreateStreamLocked()) {
        return false;
    }
    // The same wait, now for the stream. When it returns false, Open disconnects the half-made
    // stream.
    for (;;) {
        const pa_stream_state_t state = pa_stream_get_state(m_stream);
        if (state == PA_STREAM_READY) {
            return true;
        }
        if (!PA_STREAM_IS_GOOD(state) || std::chrono::steady_clock::now() >= m_connectDeadline) {
            return false;
        }
        pa_threaded_mainloop_wait(m_mainloop);
    }
}

bool PulseAudioOutput::CreateStreamLocked() {
    pa_sample_spec sampleFormat{};
    sampleFormat.format = PA_SAMPLE_S16LE;
    // m_format was already checked by ConnectLocked, so these casts cannot wrap.
    sampleFormat.rate = static_cast<std::uint32_t>(m_format.sampleRate);
    sampleFormat.channels = static_cast<std::uint8_t>(m_format.channels);
    m_stream = pa_stream_new(m_context, text::kApplication.toUtf8().constData(), &sampleFormat, nullptr);
    if (m_stream == nullptr) {
        return false;
    }
    pa_stream_set_state_callback(m_stream, &PulseAudioOutput::OnStreamState, this);
    pa_stream_set_write_callback(m_stream, &PulseAudioOutput::OnWriteRequest, this);
    pa_stream_set_underflow_callback(m_stream, &PulseAudioOutput::OnUnderflow, this);
    // The started callback is installed only if tracing is on when the stream is created. It needs
    // no userdata because OpenTrace is global.
    if (OpenTrace().IsEnabled()) {
        pa_stream_set_started_callback(
            m_stream,
            [](pa_stream *, void *) {
                OpenTrace().MarkOnce(kOpenPlaybackStarted, "playback started at the sound server");
            },
            nullptr);
    }
    // The buffer size follows the gain's target at creation: a stream opened mid-fade starts
    // small, and FitServerBuffer resizes it later.
    m_smallBuffer = m_gain.Target() < 1.0;
    pa_buffer_attr attr{};
    FillBufferAttr(&attr, m_smallBuffer ? kFadeBufferMs : kServerBufferMs);
    pa_cvolume volume;
    FillVolume(&volume);
    const auto flags =
        static_cast<pa_stream_flags_t>(PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_INTERPOLATE_TIMING);
    // The initial volume goes with the connect, so a stream never plays first at some other level.
    return pa_stream_connect_playback(m_stream, nullptr, &attr, flags, &volume, nullptr) >= 0;
}

void PulseAudioOutput::FillBufferAttr(pa_buffer_attr *attr, int serverMs) const {
    // Worked example: at 44100 Hz stereo, bytesPerSecond is 176400. For 300 ms that gives 52920
    // bytes, already whole frames, and for kStartMs it gives 8820.
    const std::size_t bytesPerSecond = static_cast<std::size_t>(m_format.sampleRate) * m_frameBytes;
    const auto frames = [&](int milliseconds) {
        const std::size_t bytes = bytesPerSecond * static_cast<std::size_t>(milliseconds) / 1000;
        // Rounds down to whole frames. For instance, 1001 bytes with 4-byte frames becomes 1000.
        return static_cast<std::uint32_t>(bytes - bytes % m_frameBytes);
    };
    // In libpulse, (uint32_t)-1 leaves a field to the server's default. Only the target length and
    // the start threshold are set here.
    attr->maxlength = static_cast<std::uint32_t>(-1);
    attr->tlength = frames(serverMs);
    attr->prebuf = frames(kStartMs);
    attr->minreq = static_cast<std::uint32_t>(-1);
    attr->fragsize = static_cast<std::uint32_t>(-1);
}

// A fade's gain is applied as the samples are written: the less the server holds, the sooner a
// return to full level is heard. The usual buffer comes back with full level; what the server
// holds at the fade's level plays out first, within kFadeBufferMs.
void PulseAudioOutput::FitServerBuffer() {
    const bool small = m_gain.Target() < 1.0;
    // Resizes only on a change of side (below full versus full) and only on a ready stream. With
    // no stream, the next CreateStreamLocked reads the target itself.
    if (small == m_smallBuffer || m_stream == nullptr || pa_stream_get_state(m_stream) != PA_STREAM_READY) {
        return;
    }
    m_smallBuffer = small;
    pa_buffer_attr attr{};
    FillBufferAttr(&attr, small ? kFadeBufferMs : kServerBufferMs);
    if (pa_operation *operation = pa_stream_set_buffer_attr(m_stream, &attr, nullptr, nullptr)) {
        pa_operation_unref(operation);
    }
}

void PulseAudioOutput::DisconnectLocked() {
    // Disarms the feed event and the hold timer first, so neither can run Feed on a stream about
    // to go.
    m_api->defer_enable(m_feedEvent, 0);
    m_api->time_restart(m_holdTimer, nullptr);
    if (m_stream != nullptr) {
        // Silenced first: our own disconnect is not a lost server.
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa_stream_set_underflow_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }
    m_tap.Clear();
    if (m_context != nullptr) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    // A Drain still waiting sees m_draining false and stops.
    m_draining = false;
}

void PulseAudioOutput::CloseLocked() {
    // Without the loop thread nothing was ever opened, and the waits below would never end.
    if (!m_started) {
        return;
    }
    LoopLock lock(m_mainloop, false);
    StopLookingForServer();
    m_accepting = false;
    // Queued buffers cannot get their done calls here, off the loop thread. They are handed to the
    // loop, and this call waits until HandBack has emptied m_handBack and signalled.
    for (SampleBuffer *buffer : m_queue) {
        m_handBack.push_back(buffer);
    }
    m_queue.clear();
    m_queuedBytes = 0;
    m_frontOffset = 0;
    if (!m_handBack.empty()) {
        m_api->defer_enable(m_handBackEvent, 1);
    }
    while (!m_handBack.empty()) {
        pa_threaded_mainloop_wait(m_mainloop);
    }
    DisconnectLocked();
    m_isOpen.store(false);
}

HResult PulseAudioOutput::Write(SampleBuffer *buffer) {
    // Write may come from a done callback on the loop thread, so the lock is taken only when
    // needed.
    LoopLock lock(m_mainloop, OnLoopThread());
    if (!m_accepting || buffer == nullptr) {
        return kEFail;
    }
    m_queue.push_back(buffer);
    m_queuedBytes += static_cast<std::size_t>(buffer->data.size());
    // While a rule is holding, each arrival goes to it, so it can judge from arrival times and
    // sizes whether enough has come to let sound go.
    if (m_starting) {
        m_startRule.OnArrival(std::chrono::steady_clock::now(),
                              static_cast<std::size_t>(buffer->data.size()));
    }
    if (m_refilling) {
        m_refillRule.OnArrival(static_cast<std::size_t>(buffer->data.size()));
    }
    if (m_serverAway) {
        TrimWhileAway();
    }
    // Feed runs on the loop thread; with the server's room full it simply returns, and the next
    // write request feeds again.
    m_api->defer_enable(m_feedEvent, 1);
    return kSOk;
}

HResult PulseAudioOutput::Reset() {
    // Shared by both paths below. It empties the queue, rearms the start hold, drops what the
    // server holds, and reports that no sound flows.
    const auto dropQueue = [this] {
        std::deque<SampleBuffer *> dropped;
        dropped.swap(m_queue);
        m_queuedBytes = 0;
        m_frontOffset = 0;
        m_wrote = false;
        m_refilling = false;
        // What follows starts anew, as a new stream does.
        m_starting = true;
        // Without a stream, m_starting is set but m_startRule keeps its earlier rate until
        // ConnectLocked restarts it.
        if (m_stream != nullptr) {
            m_startRule.Restart(pa_bytes_per_second(pa_stream_get_sample_spec(m_stream)));
        }
        m_api->time_restart(m_holdTimer, nullptr);
        if (m_stream != nullptr && pa_stream_get_state(m_stream) == PA_STREAM_READY) {
            // What the server holds goes too.
            if (pa_operation *operation = pa_stream_flush(m_stream, nullptr, nullptr)) {
                pa_operation_unref(operation);
            }
        }
        m_tap.Clear();
        Flow(false);
        return dropped;
    };
    // On the loop thread, for instance inside a done callback, the done calls are made at once;
    // waiting for HandBack here would never end.
    if (OnLoopThread()) {
        for (SampleBuffer *buffer : dropQueue()) {
            m_done(buffer);
        }
        return kSOk;
    }
    std::lock_guard control(m_control);
    if (!m_started) {
        return kSOk;
    }
    LoopLock lock(m_mainloop, false);
    for (SampleBuffer *buffer : dropQueue()) {
        m_handBack.push_back(buffer);
    }
    if (!m_handBack.empty()) {
        m_api->defer_enable(m_handBackEvent, 1);
    }
    while (!m_handBack.empty()) {
        pa_threaded_mainloop_wait(m_mainloop);
    }
    return kSOk;
}

void PulseAudioOutput::Flow(bool sounding) {
    if (m_flow) {
        m_flow(sounding);
    }
}

HResult PulseAudioOutput::PlayHeld() {
    LoopLock lock(m_mainloop, OnLoopThread());
    // Ends either hold at once, without the rules, and feeds. It reports flow only when there is
    // sound to give.
    if (m_refilling || m_starting) {
        m_refilling = false;
        m_starting = false;
        m_api->time_restart(m_holdTimer, nullptr);
        m_api->defer_enable(m_feedEvent, 1);
        if (!m_queue.empty()) {
            Flow(true);
        }
    }
    return kSOk;
}

HResult PulseAudioOutput::Drain() {
    // Called on the loop thread, Drain cannot wait for the drain to finish, so it only asks the
    // server to start playing what it holds.
    if (OnLoopThread()) {
        // The loop cannot wait for its own events, and sleeping here would hold its lock (and
        // with it every volume change): only start what the server holds playing.
        if (m_stream != nullptr && pa_stream_get_state(m_stream) == PA_STREAM_READY) {
            if (pa_operation *operation = pa_stream_trigger(m_stream, nullptr, nullptr)) {
                pa_operation_unref(operation); // plays a tail shorter than kStartMs
            }
        }
        return kSOk;
    }
    std::lock_guard control(m_control);
    if (!m_started) {
        return kSOk;
    }
    LoopLock lock(m_mainloop, false);
    if (m_stream == nullptr || pa_stream_get_state(m_stream) != PA_STREAM_READY) {
        return kSOk;
    }
    // OnDrained or m_drainTimer clears m_draining and signals. The loop also ends if the operation
    // stops for any other reason.
    pa_operation *operation = pa_stream_drain(m_stream, &PulseAudioOutput::OnDrained, this);
    if (operation == nullptr) {
        return kSOk;
    }
    m_draining = true;
    ArmTimer(m_drainTimer, kDrainMaxMs);
    while (m_draining && pa_operation_get_state(operation) == PA_OPERATION_RUNNING) {
        pa_threaded_mainloop_wait(m_mainloop);
    }
    m_draining = false;
    m_api->time_restart(m_drainTimer, nullptr);
    // After a timeout the drain is still running on the server, so it is cancelled before the
    // operation is released.
    if (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) {
        pa_operation_cancel(operation);
    }
    pa_operation_unref(operation);
    return kSOk;
}

HResult PulseAudioOutput::Close() {
    if (OnLoopThread()) {
        StopLookingForServer();
        m_accepting = false;
        // Both lists are moved out before any done call: a done callback that writes, resets or
        // closes again finds the members already empty.
        std::deque<SampleBuffer *> dropped;
        dropped.swap(m_queue);
        m_queuedBytes = 0;
        m_frontOffset = 0;
        std::vector<SampleBuffer *> handBack;
        handBack.swap(m_handBack);
        // A done callback may close again: it finds nothing left.
        for (SampleBuffer *buffer : handBack) {
            m_done(buffer);
        }
        for (SampleBuffer *buffer : dropped) {
            m_done(buffer);
        }
        DisconnectLocked();
        m_isOpen.store(false);
        pa_threaded_mainloop_signal(m_mainloop, 0); // a Reset or Close may wait for m_handBack
        return kSOk;
    }
    std::lock_guard control(m_control);
    CloseLocked();
    return kSOk;
}

HResult PulseAudioOutput::SetVolume(std::uint32_t leftRightWord) {
    // Stored before the lock: even when no stream is ready, the next CreateStreamLocked reads this
    // value through FillVolume.
    m_volumeWord.store(leftRightWord);
    LoopLock lock(m_mainloop, OnLoopThread());
    ApplyVolume();
    return kSOk;
}

HResult PulseAudioOutput::SetGain(double gain) {
    // The gain itself needs no loop lock here; only the server's buffer size does.
    m_gain.SetTarget(gain);
    LoopLock lock(m_mainloop, OnLoopThread());
    FitServerBuffer();
    return kSOk;
}

void PulseAudioOutput::FillVolume(pa_cvolume *volume) const {
    // The low 16 bits are the left or only channel and the high 16 bits are the right, each scaled
    // linearly, so 0xFFFF is full level and 0 is silence. Every channel is first set to the left
    // value, and only a stereo stream takes the right value for its second channel.
    const std::uint32_t word = m_volumeWord.load();
    const auto channel = [](std::uint32_t part) {
        return pa_sw_volume_from_linear(static_cast<double>(part & 0xFFFFu) / 65535.0);
    };
    const auto channels =
        static_cast<unsigned>(std::clamp(m_format.channels, 1, static_cast<int>(PA_CHANNELS_MAX)));
    pa_cvolume_set(volume, channels, channel(word));
    if (channels == 2) {
        volume->values[1] = channel(word >> 16);
    }
}

void PulseAudioOutput::ApplyVolume() {
    if (m_context == nullptr || m_stream == nullptr || pa_stream_get_state(m_stream) != PA_STREAM_READY) {
        return; // the next stream starts at the stored volume
    }
    pa_cvolume volume;
    FillVolume(&volume);
    // The change goes to the stream's sink input on the server, so it takes effect without any
    // rewrite of the samples already held.
    if (pa_operation *operation = pa_context_set_sink_input_volume(m_context, pa_stream_get_index(m_stream),
                                                                   &volume, nullptr, nullptr)) {
        pa_operation_unref(operation);
    }
}

void PulseAudioOutput::ArmTimer(pa_time_event *timer, int milliseconds) {
    // libpulse time events take an absolute wall-clock time, so the delay is added to the current
    // time.
    timeval when{};
    pa_gettimeofday(&when);
    pa_timeval_add(&when, static_cast<pa_usec_t>(milliseconds) * PA_USEC_PER_MSEC);
    m_api->time_restart(timer, &when);
}

// Loop thread. Gives the server as much of the queue as it asks for, in whole frames.
void PulseAudioOutput::Feed() {
    if (m_stream == nullptr || pa_stream_get_state(m_stream) != PA_STREAM_READY || m_queue.empty()) {
        return;
    }
    // While holding the first sound, the hold timer is armed for the moment the rule names, and
    // Feed returns without writing.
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
        // The refill may also resume early, once enough is queued; each Write re-enables Feed to
        // check this.
        if (!m_refillRule.MayResume(now, m_queuedBytes)) {
            // Looked at again with each write, and at the latest when the refill gives up.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_refillRule.GiveUpAt() - now);
            // The extra millisecond makes the timer fire after GiveUpAt rather than on it, so
            // MayResume then lets sound go.
            ArmTimer(m_holdTimer, static_cast<int>(left.count()) + 1);
            return;
        }
        m_refilling = false;
        m_api->time_restart(m_holdTimer, nullptr);
        Flow(true);
    }
    std::vector<SampleBuffer *> done;
    for (;;) {
        // libpulse returns (size_t)-1 on error. Otherwise the room is what the server will take
        // now.
        const std::size_t room = pa_stream_writable_size(m_stream);
        if (room == static_cast<std::size_t>(-1)) {
            break;
        }
        // Worked example: room 20000, queued 4099, 4-byte frames. want becomes 4099 and then 4096,
        // and 3 bytes stay queued until more arrive to complete the frame. kWriteMaxBytes caps
        // each pass, and the loop repeats while the server has room.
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
        // libpulse may offer a different size than asked for, so the size is capped again and kept
        // to whole frames.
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
            // A pass may finish several small buffers, or take part of one and record how far it
            // got in m_frontOffset.
            std::memcpy(static_cast<char *>(target) + copied, front->data.constData() + m_frontOffset, part);
            copied += part;
            m_frontOffset += part;
            if (m_frontOffset >= static_cast<std::size_t>(front->data.size())) {
                // Finished buffers are collected and returned only after the loop. A done callback
                // may write or close, which would change m_queue and m_stream during the copy.
                done.push_back(front);
                m_queue.pop_front();
                m_frontOffset = 0;
            }
        }
        m_queuedBytes -= size;
        // The gain is applied to the copy in the server's memory, never to the caller's buffer.
        m_gain.Apply(static_cast<std::int16_t *>(target), size / sizeof(std::int16_t), m_format.channels,
                     m_format.sampleRate);
        TapWritten(target, size);
        if (pa_stream_write(m_stream, target, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
            break;
        }
        m_wrote = true;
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
    // A failed query keeps the last latency, and a negative latency counts as 0.
    pa_usec_t latency = 0;
    int negative = 0;
    if (pa_stream_get_latency(m_stream, &latency, &negative) == 0) {
        m_tapLatencyUs = negative != 0 ? 0 : latency;
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Worked example: written at steady time T ns with 250000 us of latency, the samples are
    // tagged as heard at T + 250000000 ns. ReadHeard looks them up by that time.
    const std::int64_t heardAt = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() +
                                 static_cast<std::int64_t>(m_tapLatencyUs) * 1000;
    m_tap.Write(std::span(static_cast<const std::int16_t *>(pcm), bytes / sizeof(std::int16_t)), heardAt);
}

int PulseAudioOutput::ReadHeard(std::int64_t atNs, std::span<float> out) const {
    return m_tap.Read(atNs, out);
}

// Loop thread: the done calls for what Reset, Close or a lost server dropped.
void PulseAudioOutput::HandBack() {
    // Swapped out first, because a done call may add to m_handBack again.
    std::vector<SampleBuffer *> dropped;
    dropped.swap(m_handBack);
    for (SampleBuffer *buffer : dropped) {
        m_done(buffer);
    }
    // Wakes a Reset or CloseLocked waiting for m_handBack to empty.
    pa_threaded_mainloop_signal(m_mainloop, 0);
}

void PulseAudioOutput::OnWriteRequest(pa_stream *, std::size_t, void *self) {
    // Fed from our own event: a done callback may then close the stream safely.
    Self(self)->m_api->defer_enable(Self(self)->m_feedEvent, 1);
}

void PulseAudioOutput::OnUnderflow(pa_stream *, void *self) {
    PulseAudioOutput *output = Self(self);
    // Only a stream that has already had sound counts as run dry; an underflow before the first
    // write, or during a hold, starts nothing new.
    if (output->m_wrote && !output->m_refilling && !output->m_starting) {
        output->m_refilling = true; // ran dry: gather a margin before resuming
        output->m_refillRule.Restart(std::chrono::steady_clock::now(),
                                     pa_bytes_per_second(pa_stream_get_sample_spec(output->m_stream)));
        output->Flow(false);
    }
}

void PulseAudioOutput::OnFeedEvent(pa_mainloop_api *api, pa_defer_event *event, void *self) {
    // Disabled before Feed, so one enable gives one run, and a Write made during Feed's done calls
    // enables another.
    api->defer_enable(event, 0);
    Self(self)->Feed();
}

void PulseAudioOutput::OnHandBackEvent(pa_mainloop_api *api, pa_defer_event *event, void *self) {
    api->defer_enable(event, 0);
    Self(self)->HandBack();
}

void PulseAudioOutput::OnHoldTimer(pa_mainloop_api *api, pa_time_event *event, const timeval *, void *self) {
    // Disarms the one-shot timer, then lets Feed re-check the hold rules.
    api->time_restart(event, nullptr);
    api->defer_enable(Self(self)->m_feedEvent, 1);
}

void PulseAudioOutput::OnDrainTimer(pa_mainloop_api *api, pa_time_event *event, const timeval *, void *self) {
    api->time_restart(event, nullptr);
    // Ends a Drain's wait even if the server never confirms.
    Self(self)->m_draining = false;
    pa_threaded_mainloop_signal(Self(self)->m_mainloop, 0);
}

void PulseAudioOutput::OnConnectArmEvent(pa_mainloop_api *api, pa_defer_event *event, void *self) {
    api->defer_enable(event, 0);
    // libpulse's events are armed from the loop thread, so Open only enables this event. Its
    // deadline lasts as long as m_connectDeadline.
    Self(self)->ArmTimer(Self(self)->m_connectTimer, kConnectMaxMs);
}

// Only wakes a waiting Open, which compares the time with its deadline itself.
void PulseAudioOutput::OnConnectTimer(pa_mainloop_api *api, pa_time_event *event, const timeval *,
                                      void *self) {
    api->time_restart(event, nullptr);
    pa_threaded_mainloop_signal(Self(self)->m_mainloop, 0);
}

void PulseAudioOutput::OnDrained(pa_stream *, int, void *self) {
    // The success flag is not looked at: either way, Drain stops waiting.
    Self(self)->m_draining = false;
    pa_threaded_mainloop_signal(Self(self)->m_mainloop, 0);
}

} // namespace quarvel
