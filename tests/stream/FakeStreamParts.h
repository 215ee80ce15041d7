#pragma once

// A scripted reader and a fake sound device for the stream player's tests. Both run their
// callbacks on threads of their own, as the real ones do, so the sanitizers see the real shape.

#include "platform/LinkWatch.h"
#include "player/stream/AudioOutput.h"
#include "player/stream/MediaReader.h"
#include "player/stream/PlayerStatusSink.h"
#include "player/stream/ReconnectClock.h"

#include <QMap>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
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
            ++m_posted;
        }
        m_wake.notify_all();
    }
    // Waits until everything posted so far has run, and what that posted in turn.
    void Drain() {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_ran == m_posted; });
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
            {
                std::lock_guard lock(m_mutex);
                ++m_ran;
            }
            m_idle.notify_all();
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::uint64_t m_posted = 0; // guarded by m_mutex
    std::uint64_t m_ran = 0;    // guarded by m_mutex
    std::deque<std::function<void()>> m_tasks;
    std::thread m_thread;
};

struct ReaderEvent {
    ReaderStatus status = ReaderStatus::Started;
    int samples = 0; // > 0: deliver that many samples instead of a status
    int sampleBytes = 64;
    HResult result = kSOk;
    PcmFormat format{};                // sampleRate > 0: announce this format instead of a status
    std::function<void()> action = {}; // set: run it instead of a status
    QString title = {};                // not empty: report it as the stream's title instead
};

// What a scripted stream does; filled by the test before Open.
struct ReaderScript {
    HResult openedResult = kSOk;
    bool locate = false;
    std::vector<OutputProps> outputs{OutputProps{MediaKind::Audio, PcmFormat{44100, 2}}};
    QMap<QString, QString> attributes;
    std::vector<ReaderEvent> afterStart;
    // Opens after the first (reconnect attempts, or the owner's next Open): their results in
    // order (then success), and what a successful one plays.
    std::vector<HResult> reopenResults;
    std::vector<ReaderEvent> afterRestart;
    // This open (0: the first) hangs on a thread of its own where no Stop or Close reaches, as in
    // a name lookup, until ReleaseStuck; then it reports Opened and what afterRelease lists.
    int stuckOpen = -1;
    std::vector<ReaderEvent> afterRelease;
};

class FakeReader final : public MediaReader {
public:
    explicit FakeReader(ReaderScript script)
        : m_script(std::move(script)) {}
    ~FakeReader() override {
        if (m_stuck.joinable()) {
            m_stuck.detach(); // abandoned, as the real reader abandons such a thread
        }
    }
    FakeReader(const FakeReader &) = delete;
    FakeReader &operator=(const FakeReader &) = delete;

    HResult Open(const QString &address, std::shared_ptr<ReaderCallback> callback) override {
        const int open = opens.fetch_add(1);
        {
            std::lock_guard lock(m_callbackMutex);
            m_callback = callback;
        }
        m_open = true;
        m_session.fetch_add(1);
        {
            std::lock_guard lock(m_addressMutex);
            addresses.push_back(address);
        }
        HResult result = m_script.openedResult;
        if (open > 0) {
            const auto index = static_cast<size_t>(open - 1);
            result = index < m_script.reopenResults.size() ? m_script.reopenResults[index] : kSOk;
        }
        if (open == m_script.stuckOpen) {
            {
                std::lock_guard lock(m_callbackMutex);
                m_stuckCallback = callback;
            }
            m_stuck = std::thread([gate = m_gate, callback, events = m_script.afterRelease] {
                {
                    std::unique_lock lock(gate->mutex);
                    gate->wake.wait(lock, [&] { return gate->released; });
                }
                callback->OnStatus(ReaderStatus::Opened, kSOk);
                for (const ReaderEvent &event : events) {
                    Play(*callback, event, [] { return false; });
                }
            });
            return kSOk;
        }
        m_strand.Post([this, callback, result] {
            if (m_script.locate) {
                callback->OnStatus(ReaderStatus::Locating, kSOk);
            }
            callback->OnStatus(ReaderStatus::Opened, result);
        });
        return kSOk;
    }
    HResult Start() override {
        const bool restart = opens.load() > 1;
        m_strand.Post([this, restart, callback = Callback(), session = m_session.load()] {
            const auto stopped = [this, session] { return m_session.load() != session; };
            for (const ReaderEvent &event : restart ? m_script.afterRestart : m_script.afterStart) {
                if (stopped()) {
                    return;
                }
                Play(*callback, event, stopped);
            }
        });
        return kSOk;
    }
    HResult Stop() override {
        ++stops;
        m_session.fetch_add(1);
        m_strand.Post([callback = Callback()] { callback->OnStatus(ReaderStatus::Stopped, kSOk); });
        return kSOk;
    }
    HResult Close() override {
        ++closes;
        if (!m_open.exchange(false)) {
            return kSFalse;
        }
        m_session.fetch_add(1);
        const std::shared_ptr<ReaderCallback> callback = Callback();
        if (m_strand.OnStrand()) {
            callback->OnStatus(ReaderStatus::Closed, kSOk);
        } else {
            m_strand.Post([callback] { callback->OnStatus(ReaderStatus::Closed, kSOk); });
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
    std::vector<QString> Addresses() const {
        std::lock_guard lock(m_addressMutex);
        return addresses;
    }
    // The callback the stuck open was given: expired once nobody holds it any more.
    std::weak_ptr<ReaderCallback> StuckCallback() const {
        std::lock_guard lock(m_callbackMutex);
        return m_stuckCallback;
    }
    // What lets the stuck open go on, usable after the reader has gone.
    std::function<void()> StuckRelease() const {
        return [gate = m_gate] {
            {
                std::lock_guard lock(gate->mutex);
                gate->released = true;
            }
            gate->wake.notify_all();
        };
    }

    std::vector<QString> addresses; // guarded by m_addressMutex
    std::atomic<int> opens{0};
    std::atomic<int> stops{0};
    std::atomic<int> closes{0};

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable wake;
        bool released = false; // guarded by mutex
    };

    static void Play(ReaderCallback &callback, const ReaderEvent &event,
                     const std::function<bool()> &stopped) {
        if (event.action) {
            event.action();
        } else if (event.format.sampleRate > 0) {
            callback.OnFormatChange(0, event.format);
        } else if (!event.title.isEmpty()) {
            callback.OnStreamTitle(event.title);
        } else if (event.samples == 0) {
            callback.OnStatus(event.status, event.result);
        }
        for (int i = 0; i < event.samples && !stopped(); ++i) {
            callback.OnSample(0, i * 10000, 10000, QByteArray(event.sampleBytes, '\x01'));
        }
    }
    std::shared_ptr<ReaderCallback> Callback() const {
        std::lock_guard lock(m_callbackMutex);
        return m_callback;
    }

    const ReaderScript m_script;
    mutable std::mutex m_callbackMutex;
    std::shared_ptr<ReaderCallback> m_callback;    // guarded by m_callbackMutex
    std::weak_ptr<ReaderCallback> m_stuckCallback; // guarded by m_callbackMutex
    std::atomic<bool> m_open{false};
    std::atomic<int> m_session{0}; // a task of an older session stops
    mutable std::mutex m_addressMutex;
    std::shared_ptr<Gate> m_gate = std::make_shared<Gate>();
    std::thread m_stuck;
    Strand m_strand; // last: its thread ends before the rest goes
};

// The reader factory for a player under test: each reader plays `script` as it is when the reader
// is made (a test may change it between opens) and the newest is left in `latest`.
inline std::function<std::unique_ptr<MediaReader>()> ScriptedReaders(const ReaderScript &script,
                                                                     FakeReader *&latest) {
    return [&script, &latest] {
        auto reader = std::make_unique<FakeReader>(script);
        latest = reader.get();
        return reader;
    };
}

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
    HResult SetGain(double value) override {
        gain.store(value);
        return kSOk;
    }
    bool IsOpen() const override {
        std::lock_guard lock(m_mutex);
        return m_open;
    }
    void SetServerCallback(ServerCallback callback) override { m_server = std::move(callback); }

    // Test thread: the sound server goes away or comes back, told on the device's thread.
    void ServerPresent(bool present) {
        m_strand.Post([this, present] { m_server(present); });
        m_strand.Drain();
    }

    void SetFlowCallback(FlowCallback flow) override { m_flow = std::move(flow); }
    bool ReportsFlow() const override { return reportsFlow; }
    HResult PlayHeld() override {
        ++playHelds;
        return kSOk;
    }

    // Any thread: the device says sound reaches the listener (or stopped), from its own thread.
    void Flow(bool sounding) {
        OnOutputThread([this, sounding] {
            if (reportsFlow && m_flow) {
                m_flow(sounding);
            }
        });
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
    int Opens() const {
        std::lock_guard lock(m_mutex);
        return opens;
    }

    HResult openResult = kSOk;
    bool reportsFlow = false; // set before the player is made
    std::atomic<int> playHelds{0};
    std::atomic<bool> failWrites{false};
    std::vector<std::uint32_t> volumes; // guarded by m_mutex
    std::atomic<double> gain{1.0};
    int opens = 0;  // guarded by m_mutex
    int closes = 0; // guarded by m_mutex
    std::atomic<int> drains{0};
    std::atomic<bool> drainedOnDeviceThread{false};

private:
    FlowCallback m_flow; // set by the player's constructor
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
    ServerCallback m_server; // set by the player's constructor
    Strand m_strand;
};

// Reconnect waits measured in a time the test moves. The first `autoSleeps` waits end at once by
// moving the time to their deadline; later ones wait for Advance or for the player's cancel.
class FakeClock final : public ReconnectClock {
public:
    using Ms = std::chrono::milliseconds;

    explicit FakeClock(int autoSleeps)
        : m_autoSleeps(autoSleeps) {}
    TimePoint Now() const override {
        std::lock_guard lock(m_mutex);
        return m_now;
    }
    void Advance(Ms by) {
        std::lock_guard lock(m_mutex);
        m_now += by;
        ++m_advances;
    }
    void WaitUntil(std::condition_variable &wake, std::unique_lock<std::mutex> &lock, TimePoint deadline,
                   const std::function<bool()> &done) override {
        bool held = false;
        std::uint64_t advancesAtStart = 0;
        {
            std::lock_guard own(m_mutex);
            m_sleeps.push_back(std::chrono::duration_cast<Ms>(deadline - m_now));
            held = static_cast<int>(m_sleeps.size()) > m_autoSleeps;
            if (!held && deadline > m_now) {
                m_now = deadline;
            }
            advancesAtStart = m_advances;
        }
        m_changed.notify_all();
        // A wait past the automatic ones holds until the test moves the time, even when it is
        // zero-length: otherwise the player would run on past the waits the test looks at.
        while (!done() && (Now() < deadline || (held && Advances() == advancesAtStart))) {
            wake.wait_for(lock, Ms(2));
        }
    }
    // Waits until `count` waits began (or 5 s passed); returns every wait's length so far.
    std::vector<Ms> WaitForSleeps(size_t count) {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_sleeps.size() >= count; });
        return m_sleeps;
    }
    std::vector<Ms> Sleeps() const {
        std::lock_guard lock(m_mutex);
        return m_sleeps;
    }
    std::uint64_t Advances() const {
        std::lock_guard lock(m_mutex);
        return m_advances;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    TimePoint m_now{};
    std::uint64_t m_advances = 0;
    std::vector<Ms> m_sleeps;
    const int m_autoSleeps;
};

// A network link the test takes up and down; every Set is told (a repeat too, which the player
// must take calmly), on the test's thread, as the real watch tells it on a thread of its own.
class FakeLinkWatch final : public LinkWatch {
public:
    void Watch(const QString &host, Callback changed) override {
        std::lock_guard lock(m_mutex);
        m_host = host;
        m_changed = std::move(changed);
    }
    void Unwatch() override {
        std::lock_guard lock(m_mutex);
        m_changed = nullptr;
    }
    bool IsUp() const override { return m_up.load(); }
    void Set(bool up) {
        std::lock_guard lock(m_mutex);
        m_up.store(up);
        if (m_changed) {
            m_changed(up);
        }
    }
    QString Host() const {
        std::lock_guard lock(m_mutex);
        return m_host;
    }

private:
    mutable std::mutex m_mutex;
    QString m_host;
    Callback m_changed;
    std::atomic<bool> m_up{true};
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
    void OnStreamTitle(const QString &title) override {
        std::lock_guard lock(m_mutex);
        m_titles.push_back(title);
    }
    void OnOpened(std::int32_t result) override {
        {
            std::lock_guard lock(m_mutex);
            m_opened.push_back(result);
        }
        m_changed.notify_all();
    }
    // Waits until `count` outcomes of Open arrived (or 5 s passed); returns what arrived.
    std::vector<HResult> WaitForOpened(size_t count) {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_opened.size() >= count; });
        return m_opened;
    }
    std::vector<HResult> Opened() const {
        std::lock_guard lock(m_mutex);
        return m_opened;
    }
    std::vector<QString> Titles() const {
        std::lock_guard lock(m_mutex);
        return m_titles;
    }
    std::vector<int> States() const {
        std::lock_guard lock(m_mutex);
        return m_states;
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_states.clear();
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
    std::vector<HResult> m_opened;
    std::vector<QString> m_titles;
};

} // namespace quarvel::testing
