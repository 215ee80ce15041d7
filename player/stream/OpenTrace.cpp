/*
 * Holds one open trace for the whole process, built on first use.
 */
#include "OpenTrace.h"

namespace quarvel {

StepTrace &OpenTrace() {
    static StepTrace trace("open", "QUARVEL_TRACE_OPEN");
    return trace;
}

} // namespace quarvel
