#pragma once

// MediaReader over FFmpeg. Each opened address gets a thread of its own that opens it, decodes
// the first audio stream to interleaved 16-bit PCM at the stream's rate (mono stays mono, more
// than two channels become stereo) and reports statuses and samples to the callback.
//
// Opening is tuned for live radio: the demuxer comes from the Content-Type where it can, the
// stream-info analysis is skipped, and the output format is taken from the first decoded frame,
// which is decoded before Opened is reported. Every blocking FFmpeg call watches an abort flag,
// so Stop and Close interrupt a stalled server at once; Closed follows Close within a couple of
// seconds even when the address's thread is stuck where no flag reaches it.

#include "player/stream/MediaReader.h"

#include <memory>
#include <mutex>

namespace quarvel {

class FfmpegReader final : public MediaReader {
public:
    FfmpegReader();
    ~FfmpegReader() override;
    FfmpegReader(const FfmpegReader &) = delete;
    FfmpegReader &operator=(const FfmpegReader &) = delete;

    HResult Open(const QString &address, std::shared_ptr<ReaderCallback> callback) override;
    HResult Start() override;
    HResult Stop() override;
    HResult Close() override;
    HResult GetAttribute(const QString &name, QString *value) override;
    int OutputCount() const override;
    HResult GetOutputProps(int output, OutputProps *props) const override;

    struct Session; // the reader thread's FFmpeg state
    class Channel;  // one opened address: its thread's commands, state and reports

private:
    std::shared_ptr<Channel> Current() const;

    // The current address's channel. Its thread belongs to a ThreadReaper: a new Open or the
    // destructor never waits for it, since FFmpeg cannot interrupt every call (a FIFO's open).
    mutable std::mutex m_channelMutex;
    std::shared_ptr<Channel> m_channel; // guarded by m_channelMutex; null before the first Open
};

} // namespace quarvel
