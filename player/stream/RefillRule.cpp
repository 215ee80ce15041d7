/*
 * Turns the bytes that arrived since the stream ran dry into milliseconds of sound, compares that
 * with the time passed, and sets the level from the shortfall; MayResume then compares the queue,
 * converted from that level into bytes, against it, unless kMaxWait has already run out.
 */
#include "player/stream/RefillRule.h"

#include <algorithm>

namespace quarvel {

void RefillRule::Restart(Clock::time_point now, std::size_t bytesPerSecond) {
    // A zero rate is raised to 1, so the divisions in Level and the byte count in MayResume never
    // divide by zero.
    m_bytesPerSecond = std::max<std::size_t>(bytesPerSecond, 1);
    m_arrivedBytes = 0;
    m_start = now;
}

RefillRule::Ms RefillRule::Level(Clock::time_point now) const {
    const auto judged = std::max(std::chrono::duration_cast<Ms>(now - m_start), kMinJudged);
    // The arrival's share of the playing rate, in thousandths.
    const std::size_t arrived = m_arrivedBytes / m_bytesPerSecond * 1000 +
                                m_arrivedBytes % m_bytesPerSecond * 1000 / m_bytesPerSecond;
    const auto arrivedMs = static_cast<long long>(arrived);
    // Example: 10000 bytes per second and 5000 bytes in 1000 ms give 500 ms of sound, a share of
    // 500, and a level of 4000 * 500 / 1000 = 2000 ms.
    const long long share = arrivedMs * 1000 / judged.count();
    // Arrival faster than the playing rate gives a share above 1000; the max turns the negative
    // stretch into 0, which the clamp raises to kMinLevel.
    const long long level = kStretch.count() * std::max(0LL, 1000 - share) / 1000;
    return std::clamp(Ms{level}, kMinLevel, kMaxLevel);
}

bool RefillRule::MayResume(Clock::time_point now, std::size_t queuedBytes) const {
    if (now >= GiveUpAt()) {
        return true;
    }
    const auto level = static_cast<std::size_t>(Level(now).count());
    // The level in milliseconds becomes bytes at the playing rate: 2000 ms at 10000 bytes per
    // second needs 20000 bytes queued.
    return queuedBytes >= m_bytesPerSecond * level / 1000;
}

} // namespace quarvel
