#pragma once

// AudioOutput over Qt Multimedia's QAudioSink (PulseAudio underneath), in push mode. A QThread
// of its own owns the sink: written buffers wait in a queue, the thread feeds the sink as it has
// room, and a buffer is done once the sink has taken all of its bytes.

#include "player/stream/AudioOutput.h"

#include <QThread>

#include <atomic>
#include <deque>
#include <mutex>

namespace quarvel {

class QtAudioOutput final : public AudioOutput {
public:
    // About 300 ms in the sink: less costs wake-ups, more delays the first sound.
    static constexpr int kSinkBufferMs = 300;
    // After the sink ran dry, sound resumes once this much is queued (or the oldest waited
    // kRefillMaxWaitMs): a stream that arrives in large pieces, such as live ASF, would
    // otherwise stutter at every piece. The first sound does not wait.
    static constexpr int kRefillMs = 1000;
    static constexpr int kRefillMaxWaitMs = 1500;

    QtAudioOutput();
    ~QtAudioOutput() override;
    QtAudioOutput(const QtAudioOutput &) = delete;
    QtAudioOutput &operator=(const QtAudioOutput &) = delete;

    HResult Open(const PcmFormat &format, DoneCallback done) override;
    HResult Write(SampleBuffer *buffer) override;
    HResult Reset() override;
    HResult Drain() override;
    HResult Close() override;
    HResult SetVolume(std::uint32_t leftRightWord) override;
    bool IsOpen() const override { return m_isOpen.load(); }

    class Worker; // lives on the output thread

private:
    bool OnOutputThread() const { return QThread::currentThread() == m_thread.load(); }
    void TearDownThread(); // not on the output thread; m_control held

    std::mutex m_control;                     // serialises Open/Reset/Close from other threads
    std::atomic<QThread *> m_thread{nullptr}; // written under m_control
    std::atomic<Worker *> m_worker{nullptr};  // written under m_control
    std::atomic<bool> m_isOpen{false};
    std::atomic<std::uint32_t> m_volumeWord{0xFFFFFFFFu};

    friend class Worker;
    // Guarded by m_queueMutex: buffers written and not yet taken whole by the sink.
    std::mutex m_queueMutex;
    std::deque<SampleBuffer *> m_queue;
    qsizetype m_frontOffset = 0;
    qsizetype m_queuedBytes = 0; // not yet written to the sink
    bool m_accepting = false;
    bool m_feedPosted = false;
    DoneCallback m_done; // written by Open before the thread runs; called on the output thread
};

} // namespace quarvel
