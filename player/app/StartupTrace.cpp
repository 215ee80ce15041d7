/*
 * Hands out one function-local StepTrace, made on the first call.
 */
#include "StartupTrace.h"

namespace quarvel {

StepTrace &StartupTrace() {
    static StepTrace trace("startup", "QUARVEL_TRACE_STARTUP");
    return trace;
}

} // namespace quarvel
