#pragma once

// The player's start-up trace: with QUARVEL_TRACE_STARTUP=1 each step from main() to the first
// paint of the main window is printed to stderr with its milliseconds since main() began.

#include "platform/StepTrace.h"

namespace quarvel {

// Its zero is the first call, made at the top of main().
StepTrace &StartupTrace();

} // namespace quarvel
