#pragma once

// Plays the built-in alarm sound (AlarmTone) through an AudioOutput of its own, the same kind the
// stream player writes to. A thread of its own keeps a little over a second of the sound queued;
// Stop drops what is queued, so the sound ends at once.
//
// Threads: Start, Stop, SetGain and SetVolume on the owner's thread; the writer thread and the
// output's thread touch only the members marked "shared".

#include "player/stream/AudioOutput.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace quarvel {

class AlarmTonePlayer {
public:
    static constexpr int kBufferMs = 100;
    // Queued ahead: enough that the output starts the sound at once and never runs dry.
    static constexpr int kBuffersAhead = 16;

    explicit AlarmTonePlayer(std::unique_ptr<AudioOutput> output);
    ~AlarmTonePlayer();
    AlarmTonePlayer(const AlarmTonePlayer &) = delete;
    AlarmTonePlayer &operator=(const AlarmTonePlayer &) = delete;

    void Start();
    void Stop();
    bool IsPlaying() const { return m_writer.joinable(); }
    void SetGain(double gain) { m_output->SetGain(gain); }
    void SetVolume(std::uint32_t leftRightWord) { m_output->SetVolume(leftRightWord); }

private:
    void Write();
    void OnDone(SampleBuffer *buffer);

    const std::unique_ptr<AudioOutput> m_output; // immutable pointer; the output is thread-safe
    std::thread m_writer;

    // Shared, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_quit = false;
    int m_outstanding = 0;
};

} // namespace quarvel
