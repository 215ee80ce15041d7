#pragma once

// AudioOutput straight on libpulse's asynchronous API. Every Open connects a new context, so a
// sound server that was absent or restarted is found again by the next Open (Qt Multimedia keeps
// one connection per process and never makes another). A server lost while the device is open is
// looked for again on a short back-off (PulseAudioOutputServer.cpp): meanwhile the output takes
// every write and keeps only the newest second, so a live stream runs on and is heard again, from
// where it is then, as soon as a server answers.
//
// Threads: one pa_threaded_mainloop per output, created with it and running from the first Open
// until destruction, is the output thread. It owns the context and the stream, feeds the stream
// when the server asks for data, and makes every done call. Every other thread touches the
// members marked "loop lock" only while holding the mainloop's lock (the loop thread holds it
// while it dispatches). Done calls are made on the loop thread with the lock held; a done
// callback may call back into the output, which then does its work directly.

#include "player/stream/AudioOutput.h"
#include "player/stream/GainStage.h"
#include "player/stream/RefillRule.h"
#include "player/stream/SoundStartRule.h"
#include "player/stream/SoundTap.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

struct pa_threaded_mainloop;
struct pa_mainloop_api;
struct pa_context;
struct pa_stream;
struct pa_defer_event;
struct pa_time_event;
struct pa_cvolume;
struct pa_buffer_attr;
struct timeval;

namespace quarvel {

class PulseAudioOutput final : public AudioOutput {
public:
    // About 300 ms in the server: less costs wake-ups, more delays the first sound.
    static constexpr int kServerBufferMs = 300;
    // The server starts playing once this much is in. The first sound of a stream is held back
    // here until SoundStartRule lets it go, so this only stops the server starting on a crumb.
    static constexpr int kStartMs = 50;
    // After the server ran dry, sound resumes once RefillRule's level is queued: a stream that
    // arrives in large pieces (live ASF) or below its rate would otherwise stutter at every piece.
    // Drain waits at most this long for the server to play what it holds.
    static constexpr int kDrainMaxMs = 1000;
    // A server that accepts the connection but does not answer fails Open after this long.
    static constexpr int kConnectMaxMs = 2000;
    // While the gain is below full (a fade), the server holds only this much: a return to full
    // level is heard after this plus the gain's glide, not after the whole usual buffer.
    static constexpr int kFadeBufferMs = 100;
    // A lost server is looked for after the first wait, each next wait doubled up to the last.
    static constexpr int kServerRetryFirstMs = 250;
    static constexpr int kServerRetryMaxMs = 2000;
    // What is kept of the stream while no server takes it; older buffers go back at once.
    static constexpr int kAwayKeepMs = 1000;
    // The most written to the server at once. libpulse puts each write in a slot of its shared
    // pool (64 KiB each, a new slot only when all earlier ones are held by the server) and a slot
    // stays resident as far as it was ever written: with writes of any size the pool crept up by
    // 30-50 KiB a minute towards 64 KiB for every slot the server once held (0.2 to 0.8 MB in a
    // soak); with small writes it stays at three pages a slot (flat at 0.3 MB).
    static constexpr std::size_t kWriteMaxBytes = 8192;

    PulseAudioOutput();
    ~PulseAudioOutput() override;
    PulseAudioOutput(const PulseAudioOutput &) = delete;
    PulseAudioOutput &operator=(const PulseAudioOutput &) = delete;

    HResult Open(const PcmFormat &format, DoneCallback done) override;
    HResult Write(SampleBuffer *buffer) override;
    HResult Reset() override;
    HResult Drain() override;
    HResult Close() override;
    HResult SetVolume(std::uint32_t leftRightWord) override;
    HResult SetGain(double gain) override;
    bool IsOpen() const override { return m_isOpen.load(); }
    void SetServerCallback(ServerCallback callback) override;
    void SetLiveSource(bool live) override { m_liveSource.store(live); }
    void SetFlowCallback(FlowCallback flow) override { m_flow = std::move(flow); }
    bool ReportsFlow() const override { return true; }
    HResult PlayHeld() override;
    int ReadHeard(std::int64_t atNs, std::span<float> out) const override;

private:
    static PulseAudioOutput *Self(void *self) { return static_cast<PulseAudioOutput *>(self); }
    bool OnLoopThread() const;
    // All below: loop lock held.
    bool ConnectLocked(const PcmFormat &format);
    bool CreateStreamLocked(); // a new stream on m_context in m_format, connecting
    void FitServerBuffer();    // the server's buffer for the gain's target
    void FillBufferAttr(pa_buffer_attr *attr, int serverMs) const;
    void DisconnectLocked();
    void CloseLocked(); // not on the loop thread; m_control held too
    void Feed();
    void HandBack();
    void ServerLost();
    // The lost server's return (PulseAudioOutputServer.cpp), on the loop thread.
    void StopLookingForServer();
    void TrimWhileAway();
    void LookForServer();
    void ContinueReturn();
    void ServerBack();
    void ApplyVolume();
    void FillVolume(pa_cvolume *volume) const;
    void ArmTimer(pa_time_event *timer, int milliseconds);
    void TapWritten(const void *pcm, std::size_t bytes);
    void Flow(bool sounding); // tells m_flow

    static void OnContextState(pa_context *context, void *self);
    static void OnStreamState(pa_stream *stream, void *self);
    static void OnWriteRequest(pa_stream *stream, std::size_t bytes, void *self);
    static void OnUnderflow(pa_stream *stream, void *self);
    static void OnFeedEvent(pa_mainloop_api *api, pa_defer_event *event, void *self);
    static void OnHandBackEvent(pa_mainloop_api *api, pa_defer_event *event, void *self);
    static void OnHoldTimer(pa_mainloop_api *api, pa_time_event *event, const timeval *, void *self);
    static void OnDrainTimer(pa_mainloop_api *api, pa_time_event *event, const timeval *, void *self);
    static void OnConnectArmEvent(pa_mainloop_api *api, pa_defer_event *event, void *self);
    static void OnConnectTimer(pa_mainloop_api *api, pa_time_event *event, const timeval *, void *self);
    static void OnDrained(pa_stream *stream, int success, void *self);
    static void OnLostEvent(pa_mainloop_api *api, pa_defer_event *event, void *self);
    static void OnRetryTimer(pa_mainloop_api *api, pa_time_event *event, const timeval *, void *self);

    std::mutex m_control;   // serialises Open/Reset/Drain/Close from other threads than the loop's
    bool m_started = false; // the loop thread runs; m_control

    // Immutable after construction.
    pa_threaded_mainloop *m_mainloop = nullptr;
    pa_mainloop_api *m_api = nullptr;
    pa_defer_event *m_feedEvent = nullptr;       // feeds the stream on the loop thread
    pa_defer_event *m_handBackEvent = nullptr;   // makes the done calls for m_handBack
    pa_time_event *m_holdTimer = nullptr;        // ends a start or a refill that waited enough
    pa_time_event *m_drainTimer = nullptr;       // ends a Drain that waited long enough
    pa_defer_event *m_connectArmEvent = nullptr; // arms m_connectTimer on the loop thread
    pa_time_event *m_connectTimer = nullptr;     // wakes an Open at its deadline
    pa_defer_event *m_lostEvent = nullptr;       // drops a lost connection outside its callbacks
    pa_time_event *m_retryTimer = nullptr;       // looks for a lost server again

    std::atomic<bool> m_isOpen{false};
    std::atomic<bool> m_liveSource{true}; // see SetLiveSource
    FlowCallback m_flow;                  // set before the first Open; called on the loop thread
    std::atomic<std::uint32_t> m_volumeWord{0xFFFFFFFFu};
    GainStage m_gain; // applied on the loop thread as the samples go to the server

    // Loop lock.
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    PcmFormat m_format;
    std::size_t m_frameBytes = 4;
    DoneCallback m_done;
    std::deque<SampleBuffer *> m_queue;     // written, not yet taken whole by the server
    std::size_t m_frontOffset = 0;          // bytes of the front buffer already taken
    std::size_t m_queuedBytes = 0;          // not yet taken by the server
    std::vector<SampleBuffer *> m_handBack; // dropped, waiting for their done call
    bool m_accepting = false;
    bool m_wrote = false;          // the server has had sound since the stream (re)started
    bool m_soundBack = false;      // the server came back: its first sound is reported as flow
    bool m_starting = false;       // holding the first sound back until m_startRule lets it go
    SoundStartRule m_startRule;    // fed with every write while m_starting
    std::size_t m_tracedBytes = 0; // written since the connection, for the open trace
    bool m_refilling = false;      // holding back until a margin is queued
    RefillRule m_refillRule;       // fed with every write while m_refilling
    bool m_draining = false;       // a Drain waits for the server
    std::chrono::steady_clock::time_point m_connectDeadline; // of the Open under way
    std::uint64_t m_tapLatencyUs = 0;                        // the server's last reported latency
    bool m_smallBuffer = false;                              // the stream was asked for kFadeBufferMs
    bool m_serverAway = false; // the server was lost while open; looking for it again
    int m_retryMs = kServerRetryFirstMs;
    ServerCallback m_serverCallback; // set before the first Open

    SoundTap m_tap; // its own lock; written on the loop thread, read by the sound view
};

} // namespace quarvel
