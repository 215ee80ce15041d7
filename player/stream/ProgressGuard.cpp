/*
 * Keeps the last progress time, checks since it and bytes since sound; the On methods report
 * progress and Check turns these into a verdict.
 */
#include "player/stream/ProgressGuard.h"

namespace quarvel {

void ProgressGuard::Restart(Clock::time_point now) {
    m_lastProgress = now;
    m_checksWithoutProgress = 0;
    m_bytesWithoutSound = 0;
}

void ProgressGuard::Progress(Clock::time_point now) {
    m_lastProgress = now;
    m_checksWithoutProgress = 0;
}

void ProgressGuard::OnBytes(Clock::time_point now, std::int64_t bytes) {
    // Zero bytes is no progress, so a loop reading nothing keeps raising the check count.
    if (bytes > 0) {
        m_bytesWithoutSound += bytes;
        Progress(now);
    }
}

void ProgressGuard::OnPacket(Clock::time_point now) {
    Progress(now);
}

void ProgressGuard::OnSound(Clock::time_point now) {
    m_bytesWithoutSound = 0;
    Progress(now);
}

ProgressGuard::Verdict ProgressGuard::Check(Clock::time_point now, bool watchQuiet) {
    // Tested first, so bytes that keep resetting the other counters still fail without sound.
    if (m_bytesWithoutSound > kMaxBytesWithoutSound) {
        return Verdict::NoSound;
    }
    if (++m_checksWithoutProgress >= kSpinChecks) {
        return Verdict::Spinning;
    }
    if (watchQuiet && now - m_lastProgress >= kQuietLimit) {
        return Verdict::Quiet;
    }
    return Verdict::Going;
}

} // namespace quarvel
