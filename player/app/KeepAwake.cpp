/*
 * Holds or releases the sleep inhibitor from two flags, the user's option and whether something is
 * playing. Each setter stores its flag, then reapplies both together.
 */
#include "KeepAwake.h"

#include "platform/SleepInhibitor.h"

namespace quarvel {

KeepAwake::KeepAwake(SleepInhibitor &inhibitor)
    : m_inhibitor(inhibitor) {}

void KeepAwake::SetEnabled(bool enabled) {
    m_enabled = enabled;
    Apply();
}

void KeepAwake::OnPlaying(bool playing) {
    m_playing = playing;
    Apply();
}

void KeepAwake::Apply() {
    const bool hold = m_enabled && m_playing;
    // Hold is called only when the wanted state differs from what the inhibitor already holds.
    if (hold != m_inhibitor.Holding()) {
        m_inhibitor.Hold(hold);
    }
}

} // namespace quarvel
