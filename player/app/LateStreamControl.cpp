#include "LateStreamControl.h"

namespace quarvel {

LateStreamControl::LateStreamControl(Loader loader, PlayerStatusSink *sink)
    : m_loader(std::move(loader))
    , m_sink(sink) {}

// A load still under way is waited for by the future's destructor: the worker never outlives
// the loader it runs.
LateStreamControl::~LateStreamControl() = default;

void LateStreamControl::Preload() {
    if (m_player || m_loadFailed || m_load.valid() || !m_loader) {
        return;
    }
    m_load = std::async(std::launch::async, m_loader);
}

StreamControl *LateStreamControl::Player() {
    if (m_player || m_loadFailed) {
        return m_player.get();
    }
    Preload();
    Maker maker = m_load.valid() ? m_load.get() : Maker();
    if (maker) {
        m_player = maker(m_sink);
    }
    if (!m_player) {
        m_loadFailed = true;
        return nullptr;
    }
    if (m_pendingVolume >= 0) {
        m_player->SetVolume(m_pendingVolume);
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

std::int32_t LateStreamControl::Stop() {
    return m_player ? m_player->Stop() : 0;
}

std::int32_t LateStreamControl::Close() {
    return m_player ? m_player->Close() : 0;
}

std::int32_t LateStreamControl::SetVolume(int level) {
    if (m_player) {
        return m_player->SetVolume(level);
    }
    m_pendingVolume = level;
    return 0;
}

std::int32_t LateStreamControl::SetRecording(bool on, const QString &root, const QString &station) {
    return m_player ? m_player->SetRecording(on, root, station) : -1;
}

} // namespace quarvel
