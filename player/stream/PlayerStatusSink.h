#pragma once

#include <QString>

#include <cstdint>

namespace quarvel {

// The one way the stream player reports upward. The command centre implements it.
// Called on the reader's thread or the audio output's thread (and on the owner's own, inside its
// Stop, for the end of an open or an outage that Stop ended): the receiver hands the state on by
// a queued call or an atomic store, never by waiting for the owner.
class PlayerStatusSink {
public:
    virtual ~PlayerStatusSink() = default;
    virtual void OnPlayerStatus(int *state) = 0;
    // How the last Open that returned 0 came out: 0, the stream is open and starting (its states
    // follow), or the failure Open used to return (the reader's HRESULT, or 22 when the device
    // or the start failed). Not called when Stop, Close or another Open ended it first.
    virtual void OnOpened(std::int32_t /*result*/) {}
    // What the stream says is playing (empty when it names nothing any more); repeats may come.
    virtual void OnStreamTitle(const QString & /*title*/) {}
    // A recording began or ended (from any thread, the recording's writer included); `message`
    // says why one ended by itself (the disk), empty when the user or playback ended it.
    virtual void OnRecording(bool /*recording*/, const QString & /*message*/) {}
};

} // namespace quarvel
