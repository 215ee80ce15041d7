/*
 * Decides how long to wait before each reconnect attempt. The first six attempts take their delays
 * from a fixed table, and later attempts use a jittered steady delay. A run of permanent causes
 * ends the retries, and a connection that reached playing clears both counts at its next failure.
 */
#include "player/stream/ReconnectPolicy.h"

#include <array>
#include <random>

namespace quarvel {

namespace {

// Milliseconds, so the first attempt after a drop has no wait.
constexpr std::array<ReconnectPolicy::Duration, 6> kFirstDelays{
    ReconnectPolicy::Duration{0},     ReconnectPolicy::Duration{1'000}, ReconnectPolicy::Duration{2'000},
    ReconnectPolicy::Duration{4'000}, ReconnectPolicy::Duration{8'000}, ReconnectPolicy::Duration{16'000}};

} // namespace

ReconnectPolicy::ReconnectPolicy(std::function<double()> unitRandom)
    : m_unitRandom(std::move(unitRandom)) {
    if (!m_unitRandom) {
        // The engine is seeded once from random_device; mutable lets its state advance with each
        // call.
        m_unitRandom = [engine = std::minstd_rand(std::random_device{}())]() mutable {
            return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
        };
    }
}

void ReconnectPolicy::Reset() {
    m_attempts = 0;
    m_permanent = 0;
    m_playingSince.reset();
}

void ReconnectPolicy::OnPlaying(TimePoint now) {
    // Only the first OnPlaying after a failure is kept.
    if (!m_playingSince) {
        m_playingSince = now;
    }
}

bool ReconnectPolicy::IsPermanent(HResult cause) {
    return cause == kEFileNotFound || cause == kEAccessDenied || cause == kEGone;
}

std::optional<ReconnectPolicy::Duration> ReconnectPolicy::NextAttempt(TimePoint /*now*/, HResult cause) {
    // Sound since the last failure resets the schedule here, at the next failure, not in
    // OnPlaying.
    if (m_playingSince) {
        m_attempts = 0;
        m_permanent = 0;
    }
    m_playingSince.reset();
    if (IsPermanent(cause)) {
        // Permanent causes in a row count 1 and 2 and still get delays; the third reaches
        // kPermanentLimit and gives up without counting an attempt. Any other cause in between
        // resets the count.
        if (++m_permanent >= kPermanentLimit) {
            return std::nullopt;
        }
    } else {
        m_permanent = 0;
    }
    const int attempt = m_attempts++;
    if (attempt < static_cast<int>(kFirstDelays.size())) {
        return kFirstDelays[static_cast<size_t>(attempt)];
    }
    // The factor lies in [0.8, 1.2): a random value of 0 gives 24000 ms, 0.5 gives 30000 ms, and
    // values near 1 give just under 36000 ms. The result is truncated to whole milliseconds.
    const double factor = 1.0 - kJitter + 2.0 * kJitter * m_unitRandom();
    return Duration{static_cast<Duration::rep>(static_cast<double>(kSteadyDelay.count()) * factor)};
}

} // namespace quarvel
