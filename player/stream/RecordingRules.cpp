/*
 * Decides when a title cuts a file, what becomes of a finished file, and how much audio is held
 * before a file opens.
 */
#include "player/stream/RecordingRules.h"

namespace quarvel::recording {

TitleStep StepFor(bool named, const QString &current, const QString &incoming) {
    if (!named) {
        return TitleStep::NamesCurrent;
    }
    return incoming == current ? TitleStep::Same : TitleStep::NewTitle;
}

Disposition Judge(const TrackFacts &facts) {
    if (!facts.titled) {
        return Disposition::Keep;
    }
    // Example: a titled file heard from its start and ended by the next title is discarded at 25 s
    // and kept at 200 s; the same file ended by Stopped goes to incomplete/.
    const bool complete = facts.fromStart && facts.end == TrackEnd::NextTitle;
    if (!complete) {
        return Disposition::Incomplete;
    }
    return facts.seconds < kMinSongSeconds ? Disposition::Discard : Disposition::Keep;
}

void HeldAudio::Restart(bool fromStart) {
    m_units.clear();
    m_seconds = 0;
    m_bytes = 0;
    m_fromStart = fromStart;
}

void HeldAudio::Push(Unit unit) {
    m_seconds += unit.seconds;
    m_bytes += unit.bytes.size();
    m_units.push_back(std::move(unit));
    // The oldest units are dropped until both limits hold; any drop loses the song's beginning, so
    // fromStart is cleared.
    while (!m_units.empty() && (m_seconds > kMaxHeldSeconds || m_bytes > kMaxHeldBytes)) {
        m_seconds -= m_units.front().seconds;
        m_bytes -= m_units.front().bytes.size();
        m_units.pop_front();
        m_fromStart = false;
    }
}

// Take leaves fromStart unchanged; only Restart and dropping in Push change it.
std::deque<Unit> HeldAudio::Take() {
    std::deque<Unit> units;
    units.swap(m_units);
    m_seconds = 0;
    m_bytes = 0;
    return units;
}

} // namespace quarvel::recording
