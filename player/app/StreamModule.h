#pragma once

// The stream player's shared module (quarvel_stream_module): the real StreamPlayerControl with
// FFmpeg and the sound server's client, loaded by the program once its window shows.

#include "player/app/LateStreamControl.h"

namespace quarvel {

class PlayerStatusSink;
class StreamControl;

// The module's one exported function: a new player for the sink, owned by the caller.
using StreamModuleEntry = StreamControl *(*)(PlayerStatusSink *sink);
inline constexpr char kStreamModuleEntryName[] = "QuarvelMakeStreamControl";

// Loads the module found beside the program (a build tree) or in the installed module folder,
// relative to the program. Call on the owner's thread, with the application object made; the
// loader it returns runs on any thread and says on stderr why a load failed.
LateStreamControl::Loader StreamModuleLoader();

} // namespace quarvel
