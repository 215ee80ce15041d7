#pragma once

// Whether a ringing alarm sounds its station or the built-in alarm sound. The station has
// kStationGrace from the alarm's start, and again from any moment it goes quiet, to play; after
// that the alarm sound takes over until the station plays again. Exactly one of the two is ever
// chosen, so they never sound together.
//
// Fed with the player's states and the time; no clock or sound of its own.

#include <QDateTime>

#include <chrono>

namespace quarvel {

class AlarmSoundRule {
public:
    static constexpr std::chrono::seconds kStationGrace{15};

    enum class Source { Station, Tone };

    // The alarm starts ringing: the station has its grace from now.
    void Start(const QDateTime &now);
    // The station's sound: true while it plays, false while it tunes, reconnects or has ended.
    void OnStationPlaying(bool playing, const QDateTime &now);
    Source Decide(const QDateTime &now) const;

private:
    bool m_stationPlaying = false;
    QDateTime m_quietSince; // when the station last stopped playing, or the start
};

} // namespace quarvel
