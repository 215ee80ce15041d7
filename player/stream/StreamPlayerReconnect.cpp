#include "player/stream/StreamPlayer.h"

namespace quarvel {

bool StreamPlayer::ScheduleReconnect(HResult cause) {
    if (!m_clock || !m_network.load() || m_knownLength.load()) {
        return false;
    }
    {
        std::lock_guard lock(m_reconnectMutex);
        // Checked under the lock: a Stop sets it before it cancels under the same lock.
        if (m_stopping.load() || m_quit) {
            return false;
        }
        const ReconnectClock::TimePoint now = m_clock->Now();
        const std::optional<ReconnectPolicy::Duration> delay = m_policy.NextAttempt(now, cause);
        if (!delay) {
            return false;
        }
        m_attemptAt = now + *delay;
        m_attemptDue = true;
    }
    m_reconnectWake.notify_all();
    if (!m_reconnecting.exchange(true)) {
        Report(playstate::kReconnecting);
    }
    return true;
}

void StreamPlayer::CancelReconnect() {
    {
        std::lock_guard lock(m_reconnectMutex);
        ++m_generation;
        m_attemptDue = false;
    }
    m_reconnectWake.notify_all();
    // Only the owner waits for an attempt's step to finish; a callback thread must not, as the
    // step may be waiting for that very thread.
    if (OnOwnerThread()) {
        std::lock_guard attempt(m_attemptMutex);
    }
}

void StreamPlayer::ReconnectLoop() {
    std::unique_lock lock(m_reconnectMutex);
    for (;;) {
        m_reconnectWake.wait(lock, [this] { return m_quit || m_attemptDue; });
        if (m_quit) {
            return;
        }
        const std::uint64_t generation = m_generation;
        m_clock->WaitUntil(m_reconnectWake, lock, m_attemptAt,
                           [this, generation] { return m_quit || m_generation != generation; });
        if (m_quit) {
            return;
        }
        if (m_generation != generation || !m_attemptDue) {
            continue;
        }
        m_attemptDue = false;
        lock.unlock();
        Attempt(generation);
        lock.lock();
    }
}

// The reconnect thread: one fresh open of the station's address. The device stays open when the
// stream comes back in the format it had.
void StreamPlayer::Attempt(std::uint64_t generation) {
    const auto current = [this, generation] {
        std::lock_guard lock(m_reconnectMutex);
        return m_generation == generation && !m_quit;
    };
    MediaReader *reader = m_reader.load();
    std::uint64_t openedBefore = 0;
    HResult result = kSOk;
    {
        std::lock_guard attempt(m_attemptMutex);
        if (!current() || reader == nullptr) {
            return;
        }
        m_started.store(false);
        m_openedResult.store(kETimeout);
        openedBefore = OpenedCount();
        result = reader->Open(m_address, NewSession());
    }
    if (!Failed(result)) {
        // A Stop or an Open meanwhile lets this session go: no wait for its reader.
        WaitOpened(openedBefore, [&current] { return !current(); });
        if (!current()) {
            return; // the new session is not this attempt's to touch
        }
        result = m_openedResult.load();
    }
    if (!Failed(result) && !SelectAudioOutput()) {
        result = kEUnexpected;
    }
    if (!Failed(result)) {
        std::lock_guard attempt(m_attemptMutex);
        if (!current()) {
            return;
        }
        const PcmFormat format = OutputFormat();
        bool sameFormat = false;
        {
            std::lock_guard lock(m_formatMutex);
            sameFormat = m_deviceFormat == format;
        }
        if (!m_deviceOpen.load() || !sameFormat) {
            CloseDevice();
            result = OpenDevice(format) == kSOk ? kSOk : kStartFailed;
        }
        if (result == kSOk && reader->Start() == kSOk) {
            return;
        }
        result = kStartFailed;
    }
    if (!current()) {
        return;
    }
    if (!ScheduleReconnect(result)) {
        m_reconnecting.store(false);
        PlayHeldAtTheEnd();
    }
}

} // namespace quarvel
