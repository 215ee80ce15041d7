#pragma once

// The stream player as the command centre drives it; the real one plays through FFmpeg and the
// sound server, tests use a fake. Owner thread only.

#include <QString>

#include <cstdint>

namespace quarvel {

class PlayerStatusSink;

class StreamControl {
public:
    virtual ~StreamControl() = default;
    // Results are the stream player's: 0 success, anything else a failure.
    virtual std::int32_t Initialize() = 0;
    virtual std::int32_t Open(const QString &address) = 0;
    virtual std::int32_t Stop() = 0;
    virtual std::int32_t Close() = 0;
    virtual std::int32_t SetVolume(int level) = 0;
    // Gets ready ahead of the first Initialize what would otherwise make that call slow; nothing
    // by default. Any number of calls.
    virtual void Preload() {}
    // Records what plays into `<root>/<station>/` (on) or ends the recording (off); 0 when done.
    // Stop, Close and the next Open end a recording. The player answers through
    // PlayerStatusSink::OnRecording. By default nothing records.
    virtual std::int32_t SetRecording(bool /*on*/, const QString & /*root*/, const QString & /*station*/) {
        return -1;
    }
};

} // namespace quarvel
