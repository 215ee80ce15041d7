/*
 * Each call is forwarded to the current Channel, copied as a shared_ptr under m_channelMutex so
 * that it outlives a concurrent Open replacing it. Open abandons the previous channel and hands
 * the new one's Run to a process-wide ThreadReaper. Close asks the channel to close and, when not
 * on the reader thread, also schedules a fallback that reports Closed if the thread has not done
 * so within the grace period. Attribute and output queries read the channel's data under the
 * channel's own mutex.
 */
#include "player/stream/FfmpegReader.h"

#include "player/stream/FfmpegReaderChannel.h"
#include "player/stream/ThreadReaper.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <utility>

namespace quarvel {

namespace {

// How long a closed session's thread has to say its last before Closed is reported for it.
constexpr auto kCloseGrace = std::chrono::milliseconds(2000);

// A function-local static, built on first use and shared by every FfmpegReader.
ThreadReaper &Reaper() {
    static ThreadReaper reaper;
    return reaper;
}

} // namespace

FfmpegReader::FfmpegReader() = default;

FfmpegReader::~FfmpegReader() {
    if (const std::shared_ptr<Channel> channel = Current()) {
        // Passing true silences the channel even when it was already closed, because its callback
        // may not outlive this reader.
        channel->Abandon(true);
    }
}

std::shared_ptr<FfmpegReader::Channel> FfmpegReader::Current() const {
    std::lock_guard lock(m_channelMutex);
    return m_channel;
}

HResult FfmpegReader::Open(const QString &address, std::shared_ptr<ReaderCallback> callback) {
    const std::shared_ptr<Channel> previous = Current();
    // Refused when called on the current channel's own thread, that is, from inside one of its
    // callbacks.
    if (callback == nullptr || (previous && previous->OnItsThread())) {
        return kEInvalidArg;
    }
    if (previous) {
        // Passing false silences the old thread only if it was still active, so a channel already
        // closed still gets to report Closed.
        previous->Abandon(false);
    }
    auto channel = std::make_shared<Channel>(std::move(callback));
    {
        std::lock_guard lock(m_channelMutex);
        m_channel = channel;
    }
    // The lambda holds the channel by shared_ptr, so the channel lives as long as its thread after
    // m_channel moves on.
    Reaper().Start([channel, address] { channel->Run(address); });
    return kSOk;
}

HResult FfmpegReader::Start() {
    const std::shared_ptr<Channel> channel = Current();
    return channel ? channel->Start() : kEUnexpected;
}

HResult FfmpegReader::Stop() {
    const std::shared_ptr<Channel> channel = Current();
    return channel ? channel->Stop() : kSOk;
}

HResult FfmpegReader::Close() {
    const std::shared_ptr<Channel> channel = Current();
    if (!channel) {
        return kSFalse;
    }
    const HResult result = channel->Close();
    // A result of kSFalse means an earlier Close already ran, so at most one fallback is scheduled
    // per channel.
    if (result == kSOk && !channel->OnItsThread()) {
        // The thread reports Closed after what it still has to say (a Stopped first); a thread
        // stuck in a call nothing interrupts gets it reported for it, so nobody waits on it.
        Reaper().Start([channel] { channel->ReportClosedAfter(kCloseGrace); });
    }
    return result;
}

HResult FfmpegReader::GetAttribute(const QString &name, QString *value) {
    const std::shared_ptr<Channel> channel = Current();
    if (!channel) {
        return kNsEObjectNotFound;
    }
    // The channel's m_mutex guards attributes and outputs, which Run fills only after a successful
    // open; before that, every lookup finds nothing.
    std::lock_guard lock(channel->m_mutex);
    const auto it = channel->m_attributes.constFind(name);
    if (it == channel->m_attributes.constEnd()) {
        return kNsEObjectNotFound;
    }
    *value = it.value();
    return kSOk;
}

int FfmpegReader::OutputCount() const {
    const std::shared_ptr<Channel> channel = Current();
    if (!channel) {
        return 0;
    }
    std::lock_guard lock(channel->m_mutex);
    return static_cast<int>(channel->m_outputs.size());
}

HResult FfmpegReader::GetOutputProps(int output, OutputProps *props) const {
    const std::shared_ptr<Channel> channel = Current();
    if (!channel) {
        return kEInvalidArg;
    }
    std::lock_guard lock(channel->m_mutex);
    if (output < 0 || output >= static_cast<int>(channel->m_outputs.size())) {
        return kEInvalidArg;
    }
    *props = channel->m_outputs[static_cast<size_t>(output)];
    return kSOk;
}

} // namespace quarvel
