#pragma once

// The trace of opening a stream: with QUARVEL_TRACE_OPEN=1 each step from StreamPlayer::Open to
// the first sound is printed to stderr with its milliseconds since Open was called. Steps that
// repeat (packets, writes) are marked the first time only; reconnections are not traced.

#include "platform/StepTrace.h"

namespace quarvel {

StepTrace &OpenTrace();

// The once-only steps.
enum OpenStep : int {
    kOpenConnected,
    kOpenFirstBytes,
    kOpenDemuxer,
    kOpenFirstPacket,
    kOpenFirstPcm,
    kOpenFirstWrite,
    kOpenSoundReleased,
    kOpenFirstServerWrite,
    kOpenPrebufferFilled,
    kOpenPlaybackStarted,
};

} // namespace quarvel
