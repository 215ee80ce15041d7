/*
 * Plays PCM through a QAudioSink that a Worker object owns on a QThread of its own. Write may be
 * called from any thread: it appends buffers to a queue under m_queueMutex and posts at most one
 * pending Feed to the worker. Feed copies as much of the queue into the sink's QIODevice as the
 * sink has room for, hands fully written buffers to m_done outside the lock, and re-arms a
 * single-shot timer while data is still queued. Open, Reset, Drain and Close run the worker's
 * methods through blocking queued calls under m_control, or directly when they are called on the
 * output thread. Open creates the thread, and the next Open, Close or the destructor stops it and
 * joins it.
 */
#include "player/stream/QtAudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTimer>

#include <vector>

namespace quarvel {

// Output thread only.
class QtAudioOutput::Worker final : public QObject {
public:
    explicit Worker(QtAudioOutput *owner)
        : m_owner(owner)
        , m_retry(new QTimer(this)) {
        // Single-shot, so the timer only runs while Feed leaves data queued: each such Feed
        // restarts it, and an empty queue leaves it idle.
        m_retry->setSingleShot(true);
        QObject::connect(m_retry, &QTimer::timeout, this, [this] { Feed(); });
    }

    HResult OpenSink(const PcmFormat &pcm) {
        QAudioFormat format;
        format.setSampleRate(pcm.sampleRate);
        format.setChannelCount(pcm.channels);
        format.setSampleFormat(QAudioFormat::Int16);
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        // A format with a zero or negative rate or channel count fails here, before any sink
        // exists.
        if (device.isNull() || pcm.sampleRate <= 0 || pcm.channels <= 0) {
            return kEFail;
        }
        m_sink = new QAudioSink(device, format, this);
        // A sound server that goes away fails the device: what it held comes back, and the next
        // write fails, which stops the stream.
        QObject::connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::StoppedState && m_io != nullptr && m_sink->error() != QAudio::NoError) {
                Drop(false);
            }
        });
        // Int16 samples take 2 bytes per channel, so stereo at 44100 Hz gives 4-byte frames and
        // 176400 bytes per second.
        m_frameBytes = pcm.channels * 2;
        m_bytesPerSecond = static_cast<qsizetype>(pcm.sampleRate) * m_frameBytes;
        m_refilling = false;
        m_wrote = false;
        // At 44100 Hz stereo this is 44100 * 4 * 300 / 1000 = 52920 bytes. Qt Multimedia applies
        // this size only when it is set before start().
        m_sink->setBufferSize(static_cast<qsizetype>(pcm.sampleRate) * m_frameBytes * kSinkBufferMs / 1000);
        ApplyVolume();
        m_io = m_sink->start();
        // On failure the sink is deleted and both pointers are nulled, so ApplyVolume, Feed and
        // PlayOut do nothing afterwards.
        if (m_io == nullptr || m_sink->error() != QAudio::NoError) {
            delete m_sink;
            m_sink = nullptr;
            m_io = nullptr;
            return kEFail;
        }
        // Wait for room for about a third of the sink's buffer between feeds.
        m_retry->setInterval(kSinkBufferMs / 3);
        return kSOk;
    }

    void ApplyVolume() {
        if (m_sink != nullptr) {
            // Only the low 16 bits are used: 0xFFFF gives full volume and 0x8000 gives about half.
            const std::uint32_t word = m_owner->m_volumeWord.load();
            m_sink->setVolume(static_cast<float>(word & 0xFFFFu) / 65535.0f);
        }
    }

    void Feed() {
        std::vector<SampleBuffer *> done;
        bool waiting = false;
        {
            std::lock_guard lock(m_owner->m_queueMutex);
            // The flag is cleared under the same lock that Write checks, so a Write after this
            // point either is seen by this pass or posts a new Feed.
            m_owner->m_feedPosted = false;
            if (m_io == nullptr) {
                return;
            }
            auto &queue = m_owner->m_queue;
            // An empty sink (all of its buffer free) counts as running dry only after something
            // was written, so the first sound does not wait for a margin.
            if (m_wrote && !m_refilling && m_sink->bytesFree() >= m_sink->bufferSize()) {
                m_refilling = true; // ran dry: gather a margin before resuming
                m_refillStart.start();
            }
            // At 176400 bytes per second, playback resumes once 176400 bytes are queued, or once
            // 1500 ms have passed since the refill began. An empty queue keeps holding.
            if (m_refilling && !queue.empty() &&
                (m_owner->m_queuedBytes >= m_bytesPerSecond * kRefillMs / 1000 ||
                 m_refillStart.hasExpired(kRefillMaxWaitMs))) {
                m_refilling = false;
            }
            while (!queue.empty() && !m_refilling) {
                qsizetype room = m_sink->bytesFree();
                // The room is rounded down to whole frames: 4099 free bytes with 4-byte frames
                // gives 4096.
                room -= room % m_frameBytes;
                if (room <= 0) {
                    break;
                }
                SampleBuffer *front = queue.front();
                const qsizetype left = front->data.size() - m_owner->m_frontOffset;
                const qint64 written =
                    m_io->write(front->data.constData() + m_owner->m_frontOffset, std::min(room, left));
                // A refused write ends this pass; the retry timer tries again later.
                if (written <= 0) {
                    break;
                }
                m_owner->m_frontOffset += written;
                m_owner->m_queuedBytes -= written;
                m_wrote = true;
                if (m_owner->m_frontOffset >= front->data.size()) {
                    done.push_back(front);
                    queue.pop_front();
                    m_owner->m_frontOffset = 0;
                }
            }
            waiting = !queue.empty();
        }
        // The callbacks run after the lock is released, so a callback that calls Write does not
        // block on m_queueMutex.
        for (SampleBuffer *buffer : done) {
            m_owner->m_done(buffer);
        }
        // m_io is checked again because a done callback on this thread may have called Reset or
        // Close, which run Drop or CloseSink here directly.
        if (waiting && m_io != nullptr && !m_retry->isActive()) {
            m_retry->start();
        }
    }

    // Hands every queued buffer back; with `restart` the sink keeps running without what it held.
    void Drop(bool restart) {
        std::deque<SampleBuffer *> dropped;
        {
            std::lock_guard lock(m_owner->m_queueMutex);
            // Swapping under the lock empties the queue at once; the buffers are handed back after
            // the lock is released.
            dropped.swap(m_owner->m_queue);
            m_owner->m_frontOffset = 0;
            m_owner->m_queuedBytes = 0;
            m_refilling = false;
            m_wrote = false;
            // Without a restart, Write returns kEFail from now on.
            if (!restart) {
                m_owner->m_accepting = false;
            }
        }
        m_retry->stop();
        if (m_sink != nullptr) {
            m_io = nullptr; // first: stop() reports its own state change
            m_sink->stop();
            // A restart starts a new push device with an empty sink.
            m_io = restart ? m_sink->start() : nullptr;
        }
        // If the sink cannot start again, writes are refused, as after a close.
        if (restart && m_io == nullptr) {
            std::lock_guard lock(m_owner->m_queueMutex);
            m_owner->m_accepting = false;
        }
        for (SampleBuffer *buffer : dropped) {
            m_owner->m_done(buffer);
        }
    }

    void PlayOut() {
        QElapsedTimer waited;
        waited.start();
        // Polls every 10 ms until the sink's buffer is empty, for at most 1000 ms. Buffers still
        // in the queue are not waited for.
        while (m_sink != nullptr && m_io != nullptr && m_sink->bytesFree() < m_sink->bufferSize() &&
               !waited.hasExpired(1000)) {
            QThread::msleep(10);
        }
    }

    void CloseSink() {
        // Drop runs first, so writes are refused and queued buffers are handed back before the
        // sink is deleted.
        Drop(false);
        delete m_sink;
        m_sink = nullptr;
        m_io = nullptr;
        m_owner->m_isOpen.store(false);
    }

private:
    QtAudioOutput *const m_owner;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_io = nullptr;
    int m_frameBytes = 4;
    qsizetype m_bytesPerSecond = 0;
    bool m_wrote = false;     // the sink has had sound since it (re)started
    bool m_refilling = false; // holding back until a margin is queued
    QElapsedTimer m_refillStart;
    QTimer *const m_retry; // child: moves to the output thread with the worker
};

QtAudioOutput::QtAudioOutput() = default;

QtAudioOutput::~QtAudioOutput() {
    // Takes m_control so that destruction cannot overlap an Open, Reset or Close made from another
    // thread.
    std::lock_guard control(m_control);
    TearDownThread();
}

void QtAudioOutput::TearDownThread() {
    QThread *thread = m_thread.load();
    Worker *worker = m_worker.load();
    if (thread == nullptr) {
        return;
    }
    // The sink is closed and the worker deleted on the output thread while this call blocks.
    // m_worker is cleared under m_queueMutex, so a concurrent Write either posts its Feed before
    // the deletion or finds no worker.
    QMetaObject::invokeMethod(
        worker,
        [this, worker] {
            worker->CloseSink();
            {
                std::lock_guard lock(m_queueMutex);
                m_worker.store(nullptr);
            }
            delete worker;
        },
        Qt::BlockingQueuedConnection);
    // The event loop is stopped and the thread is joined before it is deleted.
    thread->quit();
    thread->wait();
    m_thread.store(nullptr);
    delete thread;
}

HResult QtAudioOutput::Open(const PcmFormat &format, DoneCallback done) {
    if (OnOutputThread()) {
        // A blocking queued call to the output thread's own objects would wait for itself, so Open
        // is refused there.
        return kEUnexpected;
    }
    std::lock_guard control(m_control);
    // The old thread is torn down before m_done is replaced, so buffers still queued go back
    // through the previous callback.
    TearDownThread();
    m_done = std::move(done);
    auto *thread = new QThread;
    thread->setObjectName(QStringLiteral("audio output"));
    auto *worker = new Worker(this);
    worker->moveToThread(thread);
    thread->start();
    m_thread.store(thread);
    {
        std::lock_guard lock(m_queueMutex);
        m_worker.store(worker);
        // Writes are refused while the sink is being opened.
        m_accepting = false;
    }
    HResult result = kEFail;
    // result is captured by reference; the blocking call returns only after the lambda has run.
    QMetaObject::invokeMethod(
        worker, [worker, format, &result] { result = worker->OpenSink(format); },
        Qt::BlockingQueuedConnection);
    if (result != kSOk) {
        // On failure the thread is torn down again, leaving m_thread and m_worker null.
        TearDownThread();
        return result;
    }
    {
        std::lock_guard lock(m_queueMutex);
        m_accepting = true;
    }
    m_isOpen.store(true);
    return kSOk;
}

HResult QtAudioOutput::Write(SampleBuffer *buffer) {
    // Posting under the lock: the worker is only deleted after it stopped accepting.
    std::lock_guard lock(m_queueMutex);
    Worker *worker = m_worker.load();
    if (!m_accepting || buffer == nullptr || worker == nullptr) {
        return kEFail;
    }
    m_queue.push_back(buffer);
    m_queuedBytes += buffer->data.size();
    // Only one Feed is pending at a time: ten Writes made before the worker runs post one Feed,
    // which takes all ten.
    if (!m_feedPosted) {
        m_feedPosted = true;
        QMetaObject::invokeMethod(
            worker, [worker] { worker->Feed(); }, Qt::QueuedConnection);
    }
    return kSOk;
}

HResult QtAudioOutput::Reset() {
    if (OnOutputThread()) {
        // On the output thread Drop runs directly, because a blocking call to itself would wait
        // forever.
        m_worker.load()->Drop(true);
        return kSOk;
    }
    std::lock_guard control(m_control);
    Worker *worker = m_worker.load();
    if (worker != nullptr) {
        QMetaObject::invokeMethod(
            worker, [worker] { worker->Drop(true); }, Qt::BlockingQueuedConnection);
    }
    return kSOk;
}

HResult QtAudioOutput::Drain() {
    if (OnOutputThread()) {
        m_worker.load()->PlayOut();
        return kSOk;
    }
    std::lock_guard control(m_control);
    Worker *worker = m_worker.load();
    if (worker != nullptr) {
        QMetaObject::invokeMethod(
            worker, [worker] { worker->PlayOut(); }, Qt::BlockingQueuedConnection);
    }
    return kSOk;
}

HResult QtAudioOutput::Close() {
    if (OnOutputThread()) {
        // The thread cannot wait for itself: it ends at the next Open, Close or destruction.
        m_worker.load()->CloseSink();
        return kSOk;
    }
    std::lock_guard control(m_control);
    TearDownThread();
    return kSOk;
}

HResult QtAudioOutput::SetVolume(std::uint32_t leftRightWord) {
    // The word is stored before the post, so a pending ApplyVolume reads the newest value. Posting
    // under m_queueMutex keeps the worker from being deleted in between.
    m_volumeWord.store(leftRightWord);
    std::lock_guard lock(m_queueMutex);
    if (Worker *worker = m_worker.load()) {
        QMetaObject::invokeMethod(
            worker, [worker] { worker->ApplyVolume(); }, Qt::QueuedConnection);
    }
    return kSOk;
}

} // namespace quarvel
