#pragma once

// The stream player as the command centre drives it; the real one plays through FFmpeg and the
// sound server, tests use a fake. Owner thread only.

#include <QString>

#include <cstdint>
#include <functional>
#include <span>

namespace quarvel {

class PlayerStatusSink;

class StreamControl {
public:
    virtual ~StreamControl() = default;
    // Results are the stream player's: 0 success, anything else a failure.
    virtual std::int32_t Initialize() = 0;
    // Returns at once. A 0 may still end in a failure, told later through the sink's OnOpened
    // (PlayerStatusSink), as may an open under way that Stop ends (then as a stop).
    virtual std::int32_t Open(const QString &address) = 0;
    virtual std::int32_t Stop() = 0;
    virtual std::int32_t Close() = 0;
    virtual std::int32_t SetVolume(int level) = 0;
    // The sleep timer's and the alarm's fade: a level 0..1 on top of the volume, heard within a
    // fraction of a second. The volume itself does not move. A player without a gain stage of
    // its own ignores it.
    virtual void SetFadeGain(double gain) { static_cast<void>(gain); }
    // The built-in alarm sound on or off. While it is on, the station is silent (never both);
    // the fade's level applies to it too. A player that cannot make it ignores it.
    virtual void SetAlarmTone(bool on) { static_cast<void>(on); }
    // Gets ready ahead of the first Initialize what would otherwise make that call slow; nothing
    // by default. Any number of calls.
    virtual void Preload() {}
    // Whether Initialize and Open would answer now, without waiting for the player to be loaded.
    // When they would wait, `ready` is kept (replacing one kept before) and called on the owner's
    // thread once the load has ended, whether it worked or not, and false is returned.
    virtual bool WhenReady(std::function<void()> /*ready*/) { return true; }
    // The mono samples ending with the one heard at atNs (steady clock, nanoseconds), -1..1; the
    // sample rate, or 0 when nothing is heard then. Nothing by default.
    virtual int ReadHeard(std::int64_t /*atNs*/, std::span<float> /*out*/) { return 0; }
    // Records what plays into `<root>/<station>/` (on) or ends the recording (off); 0 when done.
    // Stop, Close and the next Open end a recording. The player answers through
    // PlayerStatusSink::OnRecording. By default nothing records.
    virtual std::int32_t SetRecording(bool /*on*/, const QString & /*root*/, const QString & /*station*/) {
        return -1;
    }
};

} // namespace quarvel
