// The entry point of quarvel_stream_module, the only symbol the program looks up in it.

#include "StreamModule.h"
#include "StreamPlayerControl.h"

#include <type_traits>

extern "C" Q_DECL_EXPORT quarvel::StreamControl *QuarvelMakeStreamControl(quarvel::PlayerStatusSink *sink) {
    return new quarvel::StreamPlayerControl(sink);
}

static_assert(std::is_same_v<decltype(&QuarvelMakeStreamControl), quarvel::StreamModuleEntry>);
