#pragma once

// The sound device the stream player writes to: open with a PCM format, write sample buffers,
// get each buffer back once the device has taken all of it, reset, close, volume.

#include "player/stream/StreamCodes.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <span>

namespace quarvel {

// Interleaved signed 16-bit PCM.
struct PcmFormat {
    int sampleRate = 0;
    int channels = 0;
    friend bool operator==(const PcmFormat &, const PcmFormat &) = default;
};

// One decoded sample as written to the device. Immutable once written.
struct SampleBuffer {
    QByteArray data;
    std::uint32_t time = 0; // low 32 bits of the presentation time, 100 ns units
};

class AudioOutput {
public:
    // Called on the output's own thread for every buffer the output hands back, whether played
    // or dropped by Reset/Close. The receiver owns the buffer again from then on.
    using DoneCallback = std::function<void(SampleBuffer *)>;
    // Called on the output's own thread with false when the sound server went away while the
    // device was open (the output keeps taking buffers and looks for the server again) and with
    // true once sound goes to a server again.
    using ServerCallback = std::function<void(bool present)>;
    // Called on the output's own thread when sound starts reaching the listener (true) and when
    // it stops because the queue ran dry or was dropped (false).
    using FlowCallback = std::function<void(bool sounding)>;

    virtual ~AudioOutput() = default;

    // Any thread but the output thread. Opens the device for this format; 0 or a failure code.
    // The output's thread exists from here until Close.
    virtual HResult Open(const PcmFormat &format, DoneCallback done) = 0;
    // Any thread. Queues the buffer (no ownership taken until it comes back through done).
    virtual HResult Write(SampleBuffer *buffer) = 0;
    // Any thread. Drops everything queued; each dropped buffer comes back through done.
    virtual HResult Reset() = 0;
    // Any thread but the output thread: waits, a second at most, until the device has played what
    // it has taken, so that closing it after the last buffer does not cut the end. On the output
    // thread, which must never wait, it only sets the device playing what it holds.
    virtual HResult Drain() = 0;
    // Any thread, the output thread included. Hands back what is still queued, then closes; no
    // done call follows it.
    virtual HResult Close() = 0;
    // Any thread. Both channels' 16-bit words (low = left, high = right); kept for later opens.
    virtual HResult SetVolume(std::uint32_t leftRightWord) = 0;
    // Any thread. A level 0..1 on top of the volume (a fade); it reaches the sound within a
    // fraction of a second, whatever is queued. Kept for later opens.
    virtual HResult SetGain(double gain) = 0;
    virtual bool IsOpen() const = 0;
    // Before the first Open. An output that cannot lose its server never calls it.
    virtual void SetServerCallback(ServerCallback /*callback*/) {}
    // Any thread. What plays is live (a radio stream): while no server takes it, late sound is
    // worth nothing and only the newest is kept. Otherwise (a file) everything written is kept
    // and the writer waits, so that the file goes on where it was.
    virtual void SetLiveSource(bool /*live*/) {}
    // Before the first Open. An output that cannot tell (ReportsFlow false) never calls it.
    virtual void SetFlowCallback(FlowCallback /*flow*/) {}
    virtual bool ReportsFlow() const { return false; }
    // Any thread: sound held back (a first start, a refill) plays now, as the stream has ended.
    virtual HResult PlayHeld() { return kSOk; }
    // Any thread. The mono samples ending with the one the listener hears at atNs (steady clock,
    // nanoseconds); the sample rate, or 0 when nothing is heard then (see SoundTap). An output
    // that cannot tell gives 0.
    virtual int ReadHeard(std::int64_t /*atNs*/, std::span<float> /*out*/) const { return 0; }
};

} // namespace quarvel
