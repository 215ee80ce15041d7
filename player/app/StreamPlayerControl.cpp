#include "StreamPlayerControl.h"

#include "player/stream/StreamPlayer.h"

namespace quarvel {

StreamPlayerControl::StreamPlayerControl(PlayerStatusSink *sink)
    : m_player(std::make_unique<StreamPlayer>(sink)) {}

StreamPlayerControl::~StreamPlayerControl() = default;

std::int32_t StreamPlayerControl::Initialize() {
    return m_player->Initialize();
}
std::int32_t StreamPlayerControl::Open(const QString &address) {
    return m_player->Open(address);
}
std::int32_t StreamPlayerControl::Stop() {
    return m_player->Stop();
}
std::int32_t StreamPlayerControl::Close() {
    return m_player->Close();
}
std::int32_t StreamPlayerControl::SetVolume(int level) {
    return m_player->SetVolume(level);
}
std::int32_t StreamPlayerControl::SetRecording(bool on, const QString &root, const QString &station) {
    m_player->SetRecording(on, root, station);
    return 0;
}

} // namespace quarvel
