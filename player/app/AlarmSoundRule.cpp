/*
 * Remembers whether the station plays and since when it has been quiet; Decide compares that quiet
 * time with kStationGrace.
 */
#include "AlarmSoundRule.h"

namespace quarvel {

void AlarmSoundRule::Start(const QDateTime &now) {
    m_stationPlaying = false;
    m_quietSince = now;
}

void AlarmSoundRule::OnStationPlaying(bool playing, const QDateTime &now) {
    // Only a change from playing to quiet restarts the grace; repeated false calls keep the
    // earlier moment.
    if (m_stationPlaying && !playing) {
        m_quietSince = now;
    }
    m_stationPlaying = playing;
}

AlarmSoundRule::Source AlarmSoundRule::Decide(const QDateTime &now) const {
    if (m_stationPlaying) {
        return Source::Station;
    }
    const auto quiet = std::chrono::milliseconds(m_quietSince.msecsTo(now));
    return quiet >= kStationGrace ? Source::Tone : Source::Station;
}

} // namespace quarvel
