/*
 * Every report and Detach take the same recursive lock, so no report can be inside the target
 * while the pointer changes; once the pointer is null, reports are dropped, and OnSample returns
 * success.
 */
#include "player/stream/SessionRelay.h"

namespace quarvel {

void SessionRelay::Detach() {
    std::lock_guard lock(m_mutex);
    // Taking the lock waits for any report running on another thread; on the reporting thread the
    // recursive lock is taken again at once, so a report that closes its own session does not
    // deadlock.
    m_target = nullptr;
}

void SessionRelay::OnStatus(ReaderStatus status, HResult result) {
    std::lock_guard lock(m_mutex);
    if (m_target != nullptr) {
        m_target->OnStatus(status, result);
    }
}

HResult SessionRelay::OnSample(int output, std::int64_t time, std::int64_t duration, const QByteArray &pcm) {
    std::lock_guard lock(m_mutex);
    // A late sample is taken and dropped: the reader of a session let go goes on quietly.
    return m_target != nullptr ? m_target->OnSample(output, time, duration, pcm) : kSOk;
}

void SessionRelay::OnFormatChange(int output, const PcmFormat &format) {
    std::lock_guard lock(m_mutex);
    if (m_target != nullptr) {
        m_target->OnFormatChange(output, format);
    }
}

void SessionRelay::OnStreamTitle(const QString &title) {
    std::lock_guard lock(m_mutex);
    if (m_target != nullptr) {
        m_target->OnStreamTitle(title);
    }
}

void SessionRelay::OnStreamData(const StreamData &data) {
    std::lock_guard lock(m_mutex);
    if (m_target != nullptr) {
        m_target->OnStreamData(data);
    }
}

} // namespace quarvel
