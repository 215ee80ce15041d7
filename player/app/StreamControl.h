#pragma once

// The stream player as the command centre drives it; the real one plays through FFmpeg and the
// sound server, tests use a fake. Owner thread only.

#include <QString>

#include <cstdint>
#include <span>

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
    // The mono samples ending with the one heard at atNs (steady clock, nanoseconds), -1..1; the
    // sample rate, or 0 when nothing is heard then. Nothing by default.
    virtual int ReadHeard(std::int64_t /*atNs*/, std::span<float> /*out*/) { return 0; }
};

} // namespace quarvel
