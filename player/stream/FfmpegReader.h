#pragma once

// MediaReader over FFmpeg. Each opened address gets a thread of its own that opens it, decodes
// the first audio stream to interleaved 16-bit PCM at the stream's rate (mono stays mono, more
// than two channels become stereo) and reports statuses and samples to the callback.
//
// Opening is tuned for live radio: the demuxer comes from the Content-Type where it can, the
// stream-info analysis is skipped, and the output format is taken from the first decoded frame,
// which is decoded before Opened is reported. Every blocking FFmpeg call watches an abort flag,
// so Stop and Close interrupt a stalled server at once.

#include "player/stream/MediaReader.h"

#include <QMap>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace quarvel {

class FfmpegReader final : public MediaReader {
public:
    FfmpegReader();
    ~FfmpegReader() override;
    FfmpegReader(const FfmpegReader &) = delete;
    FfmpegReader &operator=(const FfmpegReader &) = delete;

    HResult Open(const QString &address, ReaderCallback *callback) override;
    HResult Start() override;
    HResult Stop() override;
    HResult Close() override;
    HResult GetAttribute(const QString &name, QString *value) override;
    int OutputCount() const override;
    HResult GetOutputProps(int output, OutputProps *props) const override;

    struct Session; // the reader thread's FFmpeg state

private:
    enum class Command { Start, Stop, Close };

    void Run(QString address);
    bool NextCommand(Command *command); // reader thread; false when the session must end
    void Report(ReaderStatus status, HResult result);
    void JoinPrevious();

    // Guarded by m_mutex.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Command> m_commands;
    bool m_active = false; // a session exists and has not reported Closed
    QMap<QString, QString> m_attributes;
    std::vector<OutputProps> m_outputs;

    // Shared: set by Stop/Close on any thread, read by FFmpeg's interrupt callback.
    std::atomic<bool> m_abort{false};
    // Shared: the callback of the current session (owner thread writes before the thread starts).
    std::atomic<ReaderCallback *> m_callback{nullptr};
    std::atomic<bool> m_silent{false}; // set by the destructor: no more reports
    std::thread m_thread;              // owner thread
    std::atomic<std::thread::id> m_threadId{};
};

} // namespace quarvel
