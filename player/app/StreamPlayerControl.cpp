/*
 * Adapts StreamPlayer to StreamControl, forwarding most calls, and adds the alarm tone on its own
 * AlarmTonePlayer. m_volume and m_fadeGain keep the last values set, so a tone made later starts
 * at the current volume and fade. While the tone plays, the stream's gain is held at 0.
 */
#include "StreamPlayerControl.h"

#include "player/stream/AlarmTonePlayer.h"
#include "player/stream/PulseAudioOutput.h"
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
    // The tone takes the volume only for levels 0..100, with the same word in the low and high 16
    // bits. The level is still remembered and passed on to the stream whatever its value.
    if (m_tone && level >= 0 && level <= 100) {
        const std::uint32_t word = StreamPlayer::VolumeWord(level);
        m_tone->SetVolume(word | (word << 16));
    }
    m_volume = level;
    return m_player->SetVolume(level);
}
int StreamPlayerControl::ReadHeard(std::int64_t atNs, std::span<float> out) {
    return m_player->ReadHeard(atNs, out);
}

void StreamPlayerControl::SetFadeGain(double gain) {
    // The gain is remembered even while the tone plays. In that case the stream stays at 0 and
    // only the tone follows the new level.
    m_fadeGain = gain;
    const bool toneOn = m_tone && m_tone->IsPlaying();
    m_player->SetFadeGain(toneOn ? 0.0 : gain);
    if (m_tone) {
        m_tone->SetGain(gain);
    }
}

// Turning the tone on makes its player the first time, silences the stream, then applies the
// remembered volume and fade before starting. Turning it off gives the stream the remembered fade
// back: with a fade of 0.4, the stream returns to 0.4, not to full.
void StreamPlayerControl::SetAlarmTone(bool on) {
    if (on) {
        if (!m_tone) {
            m_tone = std::make_unique<AlarmTonePlayer>(std::make_unique<PulseAudioOutput>());
        }
        // The station falls silent before the alarm sound starts: never both at once.
        m_player->SetFadeGain(0.0);
        if (m_volume >= 0 && m_volume <= 100) {
            const std::uint32_t word = StreamPlayer::VolumeWord(m_volume);
            m_tone->SetVolume(word | (word << 16));
        }
        m_tone->SetGain(m_fadeGain);
        m_tone->Start();
        return;
    }
    if (m_tone) {
        m_tone->Stop();
    }
    m_player->SetFadeGain(m_fadeGain);
}

std::int32_t StreamPlayerControl::SetRecording(bool on, const QString &root, const QString &station) {
    m_player->SetRecording(on, root, station);
    return 0;
}

} // namespace quarvel
