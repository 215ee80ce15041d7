/*
 * Does a recording's disk work on its own thread, so callers only queue jobs. Open, Append and
 * Close put jobs on a queue bounded by maxQueuedBytes, and return false when it is full. Run takes
 * the jobs one at a time, and Do writes a new file under the station's incomplete/ folder. Close
 * moves a kept file to the station folder, deletes a discarded one, or leaves an incomplete one
 * and prunes that folder. Abandon bumps an epoch, so the thread closes its file as written and
 * drops what was queued.
 */
#include "player/stream/RecordingWriter.h"

#include "player/stream/RecordingNames.h"
#include "player/stream/RecordingTexts.h"
#include "player/stream/ThreadReaper.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <variant>

namespace quarvel {

namespace {

using Clock = std::chrono::steady_clock;

struct OpenJob {
    QString stationFolder;
    QString base;
    QString extension;
    QByteArray head;
};
struct AppendJob {
    QByteArray bytes;
};
struct CloseJob {
    recording::Disposition disposition;
};
using Job = std::variant<OpenJob, AppendJob, CloseJob>;

// Only bytes count toward the queue limit: an Append's bytes and an Open's head, while a Close
// counts zero.
std::int64_t SizeOf(const Job &job) {
    if (const auto *append = std::get_if<AppendJob>(&job)) {
        return append->bytes.size();
    }
    if (const auto *open = std::get_if<OpenJob>(&job)) {
        return open->head.size();
    }
    return 0;
}

constexpr char kIncompleteFolder[] = "incomplete";

} // namespace

// The thread keeps its own shared reference, so State lives as long as Run does.
struct RecordingWriter::State {
    FailureHandler onFailure; // immutable
    Disk disk;                // immutable

    // Guarded by mutex.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    std::int64_t queuedBytes = 0;
    bool quit = false;
    // Bumped by Abandon: the writer drops its file and whatever it took before.
    std::uint64_t epoch = 0;
    QString lastPath;

    std::atomic<bool> failed{false};
    std::atomic<std::int64_t> busySince{0}; // steady clock, ns; 0: idle

    // Writer thread only.
    std::uint64_t workingEpoch = 0; // the epoch the job under way was queued in
    std::uint64_t fileEpoch = 0;    // the epoch the open file was opened in
    QFile file;
    QString stationFolder;
    QString base;
    QString extension;
    bool skipping = false; // a failure: nothing until the next Open

    void Run();
    void Do(Job &job);
    void Fail(const QString &message);
    void Finish(recording::Disposition disposition);
    void PruneIncomplete(const QDir &incomplete) const;
};

void RecordingWriter::State::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        // The file is abandoned when Abandon or Fail has ended the epoch it was opened in.
        const auto abandoned = [&] { return file.isOpen() && fileEpoch != epoch; };
        wake.wait(lock, [&] { return quit || !jobs.empty() || abandoned(); });
        // The file is closed outside the lock, so callers queueing jobs do not wait on the disk.
        if (abandoned()) {
            lock.unlock();
            file.close(); // the file stays where it is, as written
            lock.lock();
            continue;
        }
        // This point is reached only with quit set and the queue empty, so jobs queued before
        // destruction still run.
        if (jobs.empty()) {
            break;
        }
        Job job = std::move(jobs.front());
        jobs.pop_front();
        queuedBytes -= SizeOf(job);
        // Abandon clears the queue whenever it bumps the epoch, so any job still queued belongs to
        // the current epoch.
        workingEpoch = epoch;
        lock.unlock();
        // The value is in steady-clock ticks; BusyFor reads it from another thread to notice a
        // write that hangs.
        busySince.store(Clock::now().time_since_epoch().count());
        Do(job);
        busySince.store(0);
        lock.lock();
    }
    if (file.isOpen()) {
        file.close();
    }
}

void RecordingWriter::State::Do(Job &job) {
    if (auto *open = std::get_if<OpenJob>(&job)) {
        // A file still open, for example one that never got a Close, is closed before the next one
        // opens.
        if (file.isOpen()) {
            file.close();
        }
        skipping = false;
        fileEpoch = workingEpoch;
        stationFolder = open->stationFolder;
        base = open->base;
        extension = open->extension;
        // Files are written under incomplete/ and leave it only when Finish keeps them.
        const QDir incomplete(QDir(stationFolder).filePath(QLatin1String(kIncompleteFolder)));
        if (!QDir().mkpath(incomplete.path())) {
            Fail(texts::kRecordingWriteFailed.Translated().arg(incomplete.path(),
                                                               QString::fromLocal8Bit(std::strerror(errno))));
            return;
        }
        // UniqueFileName returns an empty name after its tries run out, and the check below treats
        // that as a failure.
        const QString name = recording::UniqueFileName(
            base, extension, [&](const QString &candidate) { return incomplete.exists(candidate); });
        // NewOnly refuses an existing file, so a name taken after UniqueFileName looked fails
        // instead of being overwritten.
        file.setFileName(incomplete.filePath(name));
        // Unbuffered: what Append hands over is the system's at once, so a killed player loses
        // nothing it had written.
        if (name.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            Fail(texts::kRecordingWriteFailed.Translated().arg(file.fileName(), file.errorString()));
            return;
        }
        if (!open->head.isEmpty()) {
            // The head goes through the Append path, so a failed head write is reported like any
            // other write.
            AppendJob head{open->head};
            Job headJob = std::move(head);
            Do(headJob);
        }
        return;
    }
    // After a failure, Appends and Closes do nothing until the next Open.
    if (skipping || !file.isOpen()) {
        return;
    }
    if (auto *append = std::get_if<AppendJob>(&job)) {
        // errno is cleared so that ENOSPC counts only if this write set it. A Disk write function,
        // when given, replaces QFile::write.
        errno = 0;
        const qint64 written = disk.write ? disk.write(file, append->bytes) : file.write(append->bytes);
        if (written != append->bytes.size()) {
            const bool full = errno == ENOSPC || file.error() == QFileDevice::ResourceError;
            Fail(full ? texts::kRecordingDiskFull.Translated()
                      : texts::kRecordingWriteFailed.Translated().arg(file.fileName(), file.errorString()));
        }
        return;
    }
    Finish(std::get<CloseJob>(job).disposition);
}

void RecordingWriter::State::Finish(recording::Disposition disposition) {
    // The file name stays set after close, and PruneIncomplete uses it to spare this file.
    const QString written = file.fileName();
    file.close();
    QString path = written;
    const QDir incomplete = QFileInfo(written).dir();
    if (disposition == recording::Disposition::Discard) {
        QFile::remove(written);
        path.clear();
    } else if (disposition == recording::Disposition::Keep) {
        const QDir folder(stationFolder);
        // The kept name is found anew in the station folder; when there is no free name or the
        // rename fails, path stays the incomplete/ one.
        const QString name = recording::UniqueFileName(
            base, extension, [&](const QString &candidate) { return folder.exists(candidate); });
        // rename() would replace a file that appeared meanwhile; QFile::rename never does.
        if (!name.isEmpty() && QFile::rename(written, folder.filePath(name))) {
            path = folder.filePath(name);
        }
    } else {
        PruneIncomplete(incomplete);
    }
    // After a discard, lastPath is empty.
    std::lock_guard lock(mutex);
    lastPath = path;
}

void RecordingWriter::State::PruneIncomplete(const QDir &incomplete) const {
    // Newest first. Files that ended within one tick of the file clock (a writer catching up after
    // several quick reconnects) have the same time: their titles decide, so the choice is stable.
    QFileInfoList files = incomplete.entryInfoList(QDir::Files, QDir::Unsorted);
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime at = a.lastModified();
        const QDateTime bt = b.lastModified();
        return at != bt ? at > bt : a.fileName() > b.fileName();
    });
    // Example: with 12 files, the 10 newest stay and the files at indexes 10 and 11 are removed,
    // except the file just closed.
    for (qsizetype i = recording::kIncompleteKept; i < files.size(); ++i) {
        if (files.at(i).absoluteFilePath() != QFileInfo(file.fileName()).absoluteFilePath()) {
            QFile::remove(files.at(i).absoluteFilePath());
        }
    }
}

void RecordingWriter::State::Fail(const QString &message) {
    if (file.isOpen()) {
        file.close();
    }
    // skipping stays set until the next Open.
    skipping = true;
    {
        std::lock_guard lock(mutex);
        if (epoch != workingEpoch) {
            return; // the recording was abandoned meanwhile: nobody waits for this news
        }
        // Dropping the queue and setting failed lets CheckWriter see the failure; the handler then
        // runs outside the lock.
        ++epoch;
        jobs.clear();
        queuedBytes = 0;
        failed.store(true);
    }
    if (onFailure) {
        onFailure(message);
    }
}

RecordingWriter::RecordingWriter(FailureHandler onFailure)
    : RecordingWriter(std::move(onFailure), Disk{}) {}

RecordingWriter::RecordingWriter(FailureHandler onFailure, Disk disk)
    : m_maxWriteTime(disk.maxWriteTime)
    , m_state(std::make_shared<State>())
    , m_reaper(std::make_unique<ThreadReaper>()) {
    m_state->onFailure = std::move(onFailure);
    m_state->disk = std::move(disk);
    // The thread runs Run with its own reference to State.
    m_reaper->Start([state = m_state] { state->Run(); });
}

RecordingWriter::~RecordingWriter() {
    {
        std::lock_guard lock(m_state->mutex);
        // Run finishes every queued job before it exits and closes the file.
        m_state->quit = true;
    }
    m_state->wake.notify_all();
}

namespace {

bool Queue(RecordingWriter::State &state, Job job) {
    {
        std::lock_guard lock(state.mutex);
        const std::int64_t size = SizeOf(job);
        // An Append that would take the queue past maxQueuedBytes is refused whole, and nothing of
        // it is queued.
        if (state.queuedBytes + size > state.disk.maxQueuedBytes) {
            return false;
        }
        state.queuedBytes += size;
        state.jobs.push_back(std::move(job));
    }
    state.wake.notify_one();
    return true;
}

} // namespace

bool RecordingWriter::Open(const QString &stationFolder, const QString &base, const QString &extension,
                           const QByteArray &head) {
    return Queue(*m_state, OpenJob{stationFolder, base, extension, head});
}

bool RecordingWriter::Append(const QByteArray &bytes) {
    return Queue(*m_state, AppendJob{bytes});
}

bool RecordingWriter::Close(recording::Disposition disposition) {
    return Queue(*m_state, CloseJob{disposition});
}

// The epoch bump wakes Run to close an open file, and makes a failure in a job already under way
// silent. Clearing failed lets the next recording begin clear.
void RecordingWriter::Abandon() {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->jobs.clear();
        m_state->queuedBytes = 0;
        ++m_state->epoch;
        m_state->failed.store(false);
    }
    m_state->wake.notify_one();
}

bool RecordingWriter::Failed() const {
    return m_state->failed.load();
}

// Example: a job begun 3 s ago gives 3000 ms; an idle writer gives 0.
std::chrono::milliseconds RecordingWriter::BusyFor() const {
    const std::int64_t since = m_state->busySince.load();
    if (since == 0) {
        return std::chrono::milliseconds(0);
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch() -
                                                                 Clock::duration(since));
}

QString RecordingWriter::LastPath() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->lastPath;
}

} // namespace quarvel
