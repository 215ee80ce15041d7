#pragma once

// A scripted reader and a fake sound device for the stream player's tests. Both run their
// callbacks on threads of their own, as the real ones do, so the sanitizers see the real shape.

#include "player/stream/AudioOutput.h"
#include "player/stream/MediaReader.h"
#include "player/stream/PlayerStatusSink.h"

#include <QMap>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace quarvel::testing {

// Runs tasks one after another on its own thread.
class Strand {
public:
    Strand()
        : m_thread([this] { Run(); }) {}
    ~Strand() {
        Post({});
        m_thread.join();
    }
    void Post(std::function<void()> task) {
        {
            std::lock_guard lock(m_mutex);
            m_tasks.push_back(std::move(task));
        }
        m_wake.notify_all();
    }
    // Waits until everything posted so far has run.
    void Drain() {
        std::promise<void> done;
        auto future = done.get_future();
        Post([&done] { done.set_value(); });
        future.wait();
    }
    bool OnStrand() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    void Run() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return !m_tasks.empty(); });
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            if (!task) {
                return;
            }
            task();
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    std::thread m_thread;
};

struct ReaderEvent {
    ReaderStatus status = ReaderStatus::Started;
    int samples = 0; // > 0: deliver that many samples instead of a status
    int sampleBytes = 64;
};

// What a scripted stream does; filled by the test before Open.
struct ReaderScript {
    HResult openedResult = kSOk;
    bool locate = false;
    std::vector<OutputProps> outputs{OutputProps{MediaKind::Audio, PcmFormat{44100, 2}}};
    QMap<QString, QString> attributes;
    std::vector<ReaderEvent> afterStart;
};

class FakeReader final : public MediaReader {
public:
    explicit FakeReader(ReaderScript script)
        : m_script(std::move(script)) {}

    HResult Open(const QString &address, ReaderCallback *callback) override {
        m_callback = callback;
        m_open = true;
        addresses.push_back(address);
        m_strand.Post([this] {
            if (m_script.locate) {
                m_callback->OnStatus(ReaderStatus::Locating, kSOk);
            }
            m_callback->OnStatus(ReaderStatus::Opened, m_script.openedResult);
        });
        return kSOk;
    }
    HResult Start() override {
        m_strand.Post([this] {
            for (const ReaderEvent &event : m_script.afterStart) {
                if (m_stopped.load()) {
                    return;
                }
                if (event.samples == 0) {
                    m_callback->OnStatus(event.status, kSOk);
                }
                for (int i = 0; i < event.samples && !m_stopped.load(); ++i) {
                    m_callback->OnSample(0, i * 10000, 10000, QByteArray(event.sampleBytes, '\x01'));
                }
            }
        });
        return kSOk;
    }
    HResult Stop() override {
        ++stops;
        m_stopped.store(true);
        m_strand.Post([this] { m_callback->OnStatus(ReaderStatus::Stopped, kSOk); });
        return kSOk;
    }
    HResult Close() override {
        ++closes;
        if (!m_open.exchange(false)) {
            return kSFalse;
        }
        m_stopped.store(true);
        if (m_strand.OnStrand()) {
            m_callback->OnStatus(ReaderStatus::Closed, kSOk);
        } else {
            m_strand.Post([this] { m_callback->OnStatus(ReaderStatus::Closed, kSOk); });
        }
        return kSOk;
    }
    HResult GetAttribute(const QString &name, QString *value) override {
        if (!m_script.attributes.contains(name)) {
            return kNsEObjectNotFound;
        }
        *value = m_script.attributes.value(name);
        return kSOk;
    }
    int OutputCount() const override { return static_cast<int>(m_script.outputs.size()); }
    HResult GetOutputProps(int output, OutputProps *props) const override {
        *props = m_script.outputs.at(static_cast<size_t>(output));
        return kSOk;
    }
    void Drain() { m_strand.Drain(); }

    std::vector<QString> addresses; // owner thread
    std::atomic<int> stops{0};
    std::atomic<int> closes{0};

private:
    const ReaderScript m_script;
    ReaderCallback *m_callback = nullptr; // set before any task runs
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_stopped{false};
    Strand m_strand; // last: its thread ends before the rest goes
};

// Holds written buffers until the test hands them back, on a thread of its own.
class FakeOutput final : public AudioOutput {
public:
    HResult Open(const PcmFormat &format, DoneCallback done) override {
        if (openResult != kSOk) {
            return openResult;
        }
        std::lock_guard lock(m_mutex);
        m_format = format;
        m_done = std::move(done);
        m_open = true;
        ++opens;
        return kSOk;
    }
    HResult Write(SampleBuffer *buffer) override {
        std::lock_guard lock(m_mutex);
        if (failWrites.load() || !m_open) {
            return kEFail;
        }
        m_held.push_back(buffer);
        ++m_written;
        m_changed.notify_all();
        return kSOk;
    }
    HResult Reset() override {
        OnOutputThread([this] { ReturnHeld(static_cast<size_t>(-1)); });
        return kSOk;
    }
    HResult Drain() override {
        ++drains;
        // The real device's thread holds the sound server's lock: waiting there stalls it.
        if (m_strand.OnStrand()) {
            drainedOnDeviceThread.store(true);
        }
        return kSOk;
    }
    HResult Close() override {
        OnOutputThread([this] {
            ReturnHeld(static_cast<size_t>(-1));
            std::lock_guard lock(m_mutex);
            m_open = false;
            ++closes;
        });
        return kSOk;
    }
    HResult SetVolume(std::uint32_t word) override {
        std::lock_guard lock(m_mutex);
        volumes.push_back(word);
        return kSOk;
    }
    bool IsOpen() const override {
        std::lock_guard lock(m_mutex);
        return m_open;
    }

    // Test thread: the device hands back `count` of the oldest buffers.
    void Return(size_t count) {
        m_strand.Post([this, count] { ReturnHeld(count); });
        m_strand.Drain();
    }
    size_t Held() const {
        std::lock_guard lock(m_mutex);
        return m_held.size();
    }
    int Written() const {
        std::lock_guard lock(m_mutex);
        return m_written;
    }
    bool WaitForHeld(size_t count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_held.size() >= count; });
    }
    PcmFormat Format() const {
        std::lock_guard lock(m_mutex);
        return m_format;
    }

    HResult openResult = kSOk;
    std::atomic<bool> failWrites{false};
    std::vector<std::uint32_t> volumes; // guarded by m_mutex
    int opens = 0;                      // guarded by m_mutex
    int closes = 0;                     // guarded by m_mutex
    std::atomic<int> drains{0};
    std::atomic<bool> drainedOnDeviceThread{false};

private:
    void OnOutputThread(const std::function<void()> &task) {
        if (m_strand.OnStrand()) {
            task();
        } else {
            m_strand.Post(task);
            m_strand.Drain();
        }
    }
    void ReturnHeld(size_t count) {
        std::vector<SampleBuffer *> returned;
        DoneCallback done;
        {
            std::lock_guard lock(m_mutex);
            while (count-- > 0 && !m_held.empty()) {
                returned.push_back(m_held.front());
                m_held.pop_front();
            }
            done = m_done;
        }
        for (SampleBuffer *buffer : returned) {
            done(buffer);
        }
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<SampleBuffer *> m_held;
    int m_written = 0;
    bool m_open = false;
    PcmFormat m_format;
    DoneCallback m_done;
    Strand m_strand;
};

class RecordingSink final : public PlayerStatusSink {
public:
    void OnPlayerStatus(int *state) override {
        {
            std::lock_guard lock(m_mutex);
            m_states.push_back(*state);
        }
        m_changed.notify_all();
    }
    std::vector<int> States() const {
        std::lock_guard lock(m_mutex);
        return m_states;
    }
    // Waits until `count` states arrived (or 5 s passed); returns what arrived.
    std::vector<int> WaitFor(size_t count) {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_states.size() >= count; });
        return m_states;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<int> m_states;
};

} // namespace quarvel::testing
