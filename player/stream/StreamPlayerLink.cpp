// The network link's news, from the link watch's thread, into the reconnect schedule: only two
// narrow entry points, so that the schedule's own rules stay in StreamPlayerReconnect.cpp and
// ReconnectPolicy.

#include "player/stream/StreamPlayer.h"

namespace quarvel {

void StreamPlayer::OnLinkBack() {
    {
        std::lock_guard lock(m_reconnectMutex);
        if (!m_clock || !m_attemptDue || m_quit || m_stopping.load()) {
            return; // no outage waits for its next attempt
        }
        // The waiting loop sees a new generation with an attempt still due and starts over with
        // the attempt due now.
        m_attemptAt = m_clock->Now();
        ++m_generation;
    }
    m_reconnectWake.notify_all();
}

void StreamPlayer::OnLinkLost() {
    if (!m_clock || !m_network.load() || m_knownLength.load() || !m_started.load() || m_stopping.load()) {
        return; // nothing live plays from the network
    }
    // Held while the outage is scheduled and reported: the attempt's open waits for it, so that
    // its new session cannot report playing before the outage is reported.
    std::lock_guard attempt(m_attemptMutex);
    if (m_reconnecting.load()) {
        return; // an outage is already under way
    }
    // The reader's session may wait for a link that is gone until the stall watch gives up; the
    // attempt's fresh open replaces it.
    ScheduleReconnect(kETimeout);
}

} // namespace quarvel
