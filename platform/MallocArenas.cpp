/*
 * Caps glibc's malloc arenas through mallopt unless the environment already sets a cap.
 */
#include "platform/MallocArenas.h"

#include <QByteArray>
#include <QtGlobal>

#include <malloc.h>

namespace quarvel {

bool LimitMallocArenas() {
    if (qEnvironmentVariableIsSet("MALLOC_ARENA_MAX") ||
        qgetenv("GLIBC_TUNABLES").contains("glibc.malloc.arena_max")) {
        return true;
    }
    return mallopt(M_ARENA_MAX, kMallocArenas) == 1;
}

} // namespace quarvel
