#pragma once

// Writes a recording's files on a thread of its own, so that playback never waits for the disk.
// The reader's thread queues what to write; the queue is bounded, and a disk that does not keep
// up (the queue full, or one write taking more than kMaxWriteTime) or a write that fails ends the
// recording: the writer drops what is still queued and closes the file where it is, which leaves
// it playable up to its last whole frame.
//
// A file is written inside `incomplete/` of its station's folder and moved out once it is judged
// complete, so a killed player leaves the file it wrote among the incomplete ones.
//
// Threads: the queueing calls and Abandon are made on one thread (the recorder's, under its
// lock); the writer's thread is its own, run by a ThreadReaper so that a disk stuck for good
// never holds up the player, not even at exit. They share only State (its lock and atomics).

#include "player/stream/RecordingRules.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace quarvel {

class ThreadReaper;

class RecordingWriter {
public:
    // Writer thread: the recording ended because of the disk; the text says why.
    using FailureHandler = std::function<void(const QString &message)>;

    static constexpr std::int64_t kMaxQueuedBytes = std::int64_t{24} * 1024 * 1024;
    static constexpr std::chrono::milliseconds kMaxWriteTime{1000};

    // The disk as the writer sees it; tests put a slow one in its place.
    struct Disk {
        // Writes to the open file (writer thread); empty: QFile::write.
        std::function<qint64(QFile &file, const QByteArray &bytes)> write;
        std::int64_t maxQueuedBytes = kMaxQueuedBytes;
        std::chrono::milliseconds maxWriteTime = kMaxWriteTime;
    };

    explicit RecordingWriter(FailureHandler onFailure);
    RecordingWriter(FailureHandler onFailure, Disk disk);
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter &) = delete;
    RecordingWriter &operator=(const RecordingWriter &) = delete;

    // A new file in `stationFolder`/incomplete/, named `<base>.<extension>` (or with " (n)"),
    // starting with `head`. False: the queue is full.
    bool Open(const QString &stationFolder, const QString &base, const QString &extension,
              const QByteArray &head);
    bool Append(const QByteArray &bytes);
    // Ends the open file: kept (moved to the station's folder), left in incomplete/ (the oldest
    // beyond kIncompleteKept removed) or discarded.
    bool Close(recording::Disposition disposition);
    // Drops what is queued; the file being written is closed where it stands. A new Open after
    // it starts afresh.
    void Abandon();

    // Any thread: the last recording ended by a failure the handler was told of.
    bool Failed() const;
    // Any thread: how long the write under way has taken (zero when idle).
    std::chrono::milliseconds BusyFor() const;
    // A write that takes longer means a disk that does not keep up.
    std::chrono::milliseconds MaxWriteTime() const { return m_maxWriteTime; }
    // Any thread: the path of the last file closed (tests and the user's note).
    QString LastPath() const;

    struct State;

private:
    std::chrono::milliseconds m_maxWriteTime;
    std::shared_ptr<State> m_state;
    std::unique_ptr<ThreadReaper> m_reaper;
};

} // namespace quarvel
