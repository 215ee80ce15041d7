/*
 * Keeps the sleep timer as a UTC deadline plus a fade length. Every query takes the current time
 * and measures the milliseconds from it to the deadline. Start and Cancel are the only writers,
 * and an invalid deadline means off.
 */
#include "SleepTimer.h"

#include "FadeCurve.h"

#include <algorithm>

namespace quarvel {

bool SleepTimer::ParseMinutes(const QString &text, int &minutes) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Non-numeric or out-of-range text fails and leaves minutes untouched: " 30 " gives 30, while
    // "-5" and "721" fail.
    if (!ok || value < 0 || value > kMaxMinutes) {
        return false;
    }
    minutes = value;
    return true;
}

void SleepTimer::Start(int minutes, const QDateTime &now) {
    if (minutes <= 0) {
        Cancel();
        return;
    }
    minutes = std::min(minutes, kMaxMinutes);
    const std::chrono::milliseconds length = std::chrono::minutes(minutes);
    // 30 minutes puts the deadline 1,800,000 ms after now.
    m_deadline = now.toUTC().addMSecs(length.count());
    // The fade never outlasts the run: if kSleepFade is longer than a minute, a 1-minute timer
    // fades over its whole minute.
    m_fadeLength = std::min<std::chrono::milliseconds>(length, fade::kSleepFade);
}

void SleepTimer::Cancel() {
    m_deadline = {};
    m_fadeLength = std::chrono::milliseconds{0};
}

std::chrono::milliseconds SleepTimer::Left(const QDateTime &now) const {
    return std::chrono::milliseconds(now.msecsTo(m_deadline));
}

int SleepTimer::MinutesLeft(const QDateTime &now) const {
    if (!IsRunning()) {
        return 0;
    }
    const std::chrono::milliseconds left = Left(now);
    if (left.count() <= 0) {
        return 0;
    }
    // Rounds up: 61 s left gives 2, and 1 ms gives 1.
    return static_cast<int>(std::chrono::ceil<std::chrono::minutes>(left).count());
}

bool SleepTimer::IsFading(const QDateTime &now) const {
    if (!IsRunning()) {
        return false;
    }
    const std::chrono::milliseconds left = Left(now);
    // The fade window is (0, fadeLength]; at the deadline itself IsFading is false and IsDue is
    // true.
    return left.count() > 0 && left <= m_fadeLength;
}

double SleepTimer::Gain(const QDateTime &now) const {
    if (!IsRunning()) {
        return 1.0;
    }
    return fade::Fall(Left(now), m_fadeLength);
}

bool SleepTimer::IsDue(const QDateTime &now) const {
    return IsRunning() && Left(now).count() <= 0;
}

} // namespace quarvel
