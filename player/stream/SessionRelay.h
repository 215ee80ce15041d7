#pragma once

// One reader session's callback: hands the reader's reports to the stream player until the player
// lets the session go. The reader's thread holds the relay through shared ownership, so a thread
// stuck where nothing interrupts it (a name lookup, a server that accepts and says nothing) can
// outlive its session and the player itself: its late reports reach a relay that tells nobody,
// never a player that has moved on to another station or has gone.

#include "player/stream/MediaReader.h"

#include <mutex>

namespace quarvel {

class SessionRelay final : public ReaderCallback {
public:
    explicit SessionRelay(ReaderCallback *target)
        : m_target(target) {}

    // Any thread. Nothing is handed on once it returns: a report under way on another thread is
    // waited for (the player's own reports return quickly; what may hang is the reader's work
    // between reports, which holds nothing here). On the reporting thread itself it returns at
    // once.
    void Detach();

    void OnStatus(ReaderStatus status, HResult result) override;
    HResult OnSample(int output, std::int64_t time, std::int64_t duration, const QByteArray &pcm) override;
    void OnFormatChange(int output, const PcmFormat &format) override;
    void OnStreamTitle(const QString &title) override;
    void OnStreamData(const StreamData &data) override;

private:
    // Recursive: a report may end its own session (a stream that ends closes it).
    std::recursive_mutex m_mutex;
    ReaderCallback *m_target; // guarded by m_mutex; null once detached
};

} // namespace quarvel
