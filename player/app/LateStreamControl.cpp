/*
 * Stands in for the stream player until it is loaded. The Loader runs on a worker thread and
 * yields a Maker, which builds the player on first real need; Player() waits for the load there if
 * it must. Volume and fade gain set before that are stored and applied to the new player. A failed
 * load is remembered and never retried, and calls then fall back to kNotLoaded, 0 or -1.
 */
#include "LateStreamControl.h"

#include <QMetaObject>

#include <chrono>
#include <utility>

namespace quarvel {

LateStreamControl::LateStreamControl(Loader loader, PlayerStatusSink *sink)
    : m_loader(std::move(loader))
    , m_sink(sink) {}

// A load still under way is waited for by the future's destructor: the worker never outlives
// the loader it runs.
LateStreamControl::~LateStreamControl() = default;

// Starts the load at most once: not after success or failure, not while a future is held, and not
// without a loader.
void LateStreamControl::Preload() {
    if (m_player || m_loadFailed || m_load.valid() || !m_loader) {
        return;
    }
    m_load = std::async(std::launch::async, [this] {
        Maker maker = m_loader();
        // The notice is queued to m_notice's thread, so OnLoaded runs there and not on the worker.
        QMetaObject::invokeMethod(
            &m_notice, [this] { OnLoaded(); }, Qt::QueuedConnection);
        return maker;
    });
}

// Returns true when the caller may go on now, because the player exists, cannot exist, or its load
// has finished. When it returns false, `ready` runs later from OnLoaded and replaces any earlier
// callback.
bool LateStreamControl::WhenReady(std::function<void()> ready) {
    const bool loadEnded =
        m_load.valid() && m_load.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (m_player || m_loadFailed || !m_loader || loadEnded) {
        return true;
    }
    m_ready = std::move(ready);
    Preload();
    return false;
}

void LateStreamControl::OnLoaded() {
    if (!m_ready) {
        return; // the player is made at its first use
    }
    // The callback is taken before the call, so it runs only once even if it calls WhenReady
    // again.
    const std::function<void()> ready = std::exchange(m_ready, nullptr);
    Player();
    ready();
}

StreamControl *LateStreamControl::Player() {
    if (m_player || m_loadFailed) {
        return m_player.get();
    }
    Preload();
    // get() blocks until the worker is done and leaves the future invalid. From then on, m_player
    // or m_loadFailed stops any new load.
    Maker maker = m_load.valid() ? m_load.get() : Maker();
    if (maker) {
        m_player = maker(m_sink);
    }
    if (!m_player) {
        m_loadFailed = true;
        return nullptr;
    }
    // Only a non-negative stored level is applied, and a gain of 1.0 is skipped.
    if (m_pendingVolume >= 0) {
        m_player->SetVolume(m_pendingVolume);
    }
    if (m_pendingGain != 1.0) {
        m_player->SetFadeGain(m_pendingGain);
    }
    return m_player.get();
}

std::int32_t LateStreamControl::Initialize() {
    StreamControl *player = Player();
    return player != nullptr ? player->Initialize() : kNotLoaded;
}

std::int32_t LateStreamControl::Open(const QString &address) {
    StreamControl *player = Player();
    return player != nullptr ? player->Open(address) : kNotLoaded;
}

// Without a player there is nothing to stop or close, so 0 is returned rather than loading one.
std::int32_t LateStreamControl::Stop() {
    return m_player ? m_player->Stop() : 0;
}

std::int32_t LateStreamControl::Close() {
    return m_player ? m_player->Close() : 0;
}

int LateStreamControl::ReadHeard(std::int64_t atNs, std::span<float> out) {
    return m_player != nullptr ? m_player->ReadHeard(atNs, out) : 0;
}

std::int32_t LateStreamControl::SetVolume(int level) {
    if (m_player) {
        return m_player->SetVolume(level);
    }
    m_pendingVolume = level;
    return 0;
}

void LateStreamControl::SetFadeGain(double gain) {
    // The gain is stored even while a player exists, so a later Player() call never applies a
    // stale value.
    m_pendingGain = gain;
    if (m_player) {
        m_player->SetFadeGain(gain);
    }
}

void LateStreamControl::SetAlarmTone(bool on) {
    // The alarm sound is the stream player's: it is loaded for it, as for a Play.
    StreamControl *player = on ? Player() : m_player.get();
    if (player != nullptr) {
        player->SetAlarmTone(on);
    }
}

std::int32_t LateStreamControl::SetRecording(bool on, const QString &root, const QString &station) {
    return m_player ? m_player->SetRecording(on, root, station) : -1;
}

} // namespace quarvel
