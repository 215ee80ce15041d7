#pragma once

// The channel of an address FfmpegReader opened. Internal to the reader's sources.

#include "player/stream/FfmpegReader.h"

#include <QMap>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace quarvel {

// One opened address, shared by the owner and the address's thread (which may outlive the
// FfmpegReader when stuck). The owner's calls and the thread meet here.
class FfmpegReader::Channel {
public:
    enum class Command { Start, Stop, Close };

    explicit Channel(std::shared_ptr<ReaderCallback> callback)
        : m_callback(std::move(callback)) {}

    void Run(QString address);          // the address's thread
    bool NextCommand(Command *command); // the address's thread; false when the session must end
    void Report(ReaderStatus status, HResult result);
    HResult Deliver(int output, std::int64_t time, std::int64_t duration, const QByteArray &pcm);
    void AnnounceFormat(int output, const PcmFormat &format);
    void AnnounceTitle(const QString &title);
    void Tap(const StreamData &data);
    bool OnItsThread() const { return std::this_thread::get_id() == m_threadId.load(); }
    HResult Start();
    HResult Stop();
    HResult Close();
    // Closed, once, by whichever comes first: the thread ending its session, or the watch that
    // Close starts (ReportClosedAfter), which reports it for a thread stuck where no abort reaches.
    void ReportClosed();
    void ReportClosedAfter(std::chrono::milliseconds grace);
    // The thread ends as soon as it can, with no more reports: none at all with closedToo (the
    // callback is going away), else none but the Closed of a stream already closed.
    void Abandon(bool closedToo);

    // Guarded by m_mutex.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Command> m_commands;
    bool m_active = true;         // Close has not been called
    bool m_closeReported = false; // with m_closed: Closed has been reported (or silenced)
    std::condition_variable m_closed;
    QMap<QString, QString> m_attributes;
    std::vector<OutputProps> m_outputs;

    // Set by Stop/Close on any thread, read by FFmpeg's interrupt callback.
    std::atomic<bool> m_abort{false};
    const std::shared_ptr<ReaderCallback> m_callback; // shared: the thread may outlive its owner
    // Held while a report is made: once Close or Abandon has set m_silent under it, no report is
    // under way and none follows. Recursive: a callback may close the reader from its own report.
    std::recursive_mutex m_reportMutex;
    std::atomic<bool> m_silent{false};
    std::atomic<std::thread::id> m_threadId{};
};

} // namespace quarvel
